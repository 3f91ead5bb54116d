#pragma once

#include "consent/PermissionData.h"
#include "consent/PermissionState.h"
#include "ui/LanguageType.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Kestro::Content {

// The texts of a region's consent popup, read from its "R_Text" member.
struct PermissionTexts {
    std::string title, allAgree, start, agree, disagree, againSetting, timeFormat;
};

// The clauses and texts the popup shows for one region.
struct PermissionClauseSet {
    std::string regionKey;
    PermissionTexts texts;
    std::vector<PermissionData> clauses;
    int gdprIndex = -1;
};

// The consent clause text shipped with the game (the asset
// "Kestro/Permission/PermissionJson"): one document per game language, each
// holding, for every region R it knows ("US", "KR", "EU"), the texts "R_Text"
// and the clause list "R", and the id of the EU privacy clause "EU_GDPR".
// Clause "Url" values name a document page of the build settings.
class PermissionJson {
public:
    static constexpr const char* kAssetPath = "Kestro/Permission/PermissionJson";

    // The clause text in `language` (Japanese and Korean have their own,
    // every other language reads the English one); empty when the asset is
    // missing or has no document for the language.
    static std::string permissionJsonData(LanguageType language);

    // Reads the clause text for a device region, as the popup does: the
    // region's own clauses, else the EU ones for a code of EU_CODES, else
    // the "US" ones. PermissionLoadError when the text is not a JSON object,
    // PermissionJsonNotFound when not even "US" is there, else
    // PermissionSuccessed with `out` filled (clause labels from "TextView"
    // in view mode, "Text" otherwise; the agree-all label from "Continue"
    // in view mode, "AllAgree" otherwise). Clauses with a missing or
    // mistyped member are skipped and logged.
    static PermissionState Read(std::string_view text, const std::string& deviceRegion,
                                bool justView, PermissionClauseSet& out);

    // The 28 region codes treated as the EU.
    static const std::array<const char*, 28> EU_CODES;
    static bool IsEuCode(std::string_view code);
};

} // namespace Kestro::Content
