#include "engine/ui/Text.h"
#include "UiTestScene.h"
#include "engine/render/Screenshot.h"

#include <algorithm>
#include <string>

using namespace engine;

namespace {

// A black label in the middle of a white canvas, best fit between 10 and 60.
class TextTest : public UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        Panel("Backdrop", {0, 0}, {1242, 2208}, Color::White());
        auto* go = GameObject::Create("Label", canvasObject);
        rect = go->AddComponent<RectTransform>();
        label = go->AddComponent<Text>();
        label->SetColor(Color::Black());
        label->SetAlignment(TextAnchor::MiddleCenter);
        label->SetBestFit(true, 10, 60);
    }

    // Dark pixels of the picture inside and outside the label's rectangle
    // (a pixel of slack at its edges).
    std::pair<int, int> Ink() {
        FrameLoop::Step(1.0 / 60);
        auto pixels = ReadScreenPixels();
        Rect r = rect->ScreenRect();
        int inside = 0, outside = 0;
        for (int y = 0; y < pixels->height(); ++y)
            for (int x = 0; x < pixels->width(); ++x) {
                if (pixels->At(x, y).r >= 128)
                    continue;
                bool in = x >= r.x - 1 && x <= r.xMax() + 1 && y >= r.y - 1 && y <= r.yMax() + 1;
                (in ? inside : outside)++;
            }
        return {inside, outside};
    }

    RectTransform* rect = nullptr;
    Text* label = nullptr;
};

TEST_F(TextTest, BestFitShrinksALongLabelWithinItsRangeToFitItsRectangle) {
    const std::string longText =
        "옷장을 열어 오늘의 옷을 골라 보세요. Pick today's outfit from the wardrobe!";
    struct Case {
        const char* what;
        std::string text;
        Vector2 size;
        HorizontalWrapMode wrap;
        int minSize, maxSize; // the size it must end up within
    };
    Case cases[] = {
        // a short word keeps the largest size
        {"short", "OK", {600, 120}, HorizontalWrapMode::Wrap, 60, 60},
        // a long label wraps onto lines and shrinks until they fit the height
        {"long, wrapped", longText, {600, 240}, HorizontalWrapMode::Wrap, 18, 59},
        // on one line it shrinks until it fits the width
        {"long, one line", longText, {1000, 120}, HorizontalWrapMode::Overflow, 10, 30},
        // a low rectangle holds a single line of it
        {"low", "Wardrobe", {600, 50}, HorizontalWrapMode::Wrap, 10, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rect->SetSizeDelta(c.size);
        label->SetHorizontalOverflow(c.wrap);
        label->SetText(c.text);
        auto [inside, outside] = Ink();
        EXPECT_GE(label->appliedFontSize(), c.minSize);
        EXPECT_LE(label->appliedFontSize(), c.maxSize);
        // the text shows, and none of it spills out of its rectangle
        EXPECT_GT(inside, 50);
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(TextTest, BestFitPicksAgainWhenItsRangeOrRectangleChanges) {
    label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    label->SetText("Wardrobe");
    rect->SetSizeDelta({1000, 200});
    Ink();
    EXPECT_EQ(label->appliedFontSize(), 60);
    // a smaller largest size is taken at once
    label->SetBestFit(true, 10, 30);
    Ink();
    EXPECT_EQ(label->appliedFontSize(), 30);
    // a narrower rectangle makes it smaller, and still inside
    label->SetBestFit(true, 10, 60);
    rect->SetSizeDelta({200, 200});
    auto [inside, outside] = Ink();
    EXPECT_LT(label->appliedFontSize(), 60);
    EXPECT_EQ(outside, 0);
    // too long even at the smallest size: the smallest it is
    label->SetText("Wardrobe wardrobe wardrobe wardrobe wardrobe wardrobe");
    Ink();
    EXPECT_EQ(label->appliedFontSize(), 10);
}

// A caption in a box of one line: a long word shrinks on its line rather
// than being cut or wrapped, down to the smallest size; only a text too
// long for the line even then wraps at a space onto a second line.
TEST_F(TextTest, ACaptionShrinksOnItsLineBeforeItWraps) {
    struct Case {
        const char* text;
        int lines;
    };
    const Case cases[] = {{"Accessories", 1},         {"Outerwear", 1},
                          {"アクセサリー", 1},        {"Face deco", 1},
                          {"페이스 데코", 1},         {"フェイスデコ", 1},
                          {"Pick today's outfit", 2}, {"오늘의 옷을 골라 보세요", 2}};
    label->SetBestFit(true, 18, 40);
    rect->SetSizeDelta({150, 60});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        label->SetText(c.text);
        auto [inside, outside] = Ink();
        EXPECT_EQ(outside, 0);
        int shown = label->appliedFontSize();
        EXPECT_GE(shown, 18);
        std::string broken = Text::BreakLines(label->font(), shown, c.text, 150);
        EXPECT_EQ(std::count(broken.begin(), broken.end(), '\n') + 1, c.lines) << broken;
    }
}

// Two lines are drawn the same distance apart in every language at one
// size: the picture of each is the same height.
TEST_F(TextTest, LinesAreEquallySpacedInEveryLanguage) {
    label->SetBestFit(false);
    label->SetFontSize(40);
    label->SetVerticalOverflow(VerticalWrapMode::Overflow);
    rect->SetSizeDelta({1100, 10}); // lower than the lines: the drawn height is theirs
    float height = 0;
    for (const char* text : {"짧은 광고를 보면\n이 아이템을 계속 쓸 수 있어요.",
                             "短い広告を見ると、\nこのアイテムがずっと使えます。",
                             "Watch a short ad\nto keep this item for good."}) {
        SCOPED_TRACE(text);
        label->SetText(text);
        Ink();
        float drawn = label->DrawnLocalRect(*rect).height;
        EXPECT_GT(drawn, 2 * 40);
        EXPECT_LT(drawn, 2 * 40 * 1.8f);
        if (height == 0)
            height = drawn;
        EXPECT_NEAR(drawn, height, 0.5f);
    }
}

} // namespace
