#include "dressup/CustomMgr.h"

#include "character/Character.h"
#include "dressup/ColorAnalogueSettingMgr.h"
#include "dressup/CustomCanvas.h"
#include "dressup/CustomCharacterMgr.h"
#include "dressup/CustomColorAnalogueSettingPopupCanvas.h"
#include "dressup/CustomSaveBtn.h"
#include "dressup/CustomSaveMgr.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/ui/EventSystem.h"
#include "userdata/User.h"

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
    if (editingLocked || !saveBtn)
        return true;
    saveBtn->OnClickedBtn();
    return true;
}

void CustomMgr::RemapReferences(const engine::CloneMap& map) {
    customCanvas = map.Map(customCanvas);
    colorAnalogueSettingMgr = map.Map(colorAnalogueSettingMgr);
    saveMgr = map.Map(saveMgr);
    saveBtn = map.Map(saveBtn);
}

// Tests start each case from a clean slot (the game itself never clears it).
WENDLE_RESET_WITH_WORLD(CustomMgr::ResetStatics);
