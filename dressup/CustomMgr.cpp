#include "dressup/CustomMgr.h"

#include "ads/AdMgr.h"
#include "ads/AdUnlockOffer.h"
#include "audio/SoundManager.h"
#include "catalog/CustomLoader.h"
#include "catalog/CustomRecords.h"
#include "character/Character.h"
#include "dressup/ColorAnalogueSettingMgr.h"
#include "dressup/CustomCanvas.h"
#include "dressup/CustomCharacterMgr.h"
#include "dressup/CustomSaveMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/ui/EventSystem.h"
#include "userdata/User.h"
#include "userdata/UserCustomLoader.h"

void CustomMgr::Awake() {
    // The newest editor is the one the rest of the game talks to.
    instance = this;
}

void CustomMgr::Start() {
    InitMgr();
}

void CustomMgr::OnDestroy() {
    if (backListener != 0)
        engine::EventSystem::RemoveBackListener(backListener);
    backListener = 0;
    if (keyListener != 0)
        engine::EventSystem::RemoveKeyListener(keyListener);
    keyListener = 0;
    if (instance.Get() == this)
        instance.Reset();
}

void CustomMgr::InitMgr() {
    if (initialised)
        return;
    initialised = true;
    if (User* user = User::Instance())
        user->curSceneType = SceneType::custom;
    else
        engine::Log::Error("[CustomMgr] InitMgr: there is no User; the editor runs without one");
    if (customCanvas)
        customCanvas->InitCanvas();
    if (saveMgr)
        saveMgr->ActiveCamera(false);
    if (colorAnalogueSettingMgr)
        colorAnalogueSettingMgr->InitMgr();
    if (CustomCharacterMgr* chars = CustomCharacterMgr::Instance())
        chars->InitMgr();
    else
        engine::Log::Error("[CustomMgr] InitMgr: the scene has no CustomCharacterMgr");
    // The doll is drawn now: the grid's worn marks can be computed.
    UpdateMgr();
    // Keys and the back key reach the editor only while no popup, cover or
    // ad is up: the event system routes them to the topmost screen.
    backListener = engine::EventSystem::AddBackListener([this] { return OnBack(); });
    keyListener = engine::EventSystem::AddKeyListener(
        &gameObject(), [this](const engine::KeyPress& press) { return OnKey(press); });
}

void CustomMgr::ActiveCategory(CustomMenuCategory _cMCtg) {
    if (editingLocked)
        return; // the screen stays as the save found it
    if (customCanvas)
        customCanvas->ActiveCategory(_cMCtg);
}

void CustomMgr::UpdateMgr() {
    if (customCanvas)
        customCanvas->UpdateCanvas();
}

void CustomMgr::SelectItem(const CustomItemData& _cItemData) {
    if (customCanvas)
        customCanvas->SelectItem(_cItemData);
}

void CustomMgr::ChangeColor(CustomPartsType _pType, const engine::Color& _color) {
    if (customCanvas)
        customCanvas->ChangeColor(_pType, _color);
}

void CustomMgr::PlayClick() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySFX("click");
}

void CustomMgr::TapItem(const CustomItemData& item, bool worn, bool owned) {
    if (editingLocked)
        return;
    PlayClick();
    if (!EditedState())
        return;
    if (worn)
        TakeOffItem(item);
    else if (owned)
        WearItem(item);
    else
        OfferUnlock(item);
}

UserCharacterState* CustomMgr::BeginEdit() {
    UserCharacterState* state = EditedState();
    if (!state || editingLocked)
        return nullptr;
    RecordEdit();
    return state;
}

void CustomMgr::WearItem(const CustomItemData& item) {
    UserCharacterState* state = BeginEdit();
    if (!state)
        return;
    UserCharacterState::WearItem(*state, item);
    SelectItem(item);
    if (CustomCharacterMgr* chars = CustomCharacterMgr::Instance())
        chars->SelectItem(item);
    UpdateMgr();
}

void CustomMgr::TakeOffItem(const CustomItemData& item) {
    UserCharacterState* state = BeginEdit();
    if (!state)
        return;
    UserCharacterState::RemoveItem(*state, item);
    // The doll first, so a default that comes back is marked in the grid.
    if (CustomCharacterMgr* chars = CustomCharacterMgr::Instance())
        chars->UpdateMgr();
    UpdateMgr();
}

void CustomMgr::DyePart(CustomPartsType type, const engine::Color& color) {
    if (type == CustomPartsType::none)
        return;
    UserCharacterState* state = BeginEdit();
    if (!state)
        return;
    UserCharacterState::ChangeColor(*state, type, color);
    ChangeColor(type, color);
    if (CustomCharacterMgr* chars = CustomCharacterMgr::Instance())
        chars->ChangeColor(type, color);
}

const CustomItemData* CustomMgr::HairToDye(const CustomItemData* chosenHair) const {
    // Only a hair item, so the sliders cannot dye the skin or a garment.
    if (chosenHair && chosenHair->partsType == CustomPartsType::hair && !chosenHair->isReset)
        return chosenHair;
    const UserCharacterState* state = EditedState();
    if (!state)
        return nullptr;
    const UserCharacterCustomItemState* hair =
        state->GetUserCharacterCustomItemState(CustomPartsType::hair);
    if (!hair || hair->keys.empty())
        return nullptr;
    return CustomLoader::Instance().GetCustomItemData(CustomPartsType::hair, hair->keys.front());
}

void CustomMgr::OpenPalette(const CustomItemData* chosenHair) {
    UserCharacterState* state = EditedState();
    if (editingLocked || !state || !colorAnalogueSettingMgr)
        return;
    const CustomItemData* hair = HairToDye(chosenHair);
    if (!hair) {
        engine::Log::Info("[CustomMgr] OpenPalette: the doll has no hair to dye");
        return;
    }
    colorAnalogueSettingMgr->OpenSetting(*hair,
                                         state->GetUserCustomCharacterState(hair->partsType).color);
}

void CustomMgr::OfferUnlock(const CustomItemData& _cItemData) {
    // The catalogue outlives every scene, so the item may be held across the
    // popup and the ad; the cell may meanwhile show another item. The answer
    // finds this editor only while it lives.
    const CustomItemData* item = &_cItemData;
    engine::Ref<CustomMgr> self(this);
    OfferAdUnlock({.who = "CustomMgr",
                   .itemKey = item->key,
                   .picture = item->thumSprite.empty() ? item->sprite : item->thumSprite,
                   .tint = item->partsType == CustomPartsType::facedeco ? engine::Color::Black()
                                                                        : engine::Color::White(),
                   .adType = AdType::add_custom_item,
                   .store = [item] { UserCustomLoader::Instance().AddCustomItem(*item); },
                   .onUnlocked =
                       [self, item] {
                           // The editor may have been left while the ad played.
                           CustomMgr* mgr = self.Get();
                           if (!mgr || mgr->IsEditingLocked() || !CustomMgr::EditedState())
                               return;
                           mgr->WearItem(*item);
                           mgr->Celebrate(*item);
                       }});
}

void CustomMgr::Celebrate(const CustomItemData& _cItemData) {
    // The reward may arrive while the ad still covers the grid.
    auto adCovers = [] {
        AdMgr* ads = AdMgr::Instance();
        return ads && ads->IsBusy();
    };
    if (customCanvas && customCanvas->CelebrateUnlock(_cItemData, adCovers))
        return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySFX("reward");
}

UserCharacterState* CustomMgr::EditedState() {
    CustomCharacterMgr* chars = CustomCharacterMgr::Instance();
    if (!chars || !chars->character)
        return nullptr;
    return &chars->character->userCharState;
}

void CustomMgr::RecordEdit() {
    UserCharacterState* state = EditedState();
    if (!state || editingLocked)
        return;
    undoStack.push_back(*state);
    if (undoStack.size() > kHistoryLimit)
        undoStack.erase(undoStack.begin());
    redoStack.clear();
}

bool CustomMgr::Undo() {
    UserCharacterState* state = EditedState();
    if (!state || editingLocked || undoStack.empty())
        return false;
    redoStack.push_back(*state);
    UserCharacterState snapshot = std::move(undoStack.back());
    undoStack.pop_back();
    Restore(snapshot);
    return true;
}

bool CustomMgr::Redo() {
    UserCharacterState* state = EditedState();
    if (!state || editingLocked || redoStack.empty())
        return false;
    undoStack.push_back(*state);
    UserCharacterState snapshot = std::move(redoStack.back());
    redoStack.pop_back();
    Restore(snapshot);
    return true;
}

void CustomMgr::Restore(const UserCharacterState& snapshot) {
    CustomCharacterMgr* chars = CustomCharacterMgr::Instance();
    if (!chars || !chars->character)
        return;
    // A fresh copy, so records made after the snapshot do not linger.
    chars->character->SetFreshUserCharacterState(snapshot);
    UpdateMgr();
}

void CustomMgr::LockEditing(bool locked) {
    editingLocked = locked;
    if (locked) {
        undoStack.clear();
        redoStack.clear();
    }
}

bool CustomMgr::OnKey(const engine::KeyPress& press) {
    if (editingLocked || !press.ctrl())
        return false;
    if (press.Is(engine::Key::Z))
        press.shift() ? Redo() : Undo();
    else if (press.Is(engine::Key::Y))
        Redo();
    else
        return false;
    return true;
}

bool CustomMgr::OnBack() {
    // Asked only while no popup is up (the colour popup answers for itself).
    if (editingLocked)
        return true;
    PlayClick();
    AskToSave();
    return true;
}

void CustomMgr::RemapReferences(const engine::CloneMap& map) {
    customCanvas = map.Map(customCanvas);
    colorAnalogueSettingMgr = map.Map(colorAnalogueSettingMgr);
    saveMgr = map.Map(saveMgr);
}

// Tests start each case from a clean slot (the game itself never clears it).
WENDLE_RESET_WITH_WORLD(CustomMgr::ResetStatics);
