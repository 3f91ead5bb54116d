#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Where a text may start a new line, and the lines it breaks into at a
// width. The break opportunities are the Unicode line-breaking rules (from
// libunibreak) with two rules of the languages the game speaks on top:
// Japanese never starts a line with a small kana, the long vowel mark or an
// iteration mark, and never leaves one lone character with its closing mark
// on the last line of a paragraph; Korean breaks between words (at spaces),
// not between the syllables of a word. Measuring is left to the caller, so
// the rules are the same for any font and can be tried with any measure.
namespace engine::LineBreaking {

enum class Break : unsigned char { None, Allowed, Mandatory };

// breaks[i] tells whether a line may start at byte i of the UTF-8 text
// (index 0 and the bytes inside a character are None; size() + 1 entries).
std::vector<Break> FindBreaks(std::string_view text);

// Width of a piece of text, in the caller's units.
using Measure = std::function<float(std::string_view)>;

// The lines of the text no wider than maxWidth where the rules allow; a
// word wider than a line is cut between characters (and wordCut, when
// given, is set). Spaces at a break are dropped; "\n" always breaks.
std::vector<std::string> WrapLines(std::string_view text, float maxWidth, const Measure& measure,
                                   bool* wordCut = nullptr);

} // namespace engine::LineBreaking
