/*
 * Drives the dress-up editor end to end for the tests that derive from it. SetUp rebuilds stored
 * data, catalogue, clock, language and fake services. A test then saves any dolls it needs, opens
 * the editor on a slot, and acts through helpers that turn menu, item and button names into screen
 * positions and queued presses. Results are read from the live scene objects or from the stored
 * string. Dolls must be saved before the editor opens, and the scene accessors work only once it
 * is open.
 */
#pragma once

#include "ads/AdMgr.h"
#include "ads/AdPopups.h"
#include "ads/WatchAdForItemPopUpCanvas.h"
#include "audio/SoundManager.h"
#include "catalog/ColorLoader.h"
#include "catalog/CustomLoader.h"
#include "catalog/LocalLoader.h"
#include "character/Character.h"
#include "dressup/AnaloguePaletteBtn.h"
#include "dressup/ColorAnalogueSettingMgr.h"
#include "dressup/ColorSelectBtn.h"
#include "dressup/CustomCanvas.h"
#include "dressup/CustomCharacterMgr.h"
#include "dressup/CustomColorAnalogueSettingPopupCanvas.h"
#include "dressup/CustomColorSelectPalettePanel.h"
#include "dressup/CustomMgr.h"
#include "dressup/CustomPartsMenuBtn.h"
#include "dressup/CustomPartsSelectBtn.h"
#include "dressup/CustomSaveBtn.h"
#include "dressup/CustomSaveMgr.h"
#include "dressup/CustomScene.h"
#include "dressup/CustomScrollItemPanel.h"
#include "dressup/RGBProgress.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "platform/ads/FakeAdNetwork.h"
#include "platform/attribution/FakeAttributionClient.h"
#include "platform/clipboard/FakeClipboard.h"
#include "support/GameTest.h"
#include "ui/HoverUIMgr.h"
#include "ui/LanguageManager.h"
#include "ui/PopUpBaseCanvas.h"
#include "ui/PopUpMgr.h"
#include "ui/TextDataContainer.h"
#include "ui/YesOrNoPopUpCanvas.h"
#include "userdata/User.h"
#include "userdata/UserCharacterLoader.h"
#include "userdata/UserCustomLoader.h"

#include <filesystem>
#include <string>
#include <vector>

// The real "Custom" scene, loaded by name as the game loads it, on the
// 621×1104 headless picture, with the shipped catalogue and art, English
// texts, the ad manager on a kept-alive application object and the scripted
// ad network. Taps go through the input queue at the objects' centres.
class CustomSceneTest : public testing_support::HeadlessUiTest {
protected:
    void SetUp() override {
        HeadlessUiTest::SetUp();
        engine::RenderSystem::Invalidate();
        LocalLoader::Instance().Reload();
        // The list lives in a singleton, so dolls from an earlier test would still be in it.
        // SaveDoll numbers slots by its size, and leftovers would shift every slot a test names.
        UserCharacterLoader::Instance().GetUserCharacterStates().clear();
        UserCharacterLoader::Instance().LoadCharState();
        UserCustomLoader::Instance().LoadUserCustomItemState();
        CustomLoader::Instance().Load();
        ColorLoader::Instance().Load();
        // A fixed clock gives time-dependent code the same answer on every run.
        engine::WallClock::Set(engine::DateTime::FromParts(2026, 5, 1, 12, 0, 0));
        LanguageManager::SetLanguageOverride(LanguageType::english);
        SoundManager::Create({});
        auto n = std::make_unique<platform::FakeAdNetwork>();
        // The raw pointer is taken before the move, since n is empty afterwards. The fixture only
        // borrows the network, so net must not be used once TearDown has cleared the instance.
        net = n.get();
        platform::AdNetwork::SetInstance(std::move(n));
        platform::AttributionClient::SetInstance(
            std::make_unique<platform::FakeAttributionClient>());
        engine::SceneManager::RegisterScene("Custom", 4, BuildCustomScene);
    }
    void TearDown() override {
        // The world goes first, while the ad and attribution services its components may call are
        // still installed. The teardown then runs roughly opposite to SetUp, with the base class
        // last.
        engine::FrameLoop::ResetWorld();
        AdPopups::SetInstance(nullptr);
        platform::AttributionClient::SetInstance(nullptr);
        platform::AdNetwork::SetInstance(nullptr);
        HeadlessUiTest::TearDown();
    }

    // The application object of the boot scene: the per-run User and the
    // ad manager, kept across scene loads, with a rewarded ad and an
    // interstitial loaded.
    void StartApp(int slot, bool noAds = false) {
        // Must run before the scene loads, because the editor takes its slot from User. The no-ads
        // flag is set before AdMgr exists, so it holds from that component's first frame. One
        // frame then passes before the fake network reports itself ready and delivers the two ads
        // by hand.
        engine::GameObject* app = engine::GameObject::Create("App");
        engine::SceneManager::DontDestroyOnLoad(app);
        user = app->AddComponent<User>();
        user->curCharSlot = slot;
        if (noAds)
            user->isNoAd(true);
        ads = app->AddComponent<AdMgr>();
        engine::FrameLoop::StepFrames(1);
        net->Initialized();
        net->Loaded(platform::AdFormat::Rewarded);
        net->Loaded(platform::AdFormat::Interstitial);
    }

    // Opens the editor on a slot the way the studio does.
    void OpenEditor(int slot, bool noAds = false) {
        StartApp(slot, noAds);
        // A failed ASSERT leaves only this helper, not the calling test. The pointer in mgr
        // belongs to this load of the scene, so a test that loads it again must fetch the instance
        // anew.
        ASSERT_TRUE(engine::SceneManager::LoadScene("Custom"));
        engine::FrameLoop::StepFrames(3);
        mgr = CustomMgr::Instance();
        ASSERT_NE(mgr, nullptr);
        ASSERT_NE(CustomCharacterMgr::Instance(), nullptr);
    }

    // A saved doll in the next slot, wearing the given items.
    static void SaveDoll(std::vector<std::pair<CustomPartsType, std::string>> items,
                         std::vector<std::pair<CustomPartsType, engine::Color>> colours = {}) {
        auto state = std::make_shared<UserCharacterState>();
        // The index is the current count: the first call saves slot 0 and the second slot 1. After
        // one call, opening slot 1 therefore starts a new doll.
        state->idx =
            static_cast<int>(UserCharacterLoader::Instance().GetUserCharacterStates().size());
        for (auto& [type, key] : items) {
            const CustomItemData* item = CustomLoader::Instance().GetCustomItemData(type, key);
            // An unknown key fails the test but is skipped, so the null item is never
            // dereferenced.
            EXPECT_NE(item, nullptr) << key;
            if (item)
                UserCharacterState::WearItem(*state, *item);
        }
        for (auto& [type, colour] : colours)
            UserCharacterState::ChangeColor(*state, type, colour);
        UserCharacterLoader::Instance().AddUserCharState(state);
    }

    Character& doll() { return *CustomCharacterMgr::Instance()->character; }
    // The editor's working state, a separate object from the stored doll of the same slot.
    UserCharacterState& edited() { return doll().userCharState; }
    CustomCanvas& screen() { return *mgr->customCanvas; }
    CustomScrollItemPanel& grid() { return *screen().scrolItemPanel; }
    engine::RecyclingListView& list() { return *grid().recycleScrollRect; }

    // Returns a copy, so a test can keep it and compare after further taps.
    std::vector<std::string> Worn(CustomPartsType type) {
        return edited().GetUserCustomCharacterState(type).keys;
    }
    static const CustomItemData* Item(CustomPartsType type, const std::string& key) {
        return CustomLoader::Instance().GetCustomItemData(type, key);
    }

    // A press and release at a picture pixel, a frame each.
    static void TapAt(engine::Vector2 screenPx) {
        // Press and release fall in separate frames, so the UI handles them as two events.
        engine::Input::InjectPointerDown(screenPx);
        engine::FrameLoop::Step(1.0 / 60);
        engine::Input::InjectPointerUp(screenPx);
        engine::FrameLoop::Step(1.0 / 60);
    }
    static void Tap(engine::GameObject* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->activeInHierarchy()) << target->Path() << " is hidden";
        // The rectangle is read at the moment of the tap, so anything still scrolling or animating
        // has to settle first.
        engine::Rect r = target->GetComponent<engine::RectTransform>()->ScreenRect();
        TapAt({r.x + r.width / 2, r.y + r.height / 2});
    }
    static void Tap(const char* path) {
        engine::GameObject* target = engine::FindObject(path);
        ASSERT_NE(target, nullptr) << path;
        Tap(target);
    }
    void TapMenu(CustomMenuCategory menu) {
        // the row scrolls sideways: bring the button into view first
        engine::GameObject* view = engine::FindObject("CustomCanvas/MenuRow/MenuView");
        ASSERT_NE(view, nullptr);
        auto* row = view->GetComponent<engine::ScrollRect>();
        // Maps the first menu to 0 and the last to 1; with five menus, the third would give 2 / 4
        // = 0.5. The cast keeps the division from truncating to 0. The following frame applies the
        // scroll before Tap measures the button.
        row->SetNormalizedPosition(
            {static_cast<float>(menu) / (kCustomMenuCategoryCount - 1), 0.5f});
        engine::FrameLoop::StepFrames(1);
        Tap(("CustomCanvas/MenuRow/MenuView/Content/MenuBtn_" + std::string(EnumName(menu)))
                .c_str());
    }
    // The live cell of an item of the open menu, scrolled into view first.
    CustomPartsSelectBtn* Cell(const std::string& key) {
        // Searches only the open menu, so the right TapMenu must come first. A key that is not
        // listed yields null.
        for (int i = 0; i < grid().GetItemCount(); ++i) {
            if (grid().list[i]->key != key)
                continue;
            // Cells are recycled, so one exists only for items near the view. Two frames let the
            // list fill it, and the pointer returned is good only until the list scrolls or
            // changes menu.
            list().ScrollToIndex(i);
            engine::FrameLoop::StepFrames(2);
            engine::GameObject* cell = list().CellForIndex(i);
            return cell ? cell->GetComponent<CustomPartsSelectBtn>() : nullptr;
        }
        return nullptr;
    }
    void TapItem(const std::string& key) {
        CustomPartsSelectBtn* cell = Cell(key);
        ASSERT_NE(cell, nullptr) << key << " is not in the open menu";
        Tap(&cell->gameObject());
    }
    PopUpBaseCanvas* PopUp(PopUpType type) {
        return PopUpMgr::Instance() ? PopUpMgr::Instance()->GetPopUpBaseCanvas(type) : nullptr;
    }
    // Answers the save question.
    void AnswerSave(bool yes) {
        Tap("CustomCanvas/SaveBtn");
        PopUpBaseCanvas* question = PopUp(PopUpType::yes_or_no);
        ASSERT_NE(question, nullptr);
        ASSERT_TRUE(question->IsShown());
        // Tapping while the panel is still growing would aim at a button centre that is not yet
        // final.
        engine::FrameLoop::StepFrames(20); // the panel has popped in
        auto* yesNo = dynamic_cast<YesOrNoPopUpCanvas*>(question);
        ASSERT_NE(yesNo, nullptr);
        engine::Button* btn = yes ? yesNo->yesBtn.Get() : yesNo->noBtn.Get();
        ASSERT_NE(btn, nullptr);
        Tap(&btn->gameObject());
    }
    // The raw saved string, so comparing it before and after shows whether an action wrote to
    // storage.
    static std::string Stored() {
        return LocalLoader::Instance().GetStr(UserCharacterLoader::USER_CHARACTER_STATE_IDX);
    }
    static void Shot(const std::string& name) {
        // Requests a fresh drawing, and two frames pass before the picture is read. The world
        // advances too, so running animations move on by those frames.
        engine::RenderSystem::Invalidate();
        engine::FrameLoop::StepFrames(2);
        std::filesystem::path dir = std::filesystem::path(WENDLE_BINARY_DIR) / "dressup-shots";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(engine::SaveScreenshot(dir / (name + ".png")));
    }

    // None of these is owned here: the ad network holds net, the kept-alive application object
    // holds user and ads, and the loaded scene holds mgr. They stay null until SetUp, StartApp and
    // OpenEditor fill them.
    platform::FakeAdNetwork* net = nullptr;
    User* user = nullptr;
    AdMgr* ads = nullptr;
    CustomMgr* mgr = nullptr;
};

// The editor with a clipboard the test reads and fills.
class CustomClipboardTest : public CustomSceneTest {
protected:
    void SetUp() override {
        CustomSceneTest::SetUp();
        // Installed in SetUp, hence before any test opens the editor. The clipboard pointer is
        // borrowed and ends when TearDown clears the instance.
        auto fake = std::make_unique<platform::FakeClipboard>();
        clipboard = fake.get();
        platform::Clipboard::SetInstance(std::move(fake));
    }
    void TearDown() override {
        platform::Clipboard::SetInstance(nullptr);
        CustomSceneTest::TearDown();
    }
    platform::FakeClipboard* clipboard = nullptr;
};
