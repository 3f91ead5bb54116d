/*
 * Turns consent answers into text and back, and judges whether answers read back still fit a
 * clause list. Parse undoes Format: it cuts the text at each ";", reads the pieces in pairs and
 * refuses the whole text at the first bad piece instead of keeping a part of it. Answers then
 * compares ids in both directions, so the order of the two lists does not matter.
 */
#include "consent/PermissionSaveData.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Kestro::Content::PermissionSaveData {
namespace {

std::optional<bool> ReadBool(std::string_view text) {
    std::string lower;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    return std::nullopt;
}

std::optional<int> ReadId(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Reading stops at the first non-digit, so the end check is what refuses "175x". A number too
    // large for int is refused through ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

std::string Format(const std::vector<PermissionResultData>& answers) {
    std::string out;
    for (const PermissionResultData& a : answers)
        out += std::to_string(a.clauseId) + ";" + (a.isAgree ? "True" : "False") + ";";
    return out;
}

std::optional<std::vector<PermissionResultData>> Parse(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    std::vector<std::string_view> parts;
    size_t start = 0;
    // The "<=" lets the loop run once more after a final ";". For "175;True;" start reaches 9, the
    // text's length, and an empty third part is added.
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // The text ends with ";", so the last part is empty.
    if (parts.empty() || !parts.back().empty())
        return std::nullopt;
    parts.pop_back();
    // A pair left open shows here as an odd count: "175;True;192;" leaves three parts.
    if (parts.empty() || parts.size() % 2 != 0)
        return std::nullopt;
    std::vector<PermissionResultData> answers;
    for (size_t i = 0; i < parts.size(); i += 2) {
        auto id = ReadId(parts[i]);
        auto agree = ReadBool(parts[i + 1]);
        if (!id || !agree)
            return std::nullopt;
        bool twice = std::any_of(answers.begin(), answers.end(),
                                 [&](const PermissionResultData& a) { return a.clauseId == *id; });
        if (twice)
            return std::nullopt;
        answers.push_back({*id, *agree});
    }
    return answers;
}

bool Answers(const std::vector<PermissionResultData>& stored,
             const std::vector<PermissionData>& clauses) {
    for (const PermissionResultData& a : stored) {
        bool known = std::any_of(clauses.begin(), clauses.end(), [&](const PermissionData& c) {
            return c.pageIndex == a.clauseId;
        });
        if (!known)
            return false;
    }
    // The loop above finds answers to unknown clauses; this one finds clauses with no answer. A
    // stored False passes for an optional clause but fails for a compulsory one.
    for (const PermissionData& c : clauses) {
        auto it = std::find_if(stored.begin(), stored.end(), [&](const PermissionResultData& a) {
            return a.clauseId == c.pageIndex;
        });
        if (it == stored.end() || (c.compulsory && !it->isAgree))
            return false;
    }
    return true;
}

} // namespace Kestro::Content::PermissionSaveData
