#pragma once

#include "StudioSceneFixture.h"
#include "ads/AdMgr.h"
#include "ads/AdPopups.h"
#include "ads/WatchAdForItemPopUpCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/ads/FakeAdNetwork.h"
#include "platform/attribution/FakeAttributionClient.h"
#include "studio/StudioCharacterScrollPanel.h"
#include "studio/StudioEnterCanvas.h"
#include "studio/StudioMainCategoryBtn.h"
#include "studio/StudioScrollAddCharacterPanel.h"
#include "studio/StudioScrollBaseItemPanel.h"
#include "studio/StudioScrollBasePanel.h"
#include "studio/StudioScrollCharacterItemPanel.h"
#include "studio/StudioScrollMainPanel.h"
#include "ui/InputFieldPopupCanvas.h"
#include "ui/YesOrNoPopUpCanvas.h"

#include <map>
#include <nlohmann/json.hpp>

// The real studio screen over the stage, opened as the title opens it, with
// the ad manager and the per-run User on a kept-alive application object and
// the scripted ad network. "Custom" is a stand-in scene that only notes that
// the editor was opened. Taps go through the input queue at the centres of
// the tapped objects.
class StudioPanelsTest : public StudioSceneTest {
protected:
    void SetUp() override {
        StudioSceneTest::SetUp();
        Reread(); // the loaders of an earlier case forget what they held
        auto n = std::make_unique<platform::FakeAdNetwork>();
        net = n.get();
        platform::AdNetwork::SetInstance(std::move(n));
        platform::AttributionClient::SetInstance(
            std::make_unique<platform::FakeAttributionClient>());
        engine::SceneManager::RegisterScene("Custom", 4, [](engine::Scene&) {});
    }
    void TearDown() override {
        StudioSceneTest::TearDown();
        AdPopups::SetInstance(nullptr);
        platform::AttributionClient::SetInstance(nullptr);
        platform::AdNetwork::SetInstance(nullptr);
    }

    // The application object of the boot scene with a rewarded ad loaded,
    // then the studio.
    void OpenWithAds() {
        engine::GameObject* app = engine::GameObject::Create("App");
        engine::SceneManager::DontDestroyOnLoad(app);
        user = app->AddComponent<User>();
        ads = app->AddComponent<AdMgr>();
        engine::FrameLoop::StepFrames(1);
        net->Initialized();
        net->Loaded(platform::AdFormat::Rewarded);
        net->Loaded(platform::AdFormat::Interstitial);
        Open();
        user = User::Instance();
    }

    StudioCanvas& screen() { return *mgr->studioCanvas; }
    StudioScrollMainPanel& panel() { return *screen().studioScrollMainPanel; }
    StudioScrollBasePanel& Page(StudioMenuCategory c) {
        for (auto& page : panel().studioScrollBasePanels)
            if (page && page->menuCategory == c)
                return *page;
        ADD_FAILURE() << "no page for " << EnumName(c);
        return *panel().studioScrollBasePanels.front();
    }
    StudioCharacterScrollPanel& DollPage() {
        return *dynamic_cast<StudioCharacterScrollPanel*>(&Page(StudioMenuCategory::character));
    }
    // The entry of a catalogue item on its page.
    StudioScrollBaseItemPanel* Entry(const std::string& key) {
        for (auto& page : panel().studioScrollBasePanels)
            for (auto& entry : page->studioScrollBaseItemPanels)
                if (entry && entry->studioItemData && entry->studioItemData->key == key)
                    return entry.Get();
        return nullptr;
    }
    // The shown doll entries, in list order (names as shown).
    std::vector<std::string> DollNames() {
        std::vector<std::string> names;
        for (auto* entry : engine::FindObject("StudioCanvas/ItemPanel/Page_character/View/List")
                               ->GetComponentsInChildren<StudioScrollCharacterItemPanel>())
            names.push_back(entry->nameText->text());
        return names;
    }
    StudioScrollCharacterItemPanel* DollEntry(int idx) {
        engine::GameObject* entry = engine::FindObject(
            "StudioCanvas/ItemPanel/Page_character/View/List/Doll_" + std::to_string(idx));
        return entry ? entry->GetComponent<StudioScrollCharacterItemPanel>() : nullptr;
    }

    static void Tap(engine::GameObject* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->activeInHierarchy()) << target->Path() << " is hidden";
        engine::Rect r = target->GetComponent<engine::RectTransform>()->ScreenRect();
        engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        Press(at);
        Release(at);
    }
    static void Tap(const std::string& path) {
        engine::GameObject* target = engine::FindObject(path);
        ASSERT_NE(target, nullptr) << path;
        Tap(target);
    }
    static void TapTab(StudioMenuCategory c) {
        Tap("StudioCanvas/ItemPanel/Tabs/Tab_" + std::string(EnumName(c)));
    }
    void TapEntry(const std::string& key) {
        StudioScrollBaseItemPanel* entry = Entry(key);
        ASSERT_NE(entry, nullptr) << key;
        Tap(&entry->gameObject());
    }

    PopUpBaseCanvas* PopUp(PopUpType type) {
        return PopUpMgr::Instance() ? PopUpMgr::Instance()->GetPopUpBaseCanvas(type) : nullptr;
    }
    bool IsUp(PopUpType type) {
        PopUpBaseCanvas* p = PopUp(type);
        return p && p->IsShown();
    }
    // Answers the shown yes/no question once it has popped in.
    void AnswerYesNo(bool yes) {
        auto* question = dynamic_cast<YesOrNoPopUpCanvas*>(PopUp(PopUpType::yes_or_no));
        ASSERT_NE(question, nullptr);
        ASSERT_TRUE(question->IsShown());
        engine::FrameLoop::StepFrames(20);
        Tap(&(yes ? question->yesBtn : question->noBtn)->gameObject());
    }
    // Types into the rename popup's entry (as committed text) and taps OK.
    void Rename(const std::string& typed, bool clearFirst = true) {
        auto* popup = dynamic_cast<InputFieldPopupCanvas*>(PopUp(PopUpType::input_field));
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->IsShown());
        engine::FrameLoop::StepFrames(20);
        Tap(&popup->inputField->gameObject());
        if (clearFirst)
            popup->inputField->SetText("");
        if (!typed.empty()) {
            engine::Input::InjectText(typed);
            Frame();
        }
        Tap(&popup->okBtn->gameObject());
    }

    // The watch-ad offer, while it is up.
    WatchAdForItemPopUpCanvas* Offer() {
        auto* offer = dynamic_cast<WatchAdForItemPopUpCanvas*>(PopUp(PopUpType::watch_ad_for_item));
        return offer && offer->IsShown() ? offer : nullptr;
    }
    void AnswerOffer(bool yes) {
        WatchAdForItemPopUpCanvas* offer = Offer();
        ASSERT_NE(offer, nullptr);
        engine::FrameLoop::StepFrames(20);
        Tap(&(yes ? offer->yesBtn : offer->noBtn)->gameObject());
    }

    // How many records of a kind the composition holds.
    static size_t Count(StudioObjectType type) {
        return UserStudioLoader::Instance().GetStudioObjectDatas(type).size();
    }
    static std::string BackgroundKey() {
        UserStudioObjectData* bg = UserStudioLoader::Instance().GetUserStudioObjectBgData();
        return bg ? bg->key : std::string();
    }

    // Saved dolls named as given (slots in order).
    static std::string Dolls(const std::vector<std::string>& names) {
        std::string text = "[";
        for (size_t i = 0; i < names.size(); ++i) {
            nlohmann::json doll = {{"idx", i},
                                   {"name", names[i]},
                                   {"userCharacterCustomItemStates", nlohmann::json::array()}};
            text += (i ? "," : "") + doll.dump();
        }
        return text + "]";
    }

    platform::FakeAdNetwork* net = nullptr;
    User* user = nullptr;
    AdMgr* ads = nullptr;
};
