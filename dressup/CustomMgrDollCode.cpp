// The editor's doll codes: copy the doll on screen, paste a friend's doll
// into a new slot.
#include "app/DollCodeClipboard.h"
#include "dressup/CustomMgr.h"
#include "userdata/User.h"
#include "userdata/UserCharacterLoader.h"

void CustomMgr::CopyDollCode() {
    if (editingLocked)
        return;
    PlayClick();
    if (UserCharacterState* doll = EditedState())
        DollCodeClipboard::Copy(*doll);
}

void CustomMgr::PasteDollCode() {
    if (editingLocked)
        return;
    PlayClick();
    UserCharacterLoader& dolls = UserCharacterLoader::Instance();
    UserCharacterState* edited = EditedState();
    // A new doll (not saved yet) was given the slot a pasted doll now takes.
    const bool editingNew = edited && !dolls.GetUserCharacterState(edited->idx);
    if (!DollCodeClipboard::Paste() || !editingNew)
        return;
    if (dolls.GetUserCharacterState(edited->idx))
        MoveEditedSlot(dolls.NewDollSlot());
}

void CustomMgr::MoveEditedSlot(int32_t idx) {
    UserCharacterState* edited = EditedState();
    if (!edited)
        return;
    if (User* user = User::Instance(); user && user->curCharSlot == edited->idx)
        user->curCharSlot = idx;
    edited->idx = idx;
    for (auto& step : undoStack)
        step.idx = idx;
    for (auto& step : redoStack)
        step.idx = idx;
}
