#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

#include <SDL_ttf.h>

#include <sstream>

using namespace engine;

namespace {
std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string line;
    while (std::getline(ss, line))
        out.push_back(line);
    return out;
}
} // namespace

class LineBreakTest : public testing_support::EngineTest {};

TEST_F(LineBreakTest, LinesBreakAtSpacesAndBetweenCjkButNeverBeforeAClosingMark) {
    const std::string family = Font::kDefaultFamily;
    struct Case {
        const char* text;
        int wrapPx;
    };
    const Case cases[] = {
        {"保存のあとに広告が流れることがあります。", 380},
        {"保存のあとに広告が流れることがあります。", 400},
        {"「スタジオ」で遊ぼう！きっと楽しいよ。", 260},
        {"저장한 뒤에 광고가 나올 수 있어요.", 240},
        {"Watch a short ad to keep this item for good.", 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string broken = Text::BreakLines(family, 32, c.text, c.wrapPx);
        std::vector<std::string> lines = Lines(broken);
        ASSERT_GE(lines.size(), 2u) << "the text is wider than the line";
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_FALSE(line.empty());
            for (const char* mark : {"。", "、", "！", "」", ".", ","})
                EXPECT_NE(line.rfind(mark, 0), 0u) << "a line starts with " << mark << ": " << line;
            EXPECT_NE(line.back(), ' ');
            joined += line;
        }
        // nothing is lost but the spaces at the breaks
        std::string original = c.text, a, b;
        for (char ch : original)
            if (ch != ' ')
                a += ch;
        for (char ch : joined)
            if (ch != ' ')
                b += ch;
        EXPECT_EQ(a, b);
    }
    // a line exactly as wide as the text before a full stop: the stop does
    // not start the next line, the character before it goes along with it
    TTF_Font* font = Font::Get(family, 32);
    ASSERT_NE(font, nullptr);
    int w = 0, h = 0;
    TTF_SizeUTF8(font, "あいうえお", &w, &h);
    std::vector<std::string> stop =
        Lines(Text::BreakLines(family, 32, "あいうえお。かきくけこ", w + 2));
    ASSERT_GE(stop.size(), 2u);
    EXPECT_EQ(stop[0], "あいうえ");
    EXPECT_EQ(stop[1].rfind("お。", 0), 0u);
    // the opening mark stays with what it opens
    std::string quoted = Text::BreakLines(family, 32, "あいうえおかきく「けこ」", 230);
    for (const std::string& line : Lines(quoted))
        EXPECT_NE(line.substr(line.size() >= 3 ? line.size() - 3 : 0), "「");
    // a word longer than a line is cut, and an explicit break is kept
    EXPECT_GE(Lines(Text::BreakLines(family, 32, "Supercalifragilisticexpialidocious", 120)).size(),
              2u);
    EXPECT_EQ(Lines(Text::BreakLines(family, 32, "one\ntwo", 1000)).size(), 2u);
}
