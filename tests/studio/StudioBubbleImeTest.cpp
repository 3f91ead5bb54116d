// A bubble's text line while an IME composes: the composition is drawn at
// the caret, underlined (its selected clause thicker), with the IME's cursor
// inside it; committing or cancelling takes the underline away.
#include "studio/StudioSceneFixture.h"

#include "engine/ui/Text.h"
#include "support/GameTest.h"
#include "ui/UiFactory.h"

using engine::Rect;

namespace {

struct ImeCase {
    const char* name;
    std::string committed;   // typed before the composition
    std::string composition; // what the IME shows
    int cursor;              // the IME's cursor in the composition (characters)
    int selected;            // the clause it has selected from the cursor
    int chars;               // characters in the composition
};

class StudioBubbleImeTest : public StudioSceneTest, public testing::WithParamInterface<ImeCase> {
protected:
    engine::Image* Mark(const char* name) {
        engine::GameObject* mark = bubble->inputField->textComponent()->gameObject().Find(name);
        return mark ? mark->GetComponent<engine::Image>() : nullptr;
    }
    bool Drawn(const char* name) {
        engine::Image* mark = Mark(name);
        return mark && mark->enabled() && mark->gameObject().activeInHierarchy();
    }
    Rect ScreenOf(const char* name) { return Mark(name)->rectTransform().ScreenRect(); }
    // The drawn ink of the picture at a point of the text line.
    static bool Inked(const engine::PixelBuffer& pixels, float x, float y) {
        return testing_support::PixelsNear(pixels.At(int(x), int(y)),
                                           engine::Color32::From(UiFactory::kInk), 40);
    }

    StudioObjectSpeechbubble* bubble = nullptr;
};

} // namespace

TEST_P(StudioBubbleImeTest, TheCompositionIsUnderlinedUntilCommittedOrCancelled) {
    const ImeCase& c = GetParam();
    Open();
    bubble = dynamic_cast<StudioObjectSpeechbubble*>(mgr->PlaceItem(Item("bubble_round")));
    ASSERT_NE(bubble, nullptr);
    Rect field =
        bubble->inputField->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    Press(field.center());
    Release(field.center());
    ASSERT_TRUE(bubble->inputField->isFocused());
    engine::Text* label = bubble->inputField->textComponent();
    engine::Input::InjectText(c.committed);
    Frame();
    EXPECT_FALSE(Drawn("Composition")) << "nothing is composed yet";

    engine::Input::InjectComposition(c.composition, c.cursor, c.selected);
    Frame();
    Frame();
    EXPECT_EQ(label->text(), c.committed + c.composition);
    EXPECT_EQ(bubble->inputField->text(), c.committed);
    ASSERT_TRUE(Drawn("Composition"));
    Shot(std::string("bubble_ime_") + c.name);
    auto pixels = engine::ReadScreenPixels();
    ASSERT_TRUE(pixels.has_value());

    // The line runs under the composition only: it starts where the
    // committed text ends and ends with the drawn text.
    Rect line = ScreenOf("Composition");
    Rect text = label->rectTransform().ScreenRect();
    const float perChar = line.width / c.chars;
    EXPECT_GT(line.width, 0.5f * c.chars * label->appliedFontSize() * text.width /
                              label->rectTransform().rect().width)
        << "at least half an em a character";
    EXPECT_TRUE(Inked(*pixels, line.center().x, line.center().y));
    if (!c.committed.empty()) {
        EXPECT_FALSE(Inked(*pixels, line.x - perChar / 2, line.center().y))
            << "the committed text is not underlined";
    }
    EXPECT_FALSE(Inked(*pixels, line.xMax() + 4, line.center().y));
    // The text is centred in its line, its underline with it.
    const float scale = text.width / label->rectTransform().rect().width;
    const float drawnStart =
        line.xMax() - label->SpanRect(0, label->text().size()).box.width * scale;
    EXPECT_NEAR(text.center().x - drawnStart, line.xMax() - text.center().x, 1.0f);
    // Under the glyphs (the lower half of the line), inside the text's box.
    EXPECT_GT(line.center().y, text.center().y);
    EXPECT_LT(line.yMax(), text.yMax());

    // The caret stands at the IME's cursor inside the composition.
    Rect caret = ScreenOf("Caret");
    EXPECT_NEAR(caret.x, line.x + perChar * c.cursor, perChar / 2);
    // The selected clause is drawn thicker, over its characters only.
    EXPECT_EQ(Drawn("CompositionSelected"), c.selected > 0);
    if (c.selected > 0) {
        Rect clause = ScreenOf("CompositionSelected");
        EXPECT_GT(clause.height, line.height);
        EXPECT_NEAR(clause.x, line.x + perChar * c.cursor, perChar / 2);
        EXPECT_NEAR(clause.width, perChar * c.selected, perChar / 2);
    }

    // Cancelled: the composition and its underline go, nothing is typed.
    engine::Input::InjectComposition("");
    Frame();
    EXPECT_EQ(label->text(), c.committed);
    EXPECT_FALSE(Drawn("Composition"));
    EXPECT_FALSE(Drawn("CompositionSelected"));

    // Composed again and committed: the committed text replaces it.
    engine::Input::InjectComposition(c.composition, c.cursor, c.selected);
    Frame();
    ASSERT_TRUE(Drawn("Composition"));
    engine::Input::InjectText(c.composition);
    Frame();
    EXPECT_EQ(bubble->inputField->text(), c.committed + c.composition);
    EXPECT_EQ(label->text(), c.committed + c.composition);
    EXPECT_FALSE(Drawn("Composition"));
    EXPECT_FALSE(Drawn("CompositionSelected"));
}

INSTANTIATE_TEST_SUITE_P(Languages, StudioBubbleImeTest,
                         testing::Values(ImeCase{"korean", "안녕", "하", 1, 0, 1},
                                         ImeCase{"japanese_clause", "今日", "はいい天気", 0, 3, 5},
                                         ImeCase{"japanese_cursor_inside", "", "にほんご", 2, 0,
                                                 4}),
                         [](const auto& test) { return std::string(test.param.name); });
