#include "CustomSceneFixture.h"

#include "character/CharacterParts.h"
#include "character/PartsSprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::FrameLoop;

namespace {

::testing::AssertionResult SameColour(Color a, Color b, float tol = 0.003f) {
    if (std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol &&
        std::abs(a.a - b.a) < tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.r << "," << a.g << "," << a.b << "," << a.a << ") vs (" << b.r << "," << b.g
           << "," << b.b << "," << b.a << ")";
}

class CustomColorTest : public CustomSceneTest {
protected:
    Color HairColour() { return edited().GetUserCustomCharacterState(CustomPartsType::hair).color; }
    // The colour the doll's hair layer is drawn with.
    Color DrawnHair() {
        return doll()
            .GetParts(CustomPartsType::hair)
            ->gameObject()
            .GetComponentInChildren<PartsSprite>()
            ->color();
    }
    CustomColorAnalogueSettingPopupCanvas& popup() {
        return *mgr->colorAnalogueSettingMgr->popupCanvas;
    }
    RGBProgress& sliders() { return *popup().rgbProgress; }
};

TEST_F(CustomColorTest, ASwatchDyesTheHairAtOnceAndTheColourOutlivesMenuChanges) {
    OpenEditor(0);
    auto& swatches = screen().selectPaletePanel->colorSelectBtns;
    // every swatch shows its colour-table entry
    ASSERT_EQ(swatches.size(), ColorLoader::Instance().GetColorSetting().colorInfos.size());
    for (size_t i = 0; i < swatches.size(); ++i)
        EXPECT_TRUE(
            SameColour(swatches[i]->color, ColorLoader::Instance().GetColor(static_cast<int>(i))));

    TapMenu(CustomMenuCategory::hair);
    Tap(&swatches[3]->gameObject());
    Color expected = ColorLoader::Instance().GetColor(3);
    EXPECT_TRUE(SameColour(HairColour(), expected));
    EXPECT_TRUE(SameColour(DrawnHair(), expected));
    TapMenu(CustomMenuCategory::top);
    TapMenu(CustomMenuCategory::hair);
    EXPECT_TRUE(SameColour(HairColour(), expected));
    // a swatch that is not on the hair menu dyes nothing
    TapMenu(CustomMenuCategory::top);
    swatches[5]->OnClickedColor();
    EXPECT_TRUE(SameColour(HairColour(), expected));
}

TEST_F(CustomColorTest, SlidersPreviewUntilApplyAndCloseLeavesTheDollAsItWas) {
    OpenEditor(0);
    TapMenu(CustomMenuCategory::hair);
    TapItem("hair_05");
    // a swatch with a see-through alpha in the record first
    UserCharacterState::ChangeColor(edited(), CustomPartsType::hair, {1, 0.25f, 0, 0.5f});
    doll().ChangeColor(CustomPartsType::hair, {1, 0.25f, 0, 0.5f});

    Tap("CustomCanvas/PaletteBtn");
    ASSERT_TRUE(popup().IsShown());
    EXPECT_EQ(popup().customItemData, Item(CustomPartsType::hair, "hair_05"));
    // the sliders start at the stored colour × 255
    EXPECT_EQ(sliders().rSlider->value(), 255);
    EXPECT_EQ(sliders().gSlider->value(), 64);
    EXPECT_EQ(sliders().bSlider->value(), 0);
    EXPECT_EQ(sliders().gText->text(), "64");
    // the preview is the undyed picture the doll's hair layer draws, so its
    // tint is the hair's colour (the framed thumbnail is coloured already)
    const CustomItemData* hair = Item(CustomPartsType::hair, "hair_05");
    ASSERT_NE(hair->thumSprite, hair->sprite);
    EXPECT_EQ(popup().thumImg->spriteName(), hair->sprite);

    // moving a slider changes the preview and its label, not the doll
    sliders().bSlider->SetValue(200);
    EXPECT_EQ(sliders().bText->text(), "200");
    EXPECT_TRUE(SameColour(popup().thumImg->color(), {1, 64 / 255.0f, 200 / 255.0f, 1}));
    EXPECT_TRUE(SameColour(HairColour(), {1, 0.25f, 0, 0.5f}));

    // close: the doll keeps its colour
    Tap(&popup().closeBtn->gameObject());
    EXPECT_FALSE(popup().IsShown());
    EXPECT_TRUE(SameColour(HairColour(), {1, 0.25f, 0, 0.5f}));
    EXPECT_TRUE(SameColour(DrawnHair(), {1, 0.25f, 0, 0.5f}));

    // apply: the slider colour, always opaque
    Tap("CustomCanvas/PaletteBtn");
    sliders().rSlider->SetValue(10);
    Tap(&popup().changeBtn->gameObject());
    EXPECT_FALSE(popup().IsShown());
    EXPECT_TRUE(SameColour(HairColour(), {10 / 255.0f, 64 / 255.0f, 0, 1}));
    EXPECT_TRUE(SameColour(DrawnHair(), {10 / 255.0f, 64 / 255.0f, 0, 1}));
}

// The sliders dye the hair only: an item of another menu chosen last must
// not be recoloured, and with no hair chosen the worn hair is edited.
TEST_F(CustomColorTest, TheSliderPopupAlwaysEditsTheHair) {
    OpenEditor(0);
    // nothing chosen yet in this visit: the worn (default) hair
    TapMenu(CustomMenuCategory::hair);
    Tap("CustomCanvas/PaletteBtn");
    ASSERT_TRUE(popup().IsShown());
    EXPECT_EQ(popup().editedPartsType, CustomPartsType::hair);
    EXPECT_EQ(popup().customItemData, Item(CustomPartsType::hair, "hair_01"));
    Tap(&popup().closeBtn->gameObject());

    // a hair, then a skin tone: the popup still edits the hair
    TapItem("hair_06");
    TapMenu(CustomMenuCategory::skin);
    TapItem("skin_03");
    Color skin = edited().GetUserCustomCharacterState(CustomPartsType::skin).color;
    TapMenu(CustomMenuCategory::hair);
    Tap("CustomCanvas/PaletteBtn");
    EXPECT_EQ(popup().customItemData, Item(CustomPartsType::hair, "hair_06"));
    sliders().gSlider->SetValue(0);
    Tap(&popup().changeBtn->gameObject());
    EXPECT_NEAR(HairColour().g, 0, 0.001f);
    EXPECT_TRUE(
        SameColour(edited().GetUserCustomCharacterState(CustomPartsType::skin).color, skin));
}

TEST_F(CustomColorTest, WithNoHairAtAllTheSliderButtonDoesNothing) {
    OpenEditor(0);
    edited().GetUserCustomCharacterState(CustomPartsType::hair).keys.clear();
    TapMenu(CustomMenuCategory::hair);
    Tap("CustomCanvas/PaletteBtn");
    EXPECT_FALSE(popup().IsShown());
}

TEST_F(CustomColorTest, EscClosesTheSliderPopupWithoutDyeing) {
    OpenEditor(0);
    TapMenu(CustomMenuCategory::hair);
    Tap("CustomCanvas/PaletteBtn");
    sliders().rSlider->SetValue(0);
    engine::Input::InjectBack();
    FrameLoop::StepFrames(1);
    EXPECT_FALSE(popup().IsShown());
    EXPECT_TRUE(SameColour(HairColour(), Color::White()));
    // with no popup up, Esc asks to save like the save button
    engine::Input::InjectBack();
    FrameLoop::StepFrames(1);
    ASSERT_NE(PopUp(PopUpType::yes_or_no), nullptr);
    EXPECT_TRUE(PopUp(PopUpType::yes_or_no)->IsShown());
}

} // namespace
