#include "CustomSceneFixture.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdint>

namespace {

// The picture now, read back.
engine::PixelBuffer Picture() {
    auto pixels = engine::ReadScreenPixels();
    EXPECT_TRUE(pixels.has_value());
    return pixels ? *pixels : engine::PixelBuffer();
}

// A fingerprint of a band of the picture (the item grid), to tell two
// drawings of it apart.
uint64_t Fingerprint(const engine::PixelBuffer& p, int top, int bottom) {
    uint64_t h = 1469598103934665603ull;
    for (int y = top; y < bottom && y < p.height(); y += 2)
        for (int x = 0; x < p.width(); x += 2) {
            engine::Color32 c = p.At(x, y);
            h = (h ^ (uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b)) * 1099511628211ull;
        }
    return h;
}

int Brightness(engine::Color32 c) {
    return c.r + c.g + c.b;
}

// A popup dims what lies around its panel: a corner of the picture is
// clearly darker than before it opened.
void ExpectDimmedCorner(const engine::PixelBuffer& before, const engine::PixelBuffer& after) {
    EXPECT_LT(Brightness(after.At(8, 8)), Brightness(before.At(8, 8)) - 60)
        << "the popup's backdrop is not drawn";
}

// Pictures of the editor for people to look at (build/dressup-shots/): every
// menu, the colour popup and the save question, in the three languages; each
// also checked for what it must show.
TEST_F(CustomSceneTest, EveryMenuAndPopupIsPhotographed) {
    OpenEditor(0);
    // the item grid: below the menu row, to the bottom of the picture
    const int gridTop = 740, gridBottom = 1090;
    uint64_t last = 0;
    for (int m = 0; m < kCustomMenuCategoryCount; ++m) {
        auto menu = static_cast<CustomMenuCategory>(m);
        SCOPED_TRACE(EnumName(menu));
        TapMenu(menu);
        Shot("menu_" + std::string(EnumName(menu)));
        // every menu shows its own items, and its first cell draws a picture
        EXPECT_EQ(grid().GetItemCount(),
                  static_cast<int>(CustomLoader::Instance().GetCustomItemDatas(menu).size()));
        uint64_t drawn = Fingerprint(Picture(), gridTop, gridBottom);
        EXPECT_NE(drawn, last) << "the grid did not change with the menu";
        last = drawn;
    }
    TapMenu(CustomMenuCategory::hair);
    engine::PixelBuffer plain = Picture();
    Tap("CustomCanvas/PaletteBtn");
    engine::FrameLoop::StepFrames(10);
    Shot("colour_popup");
    ASSERT_TRUE(mgr->colorAnalogueSettingMgr->popupCanvas->IsShown());
    ExpectDimmedCorner(plain, Picture());
    mgr->colorAnalogueSettingMgr->popupCanvas->OnClickedClose();
    Tap("CustomCanvas/SaveBtn");
    engine::FrameLoop::StepFrames(20);
    Shot("save_question_en");
    ExpectDimmedCorner(plain, Picture());
}

TEST_F(CustomSceneTest, TextsShowInKoreanAndJapanese) {
    for (auto [language, name] :
         {std::pair{LanguageType::korean, "ko"}, std::pair{LanguageType::japanese, "ja"}}) {
        SCOPED_TRACE(name);
        LanguageManager::SetLanguageOverride(language);
        if (!CustomMgr::Instance())
            OpenEditor(0);
        else {
            engine::SceneManager::LoadScene("Custom");
            engine::FrameLoop::StepFrames(3);
            mgr = CustomMgr::Instance();
        }
        TapMenu(CustomMenuCategory::hair);
        Shot(std::string("menu_hair_") + name);
        engine::PixelBuffer plain = Picture();
        Tap("CustomCanvas/SaveBtn");
        engine::FrameLoop::StepFrames(20);
        Shot(std::string("save_question_") + name);
        // the question is asked in the language of the run, over a dimmed editor
        auto* question = dynamic_cast<YesOrNoPopUpCanvas*>(PopUp(PopUpType::yes_or_no));
        ASSERT_NE(question, nullptr);
        ASSERT_TRUE(question->IsShown());
        EXPECT_EQ(question->titleText->text(),
                  LanguageManager::TranslateLanguage("popup_save_character_title"));
        const std::string& title = question->titleText->text();
        EXPECT_TRUE(std::any_of(title.begin(), title.end(),
                                [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            << "not in " << name << ": " << title;
        ExpectDimmedCorner(plain, Picture());
        question->OnClickedNo();
        engine::FrameLoop::StepFrames(2);
    }
}

} // namespace
