// A save the store cannot keep is never shown as saved: the player reads why,
// the stored dolls stay as they were, and the edited doll stays on screen so
// the save can be tried again.
#include "CustomSceneFixture.h"

#include "engine/core/Database.h"
#include "engine/ui/Text.h"
#include "ui/NoticePopupCanvas.h"
#include "ui/StoreNotice.h"

#include <sqlite3.h>

using engine::FrameLoop;

namespace {

using Strings = std::vector<std::string>;

class CustomSaveFailureTest : public CustomSceneTest {
protected:
    void RegisterStudio() {
        engine::SceneManager::RegisterScene(
            "Studio", 5, [](engine::Scene&) { engine::GameObject::Create("S"); });
    }
    bool InStudio() {
        auto* scene = engine::SceneManager::GetActiveScene();
        return scene && scene->name() == "Studio";
    }
    // The doll list cannot be written (as on a failing disk).
    static void FailDollWrites(bool on) {
        sqlite3_exec(engine::Database::Main().handle(),
                     on ? "CREATE TEMP TRIGGER fail_dolls BEFORE INSERT ON local_store WHEN "
                          "NEW.key = 'USER_CHARACTER_STATE_IDX' BEGIN SELECT RAISE(ABORT, 'no "
                          "room'); END;"
                        : "DROP TRIGGER IF EXISTS fail_dolls;",
                     nullptr, nullptr, nullptr);
    }
    std::string Notice() {
        auto* notice = dynamic_cast<NoticePopupCanvas*>(PopUp(PopUpType::notice));
        if (!notice || !notice->IsShown() || !notice->infoText)
            return {};
        return notice->infoText->text();
    }

    // The player saves `slot` (1: a new doll after the stored one; 0: the
    // stored doll itself) while the doll list cannot be written.
    void SaveWhileWritesFail(int slot) {
        RegisterStudio();
        SaveDoll({{CustomPartsType::hair, "hair_02"}});
        std::string before = Stored();
        OpenEditor(slot, /*noAds=*/true);
        TapMenu(CustomMenuCategory::hair);
        TapItem("hair_06");
        FailDollWrites(true);
        AnswerSave(true);
        FrameLoop::StepFrames(3);
        // the player is told, in a popup, and stays in the editor with the doll
        EXPECT_NE(Notice().find("Could not save"), std::string::npos) << Notice();
        EXPECT_FALSE(PopUp(PopUpType::scene_load)->IsShown());
        FrameLoop::StepSeconds(3);
        EXPECT_FALSE(InStudio());
        EXPECT_EQ(Worn(CustomPartsType::hair), Strings{"hair_06"});
        // nothing of it is stored or listed
        EXPECT_EQ(Stored(), before);
        auto& dolls = UserCharacterLoader::Instance().GetUserCharacterStates();
        ASSERT_EQ(dolls.size(), 1u);
        EXPECT_EQ(dolls[0]->GetUserCustomCharacterState(CustomPartsType::hair).keys,
                  Strings{"hair_02"});
        // the player closes the notice and tries again once there is room
        dynamic_cast<NoticePopupCanvas*>(PopUp(PopUpType::notice))->OnClickedClose();
        FailDollWrites(false);
        AnswerSave(true);
        FrameLoop::StepFrames(3);
        EXPECT_EQ(Notice(), "");
        EXPECT_NE(Stored().find("hair_06"), std::string::npos);
        EXPECT_EQ(dolls.size(), static_cast<size_t>(slot == 0 ? 1 : 2));
        EXPECT_TRUE(InStudio());
    }
};

TEST_F(CustomSaveFailureTest, AFailedSaveOfANewDollKeepsTheEditorAndTheDoll) {
    SaveWhileWritesFail(1);
}

TEST_F(CustomSaveFailureTest, AFailedResaveKeepsTheStoredDollAsItWas) {
    SaveWhileWritesFail(0);
}

// A doll list that could not be read nor copied: saving is paused for the
// run, the player is told once, and the damaged text stays on disk.
TEST_F(CustomSaveFailureTest, PausedSavingIsToldOnceAndTheDamagedTextStays) {
    RegisterStudio();
    const std::string damaged = "[{\"idx\":0,\"name\":\"Mia\"},{\"idx\":";
    LocalLoader::Instance().SetStr(UserCharacterLoader::USER_CHARACTER_STATE_IDX, damaged);
    sqlite3_exec(engine::Database::Main().handle(),
                 "CREATE TEMP TRIGGER fail_backups BEFORE INSERT ON local_store WHEN NEW.key "
                 "LIKE '%_BAK%' BEGIN SELECT RAISE(ABORT, 'no room'); END;",
                 nullptr, nullptr, nullptr);
    UserCharacterLoader::Instance().LoadCharState();
    ASSERT_TRUE(
        LocalLoader::Instance().WritesPaused(UserCharacterLoader::USER_CHARACTER_STATE_IDX));
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        OpenEditor(
            static_cast<int>(UserCharacterLoader::Instance().GetUserCharacterStates().size()),
            /*noAds=*/true);
        if (visit == 0) {
            // told once, as the editor opens
            EXPECT_NE(Notice().find("saving is paused"), std::string::npos) << Notice();
            if (auto* notice = dynamic_cast<NoticePopupCanvas*>(PopUp(PopUpType::notice)))
                notice->OnClickedClose();
        }
        EXPECT_EQ(Notice(), "");
        TapMenu(CustomMenuCategory::hair);
        TapItem("hair_06");
        AnswerSave(true);
        FrameLoop::StepFrames(3);
        // the save holds in memory and the editor goes on without asking again
        EXPECT_EQ(Notice(), "");
        FrameLoop::StepFrames(3);
        EXPECT_TRUE(InStudio());
    }
    // the dolls of this run are in memory; on disk the damaged text is untouched
    EXPECT_FALSE(UserCharacterLoader::Instance().GetUserCharacterStates().empty());
    engine::Database::CloseMain();
    LocalLoader::Instance().Reload();
    EXPECT_EQ(LocalLoader::Instance().GetStr(UserCharacterLoader::USER_CHARACTER_STATE_IDX),
              damaged);
}

} // namespace
