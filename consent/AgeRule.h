#pragma once

#include <optional>
#include <string>
#include <vector>

// The age check's rules, apart from its screens: the year wheel's entries,
// who is old enough, and which entry the wheel shows in its middle row.
namespace AgeRule {

// Rows of the wheel: 100 reference pixels each; the window shows five and
// the middle (third) row is the chosen one.
inline constexpr float kRowHeight = 100;
inline constexpr int kVisibleRows = 5;
inline constexpr int kSelectedRow = 2;
inline constexpr int kYears = 100;
inline constexpr const char* kPlaceholder = "----";

// "----", then the current year down to the current year minus 99.
std::vector<std::string> YearEntries(int curYear);

// Old enough to play: more than 12 years between the birth year and the
// current year, by year numbers only.
inline bool IsOldEnough(int curYear, int birthYear) {
    return curYear - birthYear > 12;
}

// The birth year an entry names, when it is a whole number the wheel
// offers (the current year down to 99 years before); none otherwise.
std::optional<int> ParseBirthYear(const std::string& entry, int curYear);

// The top row's entry index for a window holding the rows numbered s to e
// along the looping list (row number modulo n is the entry): the middle
// row (s + e) / 2, less the two rows above it, modulo n.
int CenterIndex(long long s, long long e, int n);

// The rows s..e the window shows at a scroll position, a row counting when
// more than half of it is in the window.
void VisibleRows(float scrollPosition, long long& s, long long& e);

} // namespace AgeRule
