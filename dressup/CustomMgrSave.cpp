// The editor's way out: the save question, the write of the doll into its
// slot, and the trip to the studio.
#include "ads/AdMgr.h"
#include "app/SceneNames.h"
#include "character/Character.h"
#include "dressup/CustomCharacterMgr.h"
#include "dressup/CustomMgr.h"
#include "dressup/CustomSaveMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "ui/LanguageManager.h"
#include "ui/PopUpMgr.h"
#include "ui/StoreNotice.h"
#include "userdata/User.h"
#include "userdata/UserCharacterLoader.h"

#include <string>

void CustomMgr::AskToSave() {
    if (leaving || editingLocked)
        return; // the visit is already ending
    PopUpMgr* popups = PopUpMgr::Instance();
    if (!popups) {
        engine::Log::Error("[CustomMgr] AskToSave: the scene has no popups to ask with");
        return;
    }
    bool noAds = User::Instance() && User::Instance()->isNoAd();
    std::string title = LanguageManager::TranslateLanguage("popup_save_character_title");
    std::string body =
        noAds ? std::string() : LanguageManager::TranslateLanguage("popup_save_character_contents");
    asking = true;
    engine::Ref<CustomMgr> self(this);
    popups->ShowUpPopup(PopUpType::yes_or_no, title, body, [self](CallbackResult result) {
        if (CustomMgr* mgr = self.Get())
            mgr->OnSaveAnswered(result);
    });
}

void CustomMgr::OnSaveAnswered(CallbackResult result) {
    if (!asking || leaving)
        return;
    asking = false;
    leaving = true;
    LockEditing(true);
    // The cover stays while the doll is written and the studio loads.
    if (PopUpMgr* popups = PopUpMgr::Instance())
        popups->ShowUpPopup(PopUpType::scene_load, kSceneLoadSeconds, nullptr);
    if (result != CallbackResult::SUCCESS) {
        LoadStudio(); // nothing of this visit is kept
        return;
    }
    CustomCharacterMgr* chars = CustomCharacterMgr::Instance();
    if (!chars || !chars->character || !saveMgr) {
        engine::Log::Error("[CustomMgr] OnSaveAnswered: the editor is incomplete; nothing saved");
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
    engine::Ref<CustomMgr> self(this);
    saveMgr->SaveCharacter(target, [self, target, before](CallbackResult saved) {
        if (CustomMgr* mgr = self.Get())
            mgr->OnSaved(saved, *target, before.get());
    });
}

void CustomMgr::OnSaved(CallbackResult result, UserCharacterState& stored,
                        const UserCharacterState* before) {
    engine::WriteResult write = saveMgr ? saveMgr->lastWrite() : engine::WriteResult();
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
    if (UserCharacterState* edited = EditedState())
        edited->idx = slot; // a later save finds the same record
    if (!write) {
        // Kept for this run only (the folder cannot be written, saving is
        // paused): the player reads that once, then the editor goes.
        engine::Ref<CustomMgr> self(this);
        bool told = StoreNotice::Tell(write, [self, slot](CallbackResult) {
            if (CustomMgr* mgr = self.Get())
                mgr->LeaveAfterSave(slot);
        });
        if (PopUpMgr* popups = PopUpMgr::Instance(); told && popups)
            popups->ClosePopUp(PopUpType::scene_load);
        return;
    }
    if (saveMgr && saveMgr->thumbnailFailed()) {
        // The player reads why the picture is old before the editor goes.
        StartCoroutine(LeaveAfterToast(slot));
        return;
    }
    LeaveAfterSave(slot);
}

void CustomMgr::StayInEditor() {
    leaving = false;
    asking = false;
    LockEditing(false);
    if (saveMgr)
        saveMgr->ActiveCamera(false);
}

engine::Routine CustomMgr::LeaveAfterToast(int slot) {
    co_await engine::Seconds(kToastSeconds);
    LeaveAfterSave(slot);
}

void CustomMgr::LeaveAfterSave(int slot) {
    User* user = User::Instance();
    if (user)
        user->curCharSlot = slot;
    AdMgr* ads = AdMgr::Instance();
    if ((user && user->isNoAd()) || !ads) {
        LoadStudio();
        return;
    }
    // The ad manager outlives the editor: its answer finds the editor only
    // while the editor lives.
    engine::Ref<CustomMgr> self(this);
    ads->PlayAd(AdCategory::IS, AdType::save_custom, std::to_string(slot), [self](CallbackResult) {
        if (CustomMgr* mgr = self.Get())
            mgr->LoadStudio();
    });
}

void CustomMgr::LoadStudio() {
    if (engine::SceneManager::LoadScene(SceneNames::kStudio))
        return;
    // No studio to go to: the player stays in the editor; what was saved is
    // kept, and the visit goes on as a fresh one.
    engine::Log::Error("[CustomMgr] LoadStudio: \"{}\" could not be loaded; the editor stays",
                       SceneNames::kStudio);
    StayInEditor();
}
