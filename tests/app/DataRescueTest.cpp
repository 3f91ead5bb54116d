// The start of a run with the player's data: all well, today's copy is made;
// a store that cannot be read is offered the newest good copy in the first
// scene with popups, and the player's answer (restore, or a fresh start) is
// carried out, told, and the scene opened again on the data now in place.
#include "app/DataRescue.h"
#include "catalog/LocalLoader.h"
#include "catalog/StoreBackup.h"
#include "catalog/StoredList.h"
#include "engine/core/Database.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "ui/NoticePopupCanvas.h"
#include "ui/PopUpFixture.h"
#include "ui/StoreNotice.h"
#include "ui/YesOrNoPopUpCanvas.h"
#include "userdata/UserCharacterLoader.h"
#include "userdata/UserCustomLoader.h"
#include "userdata/UserStudioLoader.h"

#include "engine/ui/Text.h"

namespace fs = std::filesystem;
using namespace engine;

// The loaders, popups, texts and notices used here keep process-wide state, which the fixture
// clears around each test. A new run of the program is imitated by Restart together with the
// static resets, and the wall clock is set by hand so that copies carry known days.
class DataRescueTest : public testing_support::HeadlessUiTest {
protected:
    void SetUp() override {
        HeadlessUiTest::SetUp();
        RenderSystem::Invalidate();
        LanguageManager::ResetStatics();
        TextDataContainer::ResetStatics();
        PopUpMgr::ResetStatics();
        StoreNotice::ResetStatics();
        // The tests compare English sentences, so the language must not depend on the machine.
        LanguageManager::SetLanguageOverride(LanguageType::english);
        SoundManager::Create({});
        DataRescue::ResetStatics();
        // The rescue is reached through this callback: when a scene with popups starts, the notice
        // code asks it for an offer. It is set after the notice statics have been reset.
        StoreNotice::SetStartOffer([] { return DataRescue::Offer(); });
        SceneManager::RegisterScene("Here", 0, [](Scene&) { BuildPopUps(); });
        Restart();
    }
    void TearDown() override {
        StoreNotice::SetStartOffer(nullptr);
        DataRescue::ResetStatics();
        PopUpMgr::ResetStatics();
        StoreNotice::ResetStatics();
        LanguageManager::ResetStatics();
        TextDataContainer::ResetStatics();
        // The simulated date must not reach later tests.
        WallClock::UseSystemClock();
        HeadlessUiTest::TearDown();
        LocalLoader::Instance().Reload();
        StoredList::ForgetDamaged();
        UserCharacterLoader::Instance().GetUserCharacterStates().clear();
    }
    // Closes the database and reads the player's lists again, as a new run would. Old damage marks
    // are forgotten before the three loads, so whatever these loads find damaged stays marked for
    // the offer.
    static void Restart() {
        Database::CloseMain();
        LocalLoader::Instance().Reload();
        StoredList::ForgetDamaged();
        UserCharacterLoader::Instance().LoadCharState();
        UserCustomLoader::Instance().LoadUserCustomItemState();
        UserStudioLoader::Instance().Load();
    }
    static std::vector<std::string> DollNames() {
        std::vector<std::string> names;
        for (const auto& d : UserCharacterLoader::Instance().GetUserCharacterStates())
            names.push_back(d->name);
        return names;
    }
    static void OpenScene() {
        SceneManager::LoadScene("Here");
        FrameLoop::StepSeconds(1); // the scene starts, a popup opens
    }
    // Gives null while no popup manager exists, so a scene must have been opened before the result
    // is used.
    static PopUpBaseCanvas* PopUp(PopUpType type) {
        return PopUpMgr::Instance() ? PopUpMgr::Instance()->GetPopUpBaseCanvas(type) : nullptr;
    }
    // Presses and releases at the centre of the object at `path`, which is relative to the popup's
    // root. A frame runs after each half, so the input code sees a press and then a release
    // instead of both at once.
    static void Tap(PopUpType type, const char* path) {
        GameObject* target = PopUp(type)->gameObject().Find(path);
        ASSERT_NE(target, nullptr) << path;
        Rect r = target->GetComponent<RectTransform>()->ScreenRect();
        Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        Input::InjectPointerDown(at);
        FrameLoop::Step(1.0 / 60);
        Input::InjectPointerUp(at);
        FrameLoop::Step(1.0 / 60);
    }
    // Yesterday's start with two dolls made its copy; today the doll list
    // cannot be read.
    void YesterdayTwoDollsTodayADamagedList() {
        DataRescue::ResetStatics();
        StoreNotice::ResetStatics();
        WallClock::Set(DateTime::FromParts(2026, 12, 1, 10));
        for (const char* name : {"Ada", "Bea"}) {
            auto doll = std::make_shared<UserCharacterState>();
            doll->name = name;
            // The index is the list's size before adding: on an empty list Ada gets 0 and Bea 1.
            doll->idx =
                static_cast<int>(UserCharacterLoader::Instance().GetUserCharacterStates().size());
            ASSERT_TRUE(UserCharacterLoader::Instance().AddUserCharState(doll));
        }
        // The copy has to be made before the list is overwritten below, since it is the only place
        // that still holds both dolls.
        DataRescue::AtStart();
        ASSERT_EQ(StoreBackup::List().size(), 1u) << "the start made the day's copy";
        // Only the text of the doll list is replaced, with something that is not valid JSON.
        ASSERT_TRUE(LocalLoader::Instance().SetStr(UserCharacterLoader::USER_CHARACTER_STATE_IDX,
                                                   "{broken"));
        WallClock::Set(DateTime::FromParts(2026, 12, 2, 10));
        Restart();
        // The start of the first day has already run in this process, so its state is cleared to
        // let the second day count as a new start.
        DataRescue::ResetStatics();
    }
};

TEST_F(DataRescueTest, AHealthyStartMakesTheDaysCopyAndOffersNothing) {
    WallClock::Set(DateTime::FromParts(2026, 12, 1, 10));
    // The test does not call AtStart itself. Opening the scene brings up the registered offer, and
    // that is expected to make the day's copy too.
    OpenScene();
    EXPECT_FALSE(PopUp(PopUpType::yes_or_no)->IsShown());
    auto copies = StoreBackup::List();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].day, "2026-12-01");
}

TEST_F(DataRescueTest, TheOfferRestoresOrStartsFreshAndOpensTheSceneAgain) {
    struct Case {
        const char* button;
        std::vector<std::string> dolls;
        const char* told;
    };
    // Both answers start from the same damage: yes brings back the two dolls of the day before, no
    // leaves an empty list.
    const Case cases[] = {
        {"ContentBg/YesBtn", {"Ada", "Bea"}, "Your data from 2026-12-01 is back."},
        {"ContentBg/NoBtn", {}, "A fresh start."},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each answer gets its own data folder, case0 and case1. In a shared one the first round's
        // copy would still lie there when the second builds its own history.
        fs::path dir = dataDir / ("case" + std::to_string(n++));
        Paths::SetDataDir(dir);
        // The database of the previous folder is closed here and the lists are read from the new
        // one.
        Restart();
        YesterdayTwoDollsTodayADamagedList();
        // A list that cannot be read loads as empty, so the dolls seen later can only come from
        // the copy.
        EXPECT_TRUE(DollNames().empty());

        OpenScene();
        auto* offer = static_cast<YesOrNoPopUpCanvas*>(PopUp(PopUpType::yes_or_no));
        ASSERT_TRUE(offer->IsShown());
        EXPECT_NE(offer->contentsText->text().find("2026-12-01"), std::string::npos)
            << offer->contentsText->text();
        EXPECT_FALSE(PopUp(PopUpType::notice)->IsShown()) << "the offer replaces the notice";

        Tap(PopUpType::yes_or_no, c.button);
        FrameLoop::StepSeconds(1); // the popup closes, then answers
        EXPECT_EQ(DollNames(), c.dolls);
        auto* notice = static_cast<NoticePopupCanvas*>(PopUp(PopUpType::notice));
        ASSERT_TRUE(notice->IsShown());
        // Only the beginning is compared, so the notice may say more after this sentence.
        EXPECT_EQ(notice->infoText->text().rfind(c.told, 0), 0u) << notice->infoText->text();
        // the files that were in use are kept aside, whichever the answer
        fs::path kept = StoreBackup::LastKeptAside();
        // The folder kept aside lies directly in this case's data folder, so it belongs to this
        // round and not to the one before.
        EXPECT_EQ(kept.parent_path(), dir);
        EXPECT_TRUE(fs::exists(kept / "wendle.db"));
        EXPECT_TRUE(fs::exists(kept / "wendle.key"));

        // Closing the notice is what opens the scene again, now on the data chosen above.
        Tap(PopUpType::notice, "ContentBg/CloseBtn");
        FrameLoop::StepSeconds(1);
        ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Here");
        // The reopened scene asks for an offer once more and must get none, or the player would go
        // round in circles.
        EXPECT_FALSE(PopUp(PopUpType::yes_or_no)->IsShown()) << "offered once";
        EXPECT_FALSE(PopUp(PopUpType::notice)->IsShown());
        EXPECT_TRUE(StoreBackup::StoreHealthy());
    }
}
