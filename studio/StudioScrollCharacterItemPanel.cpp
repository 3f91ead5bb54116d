#include "studio/StudioScrollCharacterItemPanel.h"

#include "audio/SoundManager.h"
#include "catalog/StudioItemData.h"
#include "character/UserCharacterState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "studio/StudioCanvas.h"
#include "studio/StudioMgr.h"
#include "ui/LanguageManager.h"
#include "ui/PopUpMgr.h"
#include "userdata/UserCharacterLoader.h"

#include <algorithm>
#include <string>

namespace {

void Bind(engine::Button* button, std::function<void()> action) {
    if (!button)
        return;
    // A copy of the template carries the template's listeners: start clean.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
}

// Only spaces, tabs and line breaks: a name the player would read as empty.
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

StudioScrollCharacterItemPanel::StudioScrollCharacterItemPanel() {
    NewItemRecord();
}

StudioScrollCharacterItemPanel::StudioScrollCharacterItemPanel(
    const StudioScrollCharacterItemPanel& other)
    : StudioScrollBaseItemPanel(other), nameText(other.nameText), editBtn(other.editBtn),
      setNameBtn(other.setNameBtn), removeBtn(other.removeBtn) {
    // Every entry holds its own record, never the template's.
    NewItemRecord();
}

void StudioScrollCharacterItemPanel::NewItemRecord() {
    characterItemData = std::make_shared<StudioItemData>();
    characterItemData->type = StudioObjectType::character;
    characterItemData->menuCategory = StudioMenuCategory::character;
    studioItemData = characterItemData.get();
}

void StudioScrollCharacterItemPanel::InitPanel() {
    StudioScrollBaseItemPanel::InitPanel();
    Bind(editBtn.Get(), [this] { OnClickedEdit(); });
    Bind(setNameBtn.Get(), [this] { OnClickedSetNameBtn(); });
    Bind(removeBtn.Get(), [this] { OnClickedRemove(); });
}

void StudioScrollCharacterItemPanel::UpdatePanel() {
    NewItemRecord();
}

std::string StudioScrollCharacterItemPanel::DisplayName(const UserCharacterState& _doll) {
    // Shown as typed: a name is never read as markup or a format.
    if (!_doll.name.empty())
        return _doll.name;
    return "Character #" + std::to_string(_doll.idx);
}

void StudioScrollCharacterItemPanel::SetUserCharacterState(
    std::shared_ptr<UserCharacterState> _doll) {
    userCharacterState = std::move(_doll);
    if (!userCharacterState)
        return;
    const UserCharacterState& doll = *userCharacterState;
    characterItemData->picture = doll.charSprite;
    gameObject().name = "Doll_" + std::to_string(doll.idx);
    if (thumImg) {
        // A doll whose picture is not made yet shows a soft silhouette.
        if (doll.charSprite)
            thumImg->SetSprite(doll.charSprite);
        else
            thumImg->SetSprite(kNoPictureSprite);
        thumImg->SetColor(doll.charSprite ? engine::Color::White() : engine::Color(1, 1, 1, 0.5f));
    }
    if (nameText)
        nameText->SetText(DisplayName(doll));
}

void StudioScrollCharacterItemPanel::ReleaseDoll() {
    userCharacterState.reset();
    characterItemData->picture.reset();
    gameObject().name = "FreeDollEntry";
    ActivePanel(false);
}

void StudioScrollCharacterItemPanel::OnClickedBtn() {
    SoundManager::Instance()->PlaySFX("click");
    StudioMgr* mgr = StudioMgr::Instance();
    if (!mgr || !userCharacterState)
        return;
    mgr->PlaceCharacter(*studioItemData, *userCharacterState);
}

void StudioScrollCharacterItemPanel::OnClickedEdit() {
    if (userCharacterState)
        OpenEditor(userCharacterState->idx);
}

void StudioScrollCharacterItemPanel::OnClickedRemove() {
    SoundManager::Instance()->PlaySFX("click");
    PopUpMgr* popups = PopUpMgr::Instance();
    if (!popups || !userCharacterState)
        return;
    // The answer acts on the doll asked about, even if this entry has been
    // dealt another doll meanwhile.
    std::shared_ptr<UserCharacterState> doll = userCharacterState;
    popups->ShowUpPopup(PopUpType::yes_or_no,
                        LanguageManager::TranslateLanguage("message_ask_remove_char"),
                        [doll](CallbackResult result) {
                            if (result != CallbackResult::SUCCESS || !IsSaved(doll.get()))
                                return;
                            if (StudioMgr* mgr = StudioMgr::Instance())
                                mgr->DeleteDoll(*doll);
                        });
}

void StudioScrollCharacterItemPanel::OnClickedSetNameBtn() {
    SoundManager::Instance()->PlaySFX("click");
    PopUpMgr* popups = PopUpMgr::Instance();
    if (!popups || !userCharacterState)
        return;
    std::shared_ptr<UserCharacterState> doll = userCharacterState;
    popups->ShowUpPopup(PopUpType::input_field, kRenameTitle, doll->name,
                        [doll](CallbackResult, const std::string& text) {
                            // An empty answer (or only spaces) keeps the name.
                            if (text.empty() || IsBlank(text) || text == doll->name ||
                                !IsSaved(doll.get()))
                                return;
                            if (StudioMgr* mgr = StudioMgr::Instance())
                                mgr->RenameDoll(*doll, text);
                        });
}

void StudioScrollCharacterItemPanel::RemapReferences(const engine::CloneMap& map) {
    StudioScrollBaseItemPanel::RemapReferences(map);
    nameText = map.Map(nameText);
    editBtn = map.Map(editBtn);
    setNameBtn = map.Map(setNameBtn);
    removeBtn = map.Map(removeBtn);
}
