#include "CustomSceneFixture.h"

namespace {

// Pictures of the editor for people to look at (build/dressup-shots/): every
// menu, the colour popup and the save question, in the three languages.
TEST_F(CustomSceneTest, EveryMenuAndPopupIsPhotographed) {
    OpenEditor(0);
    for (int m = 0; m < kCustomMenuCategoryCount; ++m) {
        auto menu = static_cast<CustomMenuCategory>(m);
        TapMenu(menu);
        Shot("menu_" + std::string(EnumName(menu)));
    }
    TapMenu(CustomMenuCategory::hair);
    Tap("CustomCanvas/PaletteBtn");
    engine::FrameLoop::StepFrames(10);
    Shot("colour_popup");
    mgr->colorAnalogueSettingMgr->popupCanvas->OnClickedClose();
    Tap("CustomCanvas/SaveBtn");
    engine::FrameLoop::StepFrames(20);
    Shot("save_question_en");
}

TEST_F(CustomSceneTest, TextsShowInKoreanAndJapanese) {
    for (auto [language, name] :
         {std::pair{LanguageType::korean, "ko"}, std::pair{LanguageType::japanese, "ja"}}) {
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
        Tap("CustomCanvas/SaveBtn");
        engine::FrameLoop::StepFrames(20);
        Shot(std::string("save_question_") + name);
    }
}

} // namespace
