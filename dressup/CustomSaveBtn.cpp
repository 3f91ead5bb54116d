#include "dressup/CustomSaveBtn.h"

#include "ads/AdMgr.h"
#include "app/SceneNames.h"
#include "audio/SoundManager.h"
#include "character/Character.h"
#include "dressup/CustomCharacterMgr.h"
#include "dressup/CustomMgr.h"
#include "dressup/CustomSaveMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "ui/LanguageManager.h"
#include "ui/PopUpMgr.h"
#include "ui/StoreNotice.h"
#include "userdata/User.h"
#include "userdata/UserCharacterLoader.h"

#include <string>

void CustomSaveBtn::Start() {
    if (bound)
        return;
    bound = true;
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.AddListener([this] { OnClickedBtn(); });
}

void CustomSaveBtn::OnClickedBtn() {
    SoundManager::Instance()->PlaySFX("click");
    if (leaving)
        return; // the visit is already ending
    PopUpMgr* popups = PopUpMgr::Instance();
    if (!popups) {
        engine::Log::Error("[CustomSaveBtn] OnClickedBtn: the scene has no popups to ask with");
        return;
    }
    bool noAds = User::Instance() && User::Instance()->isNoAd();
    std::string title = LanguageManager::TranslateLanguage("popup_save_character_title");
    std::string body =
        noAds ? std::string() : LanguageManager::TranslateLanguage("popup_save_character_contents");
    asking = true;
    popups->ShowUpPopup(PopUpType::yes_or_no, title, body,
                        [this](CallbackResult result) { OnAnswered(result); });
}

void CustomSaveBtn::OnAnswered(CallbackResult result) {
    if (!asking || leaving)
        return;
    asking = false;
    leaving = true;
    CustomMgr* mgr = CustomMgr::Instance();
    if (mgr)
        mgr->LockEditing(true);
    // The cover stays while the doll is written and the studio loads.
    if (PopUpMgr* popups = PopUpMgr::Instance())
        popups->ShowUpPopup(PopUpType::scene_load, kSceneLoadSeconds, nullptr);
    if (result != CallbackResult::SUCCESS) {
        LoadStudio(); // nothing of this visit is kept
        return;
    }
    CustomCharacterMgr* chars = CustomCharacterMgr::Instance();
    if (!chars || !chars->character || !mgr || !mgr->saveMgr) {
        engine::Log::Error("[CustomSaveBtn] OnAnswered: the editor is incomplete; nothing saved");
        LoadStudio();
        return;
    }
    const UserCharacterState& edited = chars->character->userCharState;
    UserCharacterLoader& loader = UserCharacterLoader::Instance();
    std::shared_ptr<UserCharacterState> target;
    for (auto& stored : loader.GetUserCharacterStates())
        if (stored && stored->idx == edited.idx) {
            target = stored;
            break;
        }
    // What the stored doll was, to be put back if the save cannot be written.
    std::shared_ptr<UserCharacterState> before;
    if (target) {
        before = std::make_shared<UserCharacterState>(*target);
        target->SetUserCharacterState(edited);
    } else {
        // A new doll joins the end of the list when it is written.
        target = std::make_shared<UserCharacterState>();
        target->SetUserCharacterState(edited);
    }
    mgr->saveMgr->SaveCharacter(target, [this, target, before](CallbackResult saved) {
        OnSaved(saved, *target, before.get());
    });
}

void CustomSaveBtn::OnSaved(CallbackResult result, UserCharacterState& stored,
                            const UserCharacterState* before) {
    CustomMgr* mgr = CustomMgr::Instance();
    engine::WriteResult write =
        mgr && mgr->saveMgr ? mgr->saveMgr->lastWrite() : engine::WriteResult();
    if (result != CallbackResult::SUCCESS) {
        // Not saved: the stored doll is as it was, the edited one stays on
        // screen, and the player is told why and may try again.
        if (before)
            stored = *before;
        if (PopUpMgr* popups = PopUpMgr::Instance())
            popups->ClosePopUp(PopUpType::scene_load);
        StayInEditor();
        StoreNotice::Tell(write.status == engine::WriteStatus::saved
                              ? engine::WriteResult(engine::WriteStatus::failed)
                              : write);
        return;
    }
    int slot = stored.idx;
    if (CustomCharacterMgr* chars = CustomCharacterMgr::Instance(); chars && chars->character)
        chars->character->userCharState.idx = slot; // a later save finds the same record
    if (!write) {
        // Kept for this run only (the folder cannot be written, saving is
        // paused): the player reads that once, then the editor goes.
        engine::Ref<CustomSaveBtn> self(this);
        bool told = StoreNotice::Tell(write, [self, slot](CallbackResult) {
            if (CustomSaveBtn* btn = self.Get())
                btn->LeaveAfterSave(slot);
        });
        if (PopUpMgr* popups = PopUpMgr::Instance(); told && popups)
            popups->ClosePopUp(PopUpType::scene_load);
        return;
    }
    if (mgr && mgr->saveMgr && mgr->saveMgr->thumbnailFailed()) {
        // The player reads why the picture is old before the editor goes.
        StartCoroutine(LeaveAfterToast(slot));
        return;
    }
    LeaveAfterSave(slot);
}

void CustomSaveBtn::StayInEditor() {
    leaving = false;
    asking = false;
    if (CustomMgr* mgr = CustomMgr::Instance())
        mgr->LockEditing(false);
    if (CustomMgr* mgr = CustomMgr::Instance(); mgr && mgr->saveMgr)
        mgr->saveMgr->ActiveCamera(false);
}

engine::Routine CustomSaveBtn::LeaveAfterToast(int slot) {
    co_await engine::Seconds(kToastSeconds);
    LeaveAfterSave(slot);
}

void CustomSaveBtn::LeaveAfterSave(int slot) {
    User* user = User::Instance();
    if (user)
        user->curCharSlot = slot;
    AdMgr* ads = AdMgr::Instance();
    if ((user && user->isNoAd()) || !ads) {
        LoadStudio();
        return;
    }
    // The ad manager outlives the editor: its answer finds the button only
    // while the button lives.
    engine::Ref<CustomSaveBtn> self(this);
    ads->PlayAd(AdCategory::IS, AdType::save_custom, std::to_string(slot), [self](CallbackResult) {
        if (CustomSaveBtn* btn = self.Get())
            btn->LoadStudio();
    });
}

void CustomSaveBtn::LoadStudio() {
    if (engine::SceneManager::LoadScene(SceneNames::kStudio))
        return;
    // No studio to go to: the player stays in the editor; what was saved is
    // kept, and the visit goes on as a fresh one.
    engine::Log::Error("[CustomSaveBtn] LoadStudio: \"{}\" could not be loaded; the editor stays",
                       SceneNames::kStudio);
    StayInEditor();
}
