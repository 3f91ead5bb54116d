/*
 * Builds and reads the year wheel's entries and works out which rows the looping list shows.
 * VisibleRows turns a scroll position into row numbers, and CenterIndex turns those into an entry
 * index.
 */
#include "consent/AgeRule.h"

#include <charconv>
#include <cmath>

namespace AgeRule {

std::vector<std::string> YearEntries(int curYear) {
    std::vector<std::string> entries{kPlaceholder};
    for (int i = 0; i < kYears; ++i)
        entries.push_back(std::to_string(curYear - i));
    return entries;
}

std::optional<int> ParseBirthYear(const std::string& entry, int curYear) {
    int year = 0;
    auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), year);
    // Parsing stops at the first character that is not a digit, so the end is checked to refuse
    // text such as 2001x.
    if (entry.empty() || ec != std::errc() || end != entry.data() + entry.size())
        return std::nullopt;
    if (year > curYear || year <= curYear - kYears)
        return std::nullopt;
    return year;
}

int CenterIndex(long long s, long long e, int n) {
    if (n <= 0)
        return 0;
    long long v = (s + e) / 2 - kSelectedRow;
    // (s + e) / 2 rounds towards zero; rows before the first copy are
    // negative, so floor it for them.
    if ((s + e) < 0 && (s + e) % 2 != 0)
        v -= 1;
    // The remainder keeps the sign of v: rows -1 to 3 with 101 entries give v = -1, which wraps to
    // 100.
    long long m = v % n;
    return static_cast<int>(m < 0 ? m + n : m);
}

void VisibleRows(float scrollPosition, long long& s, long long& e) {
    // Position 149 gives first row 1 and 150 gives 2; floor also sends -60 to row -1, where a
    // plain cast would give 0.
    s = static_cast<long long>(std::floor(scrollPosition / kRowHeight + 0.5f));
    e = s + kVisibleRows - 1;
}

} // namespace AgeRule
