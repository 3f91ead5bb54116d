#pragma once

#include "catalog/StudioEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/WriteResult.h"
#include "engine/ui/UiEvent.h"
#include "userdata/UserStudioObjectData.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
struct KeyPress;
}

class StudioCanvas;
class StudioEnterCanvas;
class StudioScrollBaseItemPanel;
class StudioScrollCharacterItemPanel;
class StudioObject;
class StudioObjectSpeechbubble;
class UserCharacterState;
struct StudioItemData;

// The studio's manager, one per "Studio" scene (the first live one is the
// instance). It starts the scene's parts in their fixed order and offers one
// command per thing the player does to the composition: buttons, entries,
// stage objects and keys call these, never the stores directly. Every
// command that changes the composition is stored at once and can be undone
// and redone (Ctrl+Z, Ctrl+Shift+Z / Ctrl+Y, or the screen's buttons); each
// undo and redo is stored like any change. Delete deletes the object last
// touched. Keys do nothing while a popup or cover is up.
class StudioMgr : public engine::Behaviour {
    WENDLE_COMPONENT(StudioMgr)
public:
    static StudioMgr* Instance() { return instance.Get(); }
    static void ResetStatics() { instance.Reset(); }

    engine::Ref<StudioCanvas> studioCanvas;
    engine::Ref<StudioEnterCanvas> studioEnterCanvas;

    // The start-up sequence (runs when the scene object starts).
    void InitMgr();
    // Refreshes the studio screen's item panels.
    void UpdateMgr();

    // --- the player's actions on the composition -------------------------
    // A catalogue entry was tapped (an available item): a background becomes
    // the background, anything else is placed in front at the stage centre.
    // Answers the object showing it (none when nothing was placed).
    StudioObject* PlaceItem(const StudioItemData& item);
    // A doll entry was tapped: `item` is the entry's doll item record.
    StudioObject* PlaceCharacter(const StudioItemData& item, const UserCharacterState& doll);
    // The same as PlaceItem for a background item.
    void ChooseBackground(const StudioItemData& item);
    // A stage object was pressed: it comes to the front and is picked up;
    // the drop stores its new place (or deletes it on the trash). A press
    // while another drag runs is ignored. Answers whether the drag began.
    bool PressObject(StudioObject& obj);
    // The player touched an object without picking it up (a tap into a
    // bubble's text): the Delete key now means this one.
    void TouchObject(StudioObject& obj);
    // Deletes a placed object ("delete_item"), as the trash does.
    void DeleteObject(StudioObject& obj);
    // Stores a bubble's typed text (the text is kept as typed).
    void SetBubbleText(StudioObjectSpeechbubble& bubble, const std::string& text);
    // The reset popup said yes: every object goes, the background returns to
    // the default ("delete_item").
    void ResetComposition();
    // The doll list's delete, after the player said yes: the doll's
    // placements go, the doll store deletes and renumbers (a failed write is
    // told and the doll comes back), and the list and the stage are rebuilt.
    void DeleteDoll(UserCharacterState& doll);
    // The doll list's rename: stored (a failed write is told and the old name
    // kept) and the list redrawn.
    void RenameDoll(UserCharacterState& doll, const std::string& name);
    // After a saved doll was deleted (its placements taken out and the rest
    // renumbered by the doll store): rebuilds the stage. The history is
    // cleared, since its snapshots point at the old slot numbers.
    void RebuildAfterDollDeleted();
    // A picture's composition takes the place of the stage's (after the
    // player said yes): stored and undoable like any change. The dolls it
    // shows are saved already.
    void ReplaceComposition(const std::vector<UserStudioObjectData>& records);
    // Dolls were added to the saved list from outside the editor (a picture
    // dropped, a code pasted): the doll list shows them, with pictures.
    void DollsAdded();
    bool Undo();
    bool Redo();

    // --- the studio screen's buttons ---------------------------------------
    // The screen content wires every button and entry of the screen to one
    // of these, so the widgets know nothing of the managers; each plays the
    // click and then runs the change through the commands above.
    //
    // A tab: its page of the item panel.
    void OpenTab(StudioMenuCategory category);
    // The hide (true) and show (false) buttons: the panel slides away or back.
    void HidePanel(bool hide);
    // A catalogue entry: an available item is placed; a locked ad item is
    // offered for a rewarded ad (the watch-ad popup, then the ad); the
    // unlock is stored before anything is redrawn, then the entry loses its
    // ad mark, celebrates, and the item is placed.
    void TapEntry(StudioScrollBaseItemPanel& entry);
    // A doll entry's picture: the doll is placed.
    void TapDoll(StudioScrollCharacterItemPanel& entry);
    // The doll list's edit and new-doll entries: the editor opens on the
    // doll's slot, or on a free slot that no placement refers to.
    void EditDoll(const UserCharacterState& doll);
    void NewDoll();
    // The doll list's rename and delete buttons: the question, then
    // RenameDoll / DeleteDoll on the doll asked about, only if it is still
    // a saved doll (its entry may show another doll by then).
    void AskToRenameDoll(std::shared_ptr<UserCharacterState> doll);
    void AskToDeleteDoll(std::shared_ptr<UserCharacterState> doll);
    // The reset button: the question, then ResetComposition.
    void AskToReset();

    bool CanUndo() const { return !undoStack.empty(); }
    bool CanRedo() const { return !redoStack.empty(); }
    // Fired whenever CanUndo / CanRedo may have changed.
    engine::UiEvent<> onHistoryChanged;

    // The object the player touched last (Delete acts on it), or none.
    StudioObject* LastTouched() const { return lastTouched.Get(); }
    // Whether the last store of the composition succeeded.
    bool LastSaveOk() const { return lastSaveOk; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    using Snapshot = std::vector<UserStudioObjectData>;
    Snapshot TakeSnapshot() const;
    // Before a change: the composition as it was goes on the undo stack.
    void Record();
    StudioObject* FinishPlacing(StudioObject* object);
    // After a drag: drops the entry recorded at the press when nothing changed.
    void DropIfUnchanged();
    void Restore(const Snapshot& snapshot);
    // Undo or redo: the composition now goes on `to`, the last of `from` is restored.
    bool Step(std::vector<Snapshot>& from, std::vector<Snapshot>& to);
    // A store of the composition answered (LastSaveOk).
    void Stored(engine::WriteResult result);
    void StoredLast();
    void TrimHistory();
    // Dolls without a picture (no title visit this run) are captured now;
    // each shows its picture when ready.
    void CaptureMissingThumbnails();
    // The editor on a doll slot, straight, without the fade.
    void OpenEditor(int slot);
    void ShowThumbnail(const UserCharacterState& doll);
    // Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo, Delete removes the
    // object touched last.
    bool OnKey(const engine::KeyPress& press);

    static inline engine::Ref<StudioMgr> instance;
    std::vector<Snapshot> undoStack;
    std::vector<Snapshot> redoStack;
    engine::Ref<StudioObject> lastTouched;
    bool initialised = false;
    bool lastSaveOk = true;
    // A rebuild from the history is running (bubbles losing focus store nothing).
    bool restoring = false;
    // The running drag already put the composition on the undo stack.
    bool pressRecorded = false;
    int keyListener = 0;
};
