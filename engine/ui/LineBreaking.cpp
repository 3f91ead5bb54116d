/*
 * Finds where UTF-8 text may break and wraps it to a width given by the caller's measuring
 * function. FindBreaks takes the Unicode rules from the line breaking library and tightens them
 * for Korean and Japanese. WrapLines splits the text at mandatory breaks, fills each line as far
 * as it goes, and then may move characters down to a last line that is too short. Positions are
 * byte offsets throughout, and a break at offset i lies before byte i.
 */
#include "engine/ui/LineBreaking.h"

#include <linebreak.h>

#include <algorithm>
#include <mutex>

namespace engine::LineBreaking {
namespace {

// The bytes from start up to, but not including, end.
struct CodePoint {
    char32_t value;
    size_t start, end;
};

std::vector<CodePoint> Decode(std::string_view s) {
    std::vector<CodePoint> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length. An unknown lead byte, or a sequence that would run past
        // the end, is taken as a single byte, so the loop always advances and stays inside the
        // string.
        size_t n = c < 0x80           ? 1
                   : (c >> 5) == 0x6  ? 2
                   : (c >> 4) == 0xe  ? 3
                   : (c >> 3) == 0x1e ? 4
                                      : 1;
        if (i + n > s.size())
            n = 1;
        // Keeps the payload bits of the lead byte. For é, bytes C3 A9, this leaves 3, and the next
        // byte makes it (3 << 6) | 0x29 = 0xE9.
        char32_t cp = n == 1 ? c : c & (0xff >> (n + 1));
        for (size_t k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        out.push_back({cp, i, i + n});
        i += n;
    }
    return out;
}

bool IsKana(char32_t c) {
    return (c >= 0x3040 && c <= 0x30ff) || (c >= 0x31f0 && c <= 0x31ff) ||
           (c >= 0xff66 && c <= 0xff9f);
}
bool IsHangul(char32_t c) {
    return (c >= 0xac00 && c <= 0xd7a3) || (c >= 0x1100 && c <= 0x11ff) ||
           (c >= 0x3130 && c <= 0x318f);
}
bool IsIdeograph(char32_t c) {
    return (c >= 0x3400 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff);
}
bool IsAsciiAlnum(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Japanese: a line never starts with these (small kana, the long vowel mark,
// iteration marks), stricter than the general rules.
bool JapaneseNoStart(char32_t c) {
    static const std::u32string marks =
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶー々ゝゞヽヾ〻";
    return marks.find(c) != std::u32string::npos || (c >= 0x31f0 && c <= 0x31ff);
}

// Marks that close or trail what comes before them: they do not count as
// the content of a line.
bool Trailing(char32_t c) {
    static const std::u32string marks = U"、。，．・：；？！）」』】〉》〕｝…‥〜～,.!?:;)]}\"' 　";
    return marks.find(c) != std::u32string::npos || JapaneseNoStart(c);
}

const char* LanguageOf(const std::vector<CodePoint>& cps) {
    bool hangul = false;
    for (const CodePoint& c : cps) {
        // One kana decides for Japanese, even after Hangul. Ideographs alone do not decide, as
        // they are not particular to one language.
        if (IsKana(c.value))
            return "ja";
        hangul = hangul || IsHangul(c.value);
    }
    return hangul ? "ko" : "en";
}

void InitOnce() {
    static std::once_flag once;
    // The library's tables need setting up before the first use, and call_once holds even when
    // several threads wrap text.
    std::call_once(once, [] { init_linebreak(); });
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimEnd(std::string_view s) {
    while (!s.empty() && (IsSpace(s.back()) || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::vector<Break> FindBreaks(std::string_view text) {
    std::vector<Break> breaks(text.size() + 1, Break::None);
    if (text.empty())
        return breaks;
    InitOnce();
    std::vector<CodePoint> cps = Decode(text);
    std::vector<char> brks(text.size());
    set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(text.data()), text.size(), LanguageOf(cps),
                        brks.data());
    // The library reports the break after byte i, which is the break before byte i + 1. Bytes
    // inside a character come out as None.
    for (size_t i = 0; i < text.size(); ++i)
        breaks[i + 1] = brks[i] == LINEBREAK_MUSTBREAK    ? Break::Mandatory
                        : brks[i] == LINEBREAK_ALLOWBREAK ? Break::Allowed
                                                          : Break::None;
    breaks[text.size()] = Break::Mandatory;
    // The languages' own rules, between each pair of characters.
    for (size_t k = 1; k < cps.size(); ++k) {
        size_t at = cps[k].start;
        // The rules below only take permitted breaks away; mandatory ones stay.
        if (breaks[at] != Break::Allowed)
            continue;
        char32_t before = cps[k - 1].value, after = cps[k].value;
        // Korean breaks at spaces rather than between syllables, and a number or Latin word stays
        // joined to the Hangul next to it, as in "3월".
        bool korean = (IsHangul(before) && (IsHangul(after) || IsAsciiAlnum(after))) ||
                      (IsHangul(after) && IsAsciiAlnum(before));
        if (korean || JapaneseNoStart(after))
            breaks[at] = Break::None;
    }
    return breaks;
}

std::vector<std::string> WrapLines(std::string_view text, float maxWidth, const Measure& measure,
                                   bool* wordCut) {
    if (wordCut)
        *wordCut = false;
    std::vector<Break> breaks = FindBreaks(text);
    std::vector<CodePoint> cps = Decode(text);
    auto fits = [&](size_t from, size_t to) {
        // Trailing spaces are not measured, so "aaa " fits where "aaa" does and the break after
        // the space remains usable.
        return measure(TrimEnd(text.substr(from, to - from))) <= maxWidth;
    };
    auto body = [&](size_t from, size_t to) {
        int n = 0;
        for (const CodePoint& c : cps)
            if (c.start >= from && c.end <= to && !Trailing(c.value) && c.value != '\n')
                ++n;
        return n;
    };
    auto startsCjk = [&](size_t from) {
        for (const CodePoint& c : cps)
            if (c.start >= from)
                return IsKana(c.value) || IsIdeograph(c.value) || Trailing(c.value);
        return false;
    };
    auto skipSpaces = [&](size_t at, size_t end) {
        while (at < end && IsSpace(text[at]))
            ++at;
        return at;
    };

    std::vector<std::string> out;
    size_t paragraph = 0;
    size_t k = 0; // index into cps
    while (paragraph <= text.size()) {
        // The paragraph runs to the next mandatory break.
        size_t end = paragraph;
        while (end < text.size() && breaks[end + 1] != Break::Mandatory)
            ++end;
        // Steps past the byte before the break, so a newline belongs to the paragraph it ends:
        // "a\nb" gives "a\n" and "b". The newline is trimmed on output.
        end = std::min(end + 1, text.size());
        std::vector<std::pair<size_t, size_t>> lines;
        size_t start = skipSpaces(paragraph, end);
        while (start < end) {
            // Line starts only move forward, so k need not go back.
            while (k < cps.size() && cps[k].start < start)
                ++k;
            // fitEnd is the furthest character end that fits, and lastChance the last permitted
            // break up to there. With room for 5 equal characters, "aaa bbb" gives 5 and 4, so the
            // cut is at 4 and "bbb" starts the next line.
            size_t fitEnd = start, lastChance = start;
            for (size_t j = k; j < cps.size() && cps[j].end <= end; ++j) {
                size_t after = cps[j].end;
                if (!fits(start, after))
                    break;
                fitEnd = after;
                if (after < end && breaks[after] == Break::Allowed)
                    lastChance = after;
            }
            size_t cut;
            if (fitEnd >= end)
                cut = end;
            else if (lastChance > start)
                cut = lastChance;
            else if (fitEnd > start)
                cut = fitEnd; // a word wider than the line
            else
                cut = k < cps.size() ? cps[k].end : end; // not even one character fits
            // Reports a line ended where no break is permitted, that is, inside a word.
            if (cut < end && breaks[cut] != Break::Allowed && wordCut)
                *wordCut = true;
            lines.push_back({start, cut});
            start = skipSpaces(cut, end);
        }
        // Japanese: one character and its closing mark alone on the last
        // line look dropped; the line before gives up more to it.
        if (lines.size() >= 2 && body(lines.back().first, lines.back().second) <= 1 &&
            startsCjk(lines.back().first)) {
            auto& previous = lines[lines.size() - 2];
            // Goes back to the nearest permitted break that leaves at least two content characters
            // on the last line and still fits. Five ideographs at a width of four change from 4 +
            // 1 to 3 + 2. When no break qualifies, the lines stay as they are.
            for (size_t at = previous.second; at > previous.first + 1; --at) {
                size_t chance = at - 1;
                if (breaks[chance] != Break::Allowed || chance <= previous.first)
                    continue;
                if (body(chance, end) >= 2 && fits(chance, end)) {
                    previous.second = chance;
                    lines.back().first = chance;
                    break;
                }
            }
        }
        // Empty text or a paragraph of spaces still takes up one line.
        if (lines.empty())
            out.emplace_back();
        for (auto [from, to] : lines)
            out.emplace_back(TrimEnd(text.substr(from, to - from)));
        if (end >= text.size())
            break;
        paragraph = end;
    }
    return out;
}

} // namespace engine::LineBreaking
