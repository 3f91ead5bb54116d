#pragma once

#include "consent/PermissionData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The stored answers of the consent popup: text in the plain preference
// store under "PermissionSaveData", each answer written as its clause id,
// ";", "True" or "False", ";" (for example "175;True;192;False;").
namespace Kestro::Content::PermissionSaveData {

inline constexpr const char* kKey = "PermissionSaveData";
// Where a stored text that no longer answers the popup is kept aside
// before the player is asked again (the latest one only).
inline constexpr const char* kKeptAsideKey = "PermissionSaveData_Old";

std::string Format(const std::vector<PermissionResultData>& answers);

// The answers of a stored text; none when it is empty or unreadable: an
// id that is not a whole number, an answer other than True/False (any
// letter case), a pair left open, or a clause answered twice.
std::optional<std::vector<PermissionResultData>> Parse(std::string_view text);

// Whether stored answers still answer these clauses: every clause has an
// answer, every compulsory clause is agreed, and no answer is for a clause
// the list lacks (answers given in another region).
bool Answers(const std::vector<PermissionResultData>& stored,
             const std::vector<PermissionData>& clauses);

} // namespace Kestro::Content::PermissionSaveData
