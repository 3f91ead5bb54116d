#pragma once

#include "catalog/CatalogEnums.h"
#include "character/UserCharacterState.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/PixelBuffer.h"
#include "ui/CallbackResult.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
struct KeyPress;
class Camera;
} // namespace engine

struct CustomItemData;
class ColorAnalogueSettingMgr;
class CustomCanvas;
class CustomSaveMgr;

// The dress-up editor's manager, one per "Custom" scene (the newest is the
// instance). It starts the scene's parts in their fixed order and holds one
// command per player action: the scene content wires every button of the
// editor to one of them, so the buttons know nothing of the manager. It
// keeps the visit's undo history of the doll (Ctrl+Z, Ctrl+Shift+Z / Ctrl+Y)
// until the doll is saved, and runs the save. Esc acts as the back button:
// it closes the colour popup, or asks to save, the editor's only way out.
class CustomMgr : public engine::Behaviour {
    WENDLE_COMPONENT(CustomMgr)
public:
    static constexpr float kSceneLoadSeconds = 2.0f;
    // How long a failure toast is shown before the editor is left.
    static constexpr float kToastSeconds = 2.0f;

    static CustomMgr* Instance() { return instance.Get(); }

    engine::Ref<CustomCanvas> customCanvas;
    engine::Ref<ColorAnalogueSettingMgr> colorAnalogueSettingMgr;
    engine::Ref<CustomSaveMgr> saveMgr;

    void InitMgr();
    void UpdateMgr();

    // --- one command per player action ----------------------------------
    // The lock check (nothing changes once the save has begun), the click,
    // the undo record and the refresh of doll and screen live here once.
    //
    // A menu tapped: its page of items (the open one tapped again: back to
    // its top).
    void ActiveCategory(CustomMenuCategory _cMCtg);
    // An item cell tapped, with what the cell shows: a worn item comes off,
    // an owned one goes on, a locked one is offered for a rewarded ad (and
    // put on once it pays out).
    void TapItem(const CustomItemData& item, bool worn, bool owned);
    void WearItem(const CustomItemData& item);
    void TakeOffItem(const CustomItemData& item);
    // A colour chosen for a part type: a swatch, or the slider popup's Apply.
    void DyePart(CustomPartsType type, const engine::Color& color);
    // The colour-slider button: the popup opens on `chosenHair` (the hair
    // item picked last in this visit), else on the hair the doll wears;
    // with no hair at all nothing opens.
    void OpenPalette(const CustomItemData* chosenHair);
    // The hair item the palette would open on.
    const CustomItemData* HairToDye(const CustomItemData* chosenHair) const;
    // Undo and redo of the visit's changes (buttons and keys).
    bool Undo();
    bool Redo();
    // The doll as a code on the clipboard, and a code from the clipboard
    // added as a new saved doll (the doll on screen stays as it is; a new
    // doll still being made moves to the slot after the pasted one).
    void CopyDollCode();
    void PasteDollCode();
    // The doll alone, on a transparent background, into the gallery (the
    // picture remembers the doll).
    void SaveDollPicture();
    // The save button and the back key: asks whether to save the doll;
    // either answer covers the screen with the scene-load popup and leaves
    // for "Studio", a yes after writing the doll into its slot with a fresh
    // thumbnail and, unless ads are off, an interstitial. If "Studio" cannot
    // be loaded the player stays in the editor (the doll is saved) and may
    // go on editing. A doll that cannot be written is not saved: the player
    // is told why (StoreNotice), the stored doll stays as it was, and the
    // edited doll stays on screen to be saved again.
    void AskToSave();
    // The answer of the save question.
    void OnSaveAnswered(CallbackResult result);
    bool IsLeaving() const { return leaving; }

    // The edited doll (the on-screen Character's own copy); none before the
    // doll is set up.
    static UserCharacterState* EditedState();

    // Undo history: call before every change of the doll. Changes stay in
    // the edited copy; nothing stored is touched until save.
    void RecordEdit();
    bool CanUndo() const { return !editingLocked && !undoStack.empty(); }
    bool CanRedo() const { return !editingLocked && !redoStack.empty(); }
    // The doll as the camera `camera` sees it, drawn at size x size and cut
    // to the doll with a margin; none when it cannot be read back.
    static std::optional<engine::PixelBuffer> DollPicture(engine::Camera& camera, int size);
    // The edited doll, not yet saved, takes another slot number: its copy
    // and every step of its history move with it.
    void MoveEditedSlot(int32_t idx);

    // The save has begun: the history is closed and editing keys stop.
    void LockEditing(bool locked);
    bool IsEditingLocked() const { return editingLocked; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;
    static void ResetStatics() { instance.Reset(); }

private:
    // The screen's side of a change.
    void SelectItem(const CustomItemData& _cItemData);
    void ChangeColor(CustomPartsType _pType, const engine::Color& _color);
    // The locked item's offer: the watch-ad popup, then a rewarded ad; the
    // unlock is stored before anything is redrawn.
    void OfferUnlock(const CustomItemData& item);
    // An item has just been unlocked: the celebration with the reward sound
    // on the cell that shows it (or the sound alone when no cell does).
    void Celebrate(const CustomItemData& item);
    // Puts a snapshot of the doll back on screen.
    void Restore(const UserCharacterState& snapshot);
    bool OnBack();
    // Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo.
    bool OnKey(const engine::KeyPress& press);
    static void PlayClick();
    // The start of every change of the doll: the edited doll with the undo
    // step recorded, or none while the save runs or before the doll is set up.
    UserCharacterState* BeginEdit();

    // The save's steps after the answer (CustomMgrSave.cpp).
    void OnSaved(CallbackResult result, UserCharacterState& stored,
                 const UserCharacterState* before);
    void StayInEditor();
    void LeaveAfterSave(int slot);
    engine::Routine LeaveAfterToast(int slot);
    void LoadStudio();

    static inline engine::Ref<CustomMgr> instance;
    static constexpr size_t kHistoryLimit = 100;
    std::vector<UserCharacterState> undoStack;
    std::vector<UserCharacterState> redoStack;
    bool editingLocked = false;
    bool initialised = false;
    bool asking = false;
    bool leaving = false;
    int backListener = 0;
    int keyListener = 0;
};
