/*
 * Builds a new popup scene for each pairing of language and popup request, then checks its labels
 * and saves a picture of it. The table of shots holds the requests as functions, and the nested
 * loops run each one against a manager built just for that picture. World, statics and language
 * are set before the popups are built, and the request is followed by half a second of frames
 * before anything is checked or drawn.
 */
#include "PopUpFixture.h"

#include "engine/core/Resources.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/UiFactory.h"

#include <filesystem>
#include <functional>

using namespace engine;

// Every popup kind in Korean, English and Japanese, drawn over a screen and
// written to <build>/shots/popups/<kind>_<language>.png for people to look
// at. Each shows translated texts only (no "_NOT_FOUND"), and no label is
// left empty.
TEST_F(PopUpTest, EveryPopUpInEveryLanguageIsDrawn) {
    const std::filesystem::path folder = std::filesystem::path(WENDLE_BINARY_DIR) / "shots/popups";
    struct Shot {
        const char* name;
        PopUpType type;
        // Takes the manager as an argument because the one made in SetUp does not outlive the
        // first world reset in the loop below.
        std::function<void(PopUpMgr&)> show;
    };
    // Called inside the show functions, not while the table is filled, so each key is looked up in
    // the language set for that picture.
    auto tr = [](const char* key) { return LanguageManager::TranslateLanguage(key); };
    const Shot shots[] = {
        {"yes_or_no", PopUpType::yes_or_no,
         [&](PopUpMgr& m) {
             m.ShowUpPopup(PopUpType::yes_or_no, tr("popup_save_character_title"),
                           tr("popup_save_character_contents"), [](CallbackResult) {});
         }},
        {"yes_or_no_title", PopUpType::yes_or_no,
         [&](PopUpMgr& m) {
             m.ShowUpPopup(PopUpType::yes_or_no, tr("message_ask_remove_char"),
                           [](CallbackResult) {});
         }},
        {"notice", PopUpType::notice,
         [&](PopUpMgr& m) { m.ShowUpPopup(PopUpType::notice, tr("message_rejected_play")); }},
        {"input_field", PopUpType::input_field,
         [&](PopUpMgr& m) {
             m.ShowUpPopup(PopUpType::input_field, "Change Name", "Mimi",
                           [](CallbackResult, const std::string&) {});
         }},
        {"block", PopUpType::block,
         [&](PopUpMgr& m) { m.ShowUpPopup(PopUpType::block, tr("word_ad_loading")); }},
        {"scene_load", PopUpType::scene_load,
         [&](PopUpMgr& m) { m.ShowUpPopup(PopUpType::scene_load, 30.0f, nullptr); }},
        {"open_new_menu", PopUpType::open_new_menu,
         [&](PopUpMgr& m) {
             m.ShowUpPopup(PopUpType::open_new_menu,
                           Resources::Load<Sprite>("art/UI/MenuIcon/lumio"), [](CallbackResult) {});
         }},
        {"toast", PopUpType::toast,
         [&](PopUpMgr& m) { m.ShowUpPopup(PopUpType::toast, tr("message_network_error")); }},
    };
    // Eight shots in three languages give 24 pictures.
    for (LanguageType language :
         {LanguageType::korean, LanguageType::english, LanguageType::japanese})
        for (const Shot& shot : shots) {
            SCOPED_TRACE(std::string(shot.name) + " " + LanguageTypeName(language));
            // a fresh scene in this language: a screen, then the popups
            FrameLoop::ResetWorld();
            PopUpMgr::ResetStatics();
            TextDataContainer::ResetStatics();
            LanguageManager::SetLanguageOverride(language);
            SoundManager::Create({});
            Canvas* screen = UiFactory::MakeCanvas("Screen", 0);
            UiFactory::MakeImage(&screen->gameObject(), "Background", "art/Studio/bg/bg_room",
                                 {0, 0}, {1242, 2208});
            PopUpMgr* m = BuildPopUps();
            FrameLoop::StepFrames(1);
            shot.show(*m);
            // Long enough for the panel's pop-in to end, and far short of the 30 seconds asked of
            // scene_load, which would otherwise have hidden itself.
            FrameLoop::StepSeconds(0.5);
            PopUpBaseCanvas* canvas = m->GetPopUpBaseCanvas(shot.type);
            // A hidden popup ends the whole test here, while a bad label or a failed save below
            // lets the remaining pictures be made.
            ASSERT_TRUE(canvas->IsShown());
            for (Text* label : canvas->gameObject().GetComponentsInChildren<Text>()) {
                if (label->gameObject().name == "Placeholder")
                    continue;
                EXPECT_FALSE(label->text().empty()) << label->gameObject().Path();
                EXPECT_EQ(label->text().find("_NOT_FOUND"), std::string::npos) << label->text();
            }
            // The shot's name keeps the files apart, since two shots share the yes_or_no type.
            std::string file = std::string(shot.name) + "_" + LanguageTypeName(language) + ".png";
            EXPECT_TRUE(SaveScreenshot(folder / file));
        }
}
