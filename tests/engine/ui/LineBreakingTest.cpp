// Where texts break into lines, measured in characters (every character one
// unit wide) so that the rules show apart from any font.
#include "engine/ui/LineBreaking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// The width is the number of code points in a UTF-8 text: bytes of the form 10xxxxxx only continue
// a character and are passed over, so the three bytes of 日 count as one and an empty text as 0.
float Characters(std::string_view s) {
    float n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80)
            ++n;
    return n;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i)
        out += (i ? "|" : "") + lines[i];
    return out;
}

} // namespace

TEST(LineBreakingTest, TextsBreakWhereTheirLanguageAllows) {
    struct Case {
        const char* what;
        const char* text;
        float width;
        const char* lines; // joined by '|'
    };
    // Width 18 leaves over two of the first text's 20 characters, yet ま goes down with them,
    // giving lines of 17 and 3. In the English case "Watch a" is 7 wide and adding " short" would
    // make 13, over the limit of 12; the space at the break is in neither expected line.
    const Case cases[] = {
        {"Japanese breaks between characters; the last line is not one lone syllable and its "
         "stop",
         "保存のあとに広告が流れることがあります。", 18,
         "保存のあとに広告が流れることがあり|ます。"},
        {"a closing mark never starts a line", "あいうえお。かきくけこ", 5,
         "あいうえ|お。かきく|けこ"},
        {"an opening mark stays with what it opens", "あいうえおかきく「けこ」", 9,
         "あいうえおかきく|「けこ」"},
        {"small kana and the long vowel mark never start a line", "チョコレートケーキ", 2,
         "チョ|コ|レー|ト|ケー|キ"},
        {"Korean breaks between words, not syllables", "저장한 뒤에 광고가 나올 수 있어요.", 8,
         "저장한 뒤에|광고가 나올 수|있어요."},
        {"English breaks at spaces", "Watch a short ad to keep this item for good.", 12,
         "Watch a|short ad to|keep this|item for|good."},
        {"a word longer than the line is cut", "Accessories", 5, "Acces|sorie|s"},
        {"a line break in the text always breaks", "one\ntwo", 100, "one|two"},
        {"a text that fits stays whole", "Face deco", 9, "Face deco"},
        {"a lone syllable after a space is left alone in Korean", "저장할까요? 네", 6,
         "저장할까요?|네"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Join(LineBreaking::WrapLines(c.text, c.width, Characters)), c.lines);
    }
}

TEST(LineBreakingTest, BreakOpportunitiesComeFromTheUnicodeRules) {
    // after a space, between ideographs, never inside a word or before a stop
    std::string text = "ab cd 日本。";
    // Entries go by byte, not by character: b[i] is the gap before byte i, with one more for the
    // end of the text. 日 takes bytes 6 to 8, so 7 lies inside it and 9 is the next gap between
    // characters.
    std::vector<LineBreaking::Break> b = LineBreaking::FindBreaks(text);
    ASSERT_EQ(b.size(), text.size() + 1);
    EXPECT_EQ(b[1], LineBreaking::Break::None);    // a|b
    EXPECT_EQ(b[3], LineBreaking::Break::Allowed); // "ab |cd"
    EXPECT_EQ(b[6], LineBreaking::Break::Allowed); // "cd |日"
    EXPECT_EQ(b[9], LineBreaking::Break::Allowed); // 日|本
    EXPECT_EQ(b[12], LineBreaking::Break::None);   // 本|。
    EXPECT_EQ(b[7], LineBreaking::Break::None);    // inside 日
    EXPECT_EQ(b.back(), LineBreaking::Break::Mandatory);
}

TEST(LineBreakingTest, CuttingAWordIsReported) {
    struct Case {
        const char* text;
        float width;
        bool cut;
    };
    // A cut is a break inside a word. Kana may break between characters, so アクセサリー at width 3 is
    // not cut, while five Korean syllables without a space are one word and are.
    const Case cases[] = {{"Accessories", 5, true},
                          {"Face deco", 5, false},
                          {"アクセサリー", 3, false},
                          {"페이스데코", 3, true},
                          {"Accessories", 20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as the opposite of the expected answer, so a call that left it unwritten would
        // fail the case.
        bool cut = !c.cut;
        LineBreaking::WrapLines(c.text, c.width, Characters, &cut);
        EXPECT_EQ(cut, c.cut);
    }
}
