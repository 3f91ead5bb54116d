#pragma once

#include "catalog/CatalogEnums.h"
#include "character/UserCharacterState.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/PixelBuffer.h"

#include <optional>
#include <vector>

namespace engine {
struct KeyPress;
class Camera;
} // namespace engine

struct CustomItemData;
class ColorAnalogueSettingMgr;
class CustomCanvas;
class CustomSaveBtn;
class CustomSaveMgr;

// The dress-up editor's manager, one per "Custom" scene (the newest is the
// instance). It starts the scene's parts in their fixed order, forwards
// menu, item and colour changes to the screen, and keeps the visit's undo
// history of the doll (Ctrl+Z, Ctrl+Shift+Z / Ctrl+Y) until the doll is
// saved. Esc acts as the back button: it closes the colour popup, or asks
// to save, the editor's only way out.
class CustomMgr : public engine::Behaviour {
    WENDLE_COMPONENT(CustomMgr)
public:
    static CustomMgr* Instance() { return instance.Get(); }

    engine::Ref<CustomCanvas> customCanvas;
    engine::Ref<ColorAnalogueSettingMgr> colorAnalogueSettingMgr;
    engine::Ref<CustomSaveMgr> saveMgr;
    engine::Ref<CustomSaveBtn> saveBtn;

    void InitMgr();
    void UpdateMgr();

    // --- one entry per player action ------------------------------------
    // The buttons call these; the lock check (nothing changes once the save
    // has begun), the undo record and the refresh of doll and screen live
    // here once.
    //
    // A menu tapped: its page of items.
    void ActiveCategory(CustomMenuCategory _cMCtg);
    // An item cell tapped: a worn item comes off, an owned one goes on, a
    // locked one is offered for a rewarded ad (and put on once it pays out).
    void TapItem(const CustomItemData& item, bool worn, bool owned);
    void WearItem(const CustomItemData& item);
    void TakeOffItem(const CustomItemData& item);
    // A colour chosen for a part type: a swatch, or the slider popup's change.
    void DyePart(CustomPartsType type, const engine::Color& color);

    // The screen's side of a change (the commands call them).
    void SelectItem(const CustomItemData& _cItemData);
    void ChangeColor(CustomPartsType _pType, const engine::Color& _color);

    // The edited doll (the on-screen Character's own copy); none before the
    // doll is set up.
    static UserCharacterState* EditedState();

    // Undo history: call before every change of the doll. Changes stay in
    // the edited copy; nothing stored is touched until save.
    void RecordEdit();
    bool Undo();
    bool Redo();
    bool CanUndo() const { return !undoStack.empty(); }
    bool CanRedo() const { return !redoStack.empty(); }
    // The doll as a code on the clipboard, and a code from the clipboard
    // added as a new saved doll (the doll on screen stays as it is; a new
    // doll still being made moves to the slot after the pasted one).
    void CopyDollCode();
    void PasteDollCode();
    // The doll alone, on a transparent background, into the gallery (the
    // picture remembers the doll).
    void SaveDollPicture();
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
    // The locked item's offer: the watch-ad popup, then a rewarded ad; the
    // unlock is stored before anything is redrawn.
    static void OfferUnlock(const CustomItemData& item);
    // An item has just been unlocked: the celebration with the reward sound
    // on the cell that shows it (or the sound alone when no cell does).
    static void Celebrate(const CustomItemData& item);
    // Puts a snapshot of the doll back on screen.
    void Restore(const UserCharacterState& snapshot);
    bool OnBack();
    // Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo.
    bool OnKey(const engine::KeyPress& press);

    static inline engine::Ref<CustomMgr> instance;
    static constexpr size_t kHistoryLimit = 100;
    std::vector<UserCharacterState> undoStack;
    std::vector<UserCharacterState> redoStack;
    bool editingLocked = false;
    bool initialised = false;
    int backListener = 0;
    int keyListener = 0;
};
