#include "UiTestScene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

using WidgetTest = UiTestScene;

TEST_F(WidgetTest, ASliderFollowsTapsAndDragsInWholeNumbers) {
    // a 1000-wide track from -500 to 500 (reference), values 0..10
    auto* track = Panel("Slider", {0, 0}, {1000, 60}, Color::White());
    auto* slider = track->gameObject().AddComponent<Slider>();
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    auto* fill = Panel("Fill", {0, 0}, {0, 0}, {1, 0, 0, 1}, &track->gameObject());
    fill->rectTransform().SetAnchors({0, 0}, {0, 1});
    fill->rectTransform().SetPivot({0, 0.5f});
    slider->SetFillRect(&fill->rectTransform());
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    // tapping 3/10 along the track jumps there
    Tap(Screen({-200, 0}));
    EXPECT_EQ(slider->value(), 3);
    EXPECT_FLOAT_EQ(fill->rectTransform().anchorMax().x, 0.3f);
    // dragging to the far right end (and beyond) stops at the maximum
    Input::InjectPointerDown(Screen({-200, 0}));
    FrameLoop::Step(1.0 / 60);
    Input::InjectPointerMove(Screen({120, 0}));
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(slider->value(), 6);
    Input::InjectPointerMove(Screen({900, 0}));
    Input::InjectPointerUp(Screen({900, 0}));
    FrameLoop::StepFrames(2);
    EXPECT_EQ(slider->value(), 10);
    EXPECT_EQ(heard, (std::vector<float>{3, 6, 10}));
    // values set from code are clamped too
    slider->SetValue(-4);
    EXPECT_EQ(slider->value(), 0);
}

TEST_F(WidgetTest, AnInputFieldTakesTypedKoreanAndJapaneseUpToItsLimit) {
    auto* box = Panel("Name", {0, 0}, {800, 120}, Color::White());
    auto* field = box->gameObject().AddComponent<InputField>();
    auto* labelObject = GameObject::Create("Text", &box->gameObject());
    labelObject->AddComponent<RectTransform>()->StretchToParent();
    auto* label = labelObject->AddComponent<Text>();
    label->SetColor(Color::Black());
    field->SetTextComponent(label);
    field->characterLimit = 6;
    std::vector<std::string> ends;
    field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });

    // the player taps the field: it takes focus and text input starts
    Tap(Screen({0, 0}));
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::textInputActive());
    // while the IME composes, the label shows the composition after the text
    Input::InjectText("안녕");
    Input::InjectComposition("하");
    FrameLoop::StepFrames(2);
    EXPECT_EQ(field->text(), "안녕");
    EXPECT_EQ(label->text(), "안녕하");
    Input::InjectText("하세요です");
    FrameLoop::Step(1.0 / 60);
    // six characters at most
    EXPECT_EQ(field->text(), "안녕하세요で");
    // backspace removes one whole character, not a byte
    Input::InjectKey("Backspace");
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(field->text(), "안녕하세요");
    // Return ends the edit
    Input::InjectKey("Return");
    FrameLoop::Step(1.0 / 60);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::textInputActive());
    EXPECT_EQ(ends, (std::vector<std::string>{"안녕하세요"}));
    // typing now goes nowhere
    Input::InjectText("x");
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(field->text(), "안녕하세요");
}

TEST_F(WidgetTest, TheCaretSitsAtTheTextWhereverTheLabelAlignsIt) {
    struct Case {
        const char* name;
        TextAnchor alignment;
    };
    for (const Case& c :
         {Case{"left", TextAnchor::MiddleLeft}, Case{"centre", TextAnchor::MiddleCenter},
          Case{"right", TextAnchor::MiddleRight}}) {
        SCOPED_TRACE(c.name);
        auto* backdrop = Panel("Backdrop", {0, 0}, {1242, 2208}, Color::White());
        auto* box = Panel("Field", {0, 0}, {900, 140}, Color::White());
        auto* field = box->gameObject().AddComponent<InputField>();
        auto* labelObject = GameObject::Create("Text", &box->gameObject());
        labelObject->AddComponent<RectTransform>()->StretchToParent();
        auto* label = labelObject->AddComponent<Text>();
        label->SetColor(Color::Black());
        label->SetFontSize(60);
        label->SetAlignment(c.alignment);
        field->SetTextComponent(label);
        field->SetText("Hello");

        // the columns the drawn word covers on the field's middle rows
        auto inkColumns = [&] {
            FrameLoop::Step(1.0 / 60);
            auto pixels = ReadScreenPixels();
            int first = -1, last = -1;
            for (int x = 0; x < 621; ++x)
                for (int y = 537; y < 567; ++y)
                    if (pixels->At(x, y).r < 128) {
                        first = first < 0 ? x : first;
                        last = x;
                        break;
                    }
            return std::pair{first, last};
        };
        auto [wordLeft, wordRight] = inkColumns();
        ASSERT_GE(wordLeft, 0);

        // focused, the caret stands just after the last letter...
        Tap(Screen({0, 0}));
        ASSERT_TRUE(field->isFocused());
        GameObject* caret = labelObject->Find("Caret");
        ASSERT_NE(caret, nullptr);
        auto caretX = [&] {
            FrameLoop::Step(1.0 / 60);
            return caret->GetComponent<RectTransform>()->ScreenRect().x;
        };
        EXPECT_NEAR(caretX(), wordRight, 4);
        // ...and before the first one after Home
        Input::InjectKey("Home");
        FrameLoop::Step(1.0 / 60);
        EXPECT_NEAR(caretX(), wordLeft, 4);
        Input::InjectKey("Return");
        FrameLoop::Step(1.0 / 60);
        Destroy(&box->gameObject());
        Destroy(&backdrop->gameObject());
        FrameLoop::Step(1.0 / 60);
    }
}

TEST_F(WidgetTest, TogglesInAGroupKeepOneOn) {
    auto* groupObject = GameObject::Create("Group", canvasObject);
    auto* group = groupObject->AddComponent<ToggleGroup>();
    auto* a =
        Panel("A", {-200, 0}, {100, 100}, Color::White())->gameObject().AddComponent<Toggle>();
    auto* b = Panel("B", {200, 0}, {100, 100}, Color::White())->gameObject().AddComponent<Toggle>();
    a->SetGroup(group);
    b->SetGroup(group);
    a->SetIsOn(true);
    Tap(Screen({200, 0}));
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    // tapping the one that is on does not leave the group empty
    Tap(Screen({200, 0}));
    EXPECT_TRUE(b->isOn());
}

TEST_F(WidgetTest, KoreanAndJapaneseTextDrawsRealGlyphs) {
    auto* go = GameObject::Create("Label", canvasObject);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta({1100, 200});
    auto* text = go->AddComponent<Text>();
    text->SetFontSize(80);
    text->SetColor(Color::Black());
    text->SetAlignment(TextAnchor::MiddleCenter);
    Panel("Backdrop", {0, 0}, {1242, 2208}, Color::White())->gameObject().SetSiblingIndex(0);

    // counts dark pixels in the label's area of the picture
    auto ink = [&](const std::string& s) {
        text->SetText(s);
        FrameLoop::Step(1.0 / 60);
        auto pixels = ReadScreenPixels();
        int dark = 0;
        for (int y = 502; y < 602; ++y)
            for (int x = 35; x < 585; ++x)
                if (pixels->At(x, y).r < 128)
                    ++dark;
        return dark;
    };
    int korean = ink("안녕하세요");
    int japanese = ink("こんにちは");
    int missing = ink("\U000F0000\U000F0001\U000F0002\U000F0003\U000F0004"); // private use: boxes
    EXPECT_GT(korean, 500);
    EXPECT_GT(japanese, 500);
    // real glyphs differ from the empty boxes a font draws for unknown characters
    EXPECT_NE(korean, missing);
    EXPECT_NE(japanese, missing);
    // a still label is not rasterised again
    int rasters = text->rasterCount();
    text->SetColor({0.2f, 0.2f, 0.2f, 1});
    FrameLoop::StepFrames(3);
    EXPECT_EQ(text->rasterCount(), rasters);
}

} // namespace
