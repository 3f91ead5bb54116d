// The studio manager's commands for the screen's buttons and entries: the
// tabs, the panel's hide and show, the catalogue entries with the ad unlock,
// the doll list and the reset question.
#include "studio/StudioMgr.h"

#include "ads/AdMgr.h"
#include "ads/AdUnlockOffer.h"
#include "audio/SoundManager.h"
#include "catalog/StudioItemData.h"
#include "character/UserCharacterState.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "studio/StudioCanvas.h"
#include "studio/StudioScrollBaseItemPanel.h"
#include "studio/StudioScrollCharacterItemPanel.h"
#include "studio/StudioScrollMainPanel.h"
#include "ui/LanguageManager.h"
#include "ui/PopUpMgr.h"
#include "userdata/User.h"
#include "userdata/UserCharacterLoader.h"
#include "userdata/UserStudioLoader.h"

#include <algorithm>

namespace {

void Click() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySFX("click");
}

// Empty, or only spaces, tabs and line breaks: a name the player would read
// as empty.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// The doll, if it is still one of the saved dolls.
bool IsSaved(const UserCharacterState* doll) {
    for (auto& saved : UserCharacterLoader::Instance().GetUserCharacterStates())
        if (saved.get() == doll)
            return true;
    return false;
}

} // namespace

void StudioMgr::OpenTab(StudioMenuCategory category) {
    Click();
    if (studioCanvas && studioCanvas->studioScrollMainPanel)
        studioCanvas->studioScrollMainPanel->ActiveMainCategory(category);
}

void StudioMgr::HidePanel(bool hide) {
    if (studioCanvas)
        studioCanvas->OnClickedHideBtn(hide);
}

void StudioMgr::TapEntry(StudioScrollBaseItemPanel& entry) {
    Click();
    const StudioItemData* item = entry.studioItemData;
    if (!item)
        return;
    if (entry.itemOwn) {
        PlaceItem(*item);
        return;
    }
    if (item->currency != Currency::ad)
        return;
    // The catalogue outlives the scene, so the item may be held across the
    // popup and the ad; the entry and the studio are reached through
    // handles, since the studio may have been left by the time the ad
    // answers.
    engine::Ref<StudioScrollBaseItemPanel> shown(&entry);
    engine::Ref<StudioMgr> self(this);
    OfferAdUnlock({.who = "StudioMgr",
                   .itemKey = item->key,
                   .picture = item->sprite,
                   .tint = engine::Color::White(),
                   .adType = AdType::add_stuio_item,
                   .store = [item] { UserStudioLoader::Instance().AddStudioItem(item->key); },
                   .onUnlocked =
                       [item, shown, self] {
                           StudioScrollBaseItemPanel* unlocked = shown.Get();
                           StudioMgr* studio = self.Get();
                           if (!unlocked || !studio)
                               return; // unlocked and stored; the studio is gone
                           unlocked->UpdatePanel();
                           unlocked->Celebrate([] {
                               AdMgr* playing = AdMgr::Instance();
                               return playing && playing->IsBusy();
                           });
                           studio->PlaceItem(*item);
                       }});
}

void StudioMgr::TapDoll(StudioScrollCharacterItemPanel& entry) {
    Click();
    if (entry.userCharacterState && entry.studioItemData)
        PlaceCharacter(*entry.studioItemData, *entry.userCharacterState);
}

void StudioMgr::OpenEditor(int slot) {
    if (User* user = User::Instance())
        user->curCharSlot = slot;
    else
        engine::Log::Error("[StudioMgr] OpenEditor: there is no User to carry slot {}", slot);
    Click();
    engine::SceneManager::LoadScene("custom");
}

void StudioMgr::EditDoll(const UserCharacterState& doll) {
    OpenEditor(doll.idx);
}

void StudioMgr::NewDoll() {
    OpenEditor(UserCharacterLoader::Instance().NewDollSlot());
}

void StudioMgr::AskToRenameDoll(std::shared_ptr<UserCharacterState> doll) {
    Click();
    PopUpMgr* popups = PopUpMgr::Instance();
    if (!popups || !doll)
        return;
    engine::Ref<StudioMgr> self(this);
    popups->ShowUpPopup(PopUpType::input_field, StudioScrollCharacterItemPanel::kRenameTitle,
                        doll->name, [doll, self](CallbackResult, const std::string& text) {
                            // An empty answer (or only spaces) keeps the name.
                            if (IsBlank(text) || text == doll->name || !IsSaved(doll.get()))
                                return;
                            if (StudioMgr* studio = self.Get())
                                studio->RenameDoll(*doll, text);
                        });
}

void StudioMgr::AskToDeleteDoll(std::shared_ptr<UserCharacterState> doll) {
    Click();
    PopUpMgr* popups = PopUpMgr::Instance();
    if (!popups || !doll)
        return;
    engine::Ref<StudioMgr> self(this);
    popups->ShowUpPopup(PopUpType::yes_or_no,
                        LanguageManager::TranslateLanguage("message_ask_remove_char"),
                        [doll, self](CallbackResult result) {
                            if (result != CallbackResult::SUCCESS || !IsSaved(doll.get()))
                                return;
                            if (StudioMgr* studio = self.Get())
                                studio->DeleteDoll(*doll);
                        });
}

void StudioMgr::AskToReset() {
    Click();
    PopUpMgr* popups = PopUpMgr::Instance();
    if (!popups) {
        engine::Log::Error("[StudioMgr] AskToReset: the scene has no popups to ask with");
        return;
    }
    engine::Ref<StudioMgr> self(this);
    popups->ShowUpPopup(PopUpType::yes_or_no,
                        LanguageManager::TranslateLanguage("popup_reset_studio_object"),
                        [self](CallbackResult result) {
                            Click();
                            if (result != CallbackResult::SUCCESS)
                                return;
                            // The command plays "delete_item", clears and
                            // stores the composition and the stage, and keeps
                            // the reset undoable.
                            if (StudioMgr* studio = self.Get())
                                studio->ResetComposition();
                        });
}
