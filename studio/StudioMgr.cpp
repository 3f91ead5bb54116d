/*
 * Runs the studio scene and carries out the player's changes to the composition, with undo and
 * redo. A change usually copies the stored records onto the undo stack, alters stage and store,
 * notes the write's result and fires onHistoryChanged; an entry that turns out to match the
 * present state is dropped again. Undo and redo swap whole copies between two stacks and rebuild
 * the stage from them. A drag spans two moments, press and drop, and the commands that would
 * disturb its history entry refuse to run meanwhile.
 */
#include "studio/StudioMgr.h"

#include "audio/SoundManager.h"
#include "capture/CharCaptureMgr.h"
#include "catalog/StudioItemData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "studio/StudioCanvas.h"
#include "studio/StudioDisplayMgr.h"
#include "studio/StudioEnterCanvas.h"
#include "studio/StudioObjMoveMgr.h"
#include "studio/StudioObjRemoveMgr.h"
#include "studio/StudioObject.h"
#include "studio/StudioObjectMgr.h"
#include "ui/StoreNotice.h"
#include "userdata/User.h"
#include "userdata/UserCharacterLoader.h"
#include "userdata/UserStudioLoader.h"

namespace {

constexpr size_t kHistoryLimit = 100;

// siblingIndex counts too, so a change of order alone is a change worth an undo step.
bool SameRecord(const UserStudioObjectData& a, const UserStudioObjectData& b) {
    return a.type == b.type && a.key == b.key && a.pos == b.pos && a.rot == b.rot &&
           a.scale == b.scale && a.siblingIndex == b.siblingIndex && a.addInfo == b.addInfo;
}

// Compares position by position: the same records in another list order count as different.
bool SameSnapshot(const std::vector<UserStudioObjectData>& a,
                  const std::vector<UserStudioObjectData>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameRecord(a[i], b[i]))
            return false;
    return true;
}

StudioObjMoveMgr* MoveMgr() {
    StudioObjectMgr* stage = StudioObjectMgr::Instance();
    return stage ? stage->studioObjMoveMgr.Get() : nullptr;
}

// Without a stage or a move manager nothing can be dragged, so the answer is false.
bool Dragging() {
    StudioObjMoveMgr* move = MoveMgr();
    return move && move->isDrag();
}

} // namespace

void StudioMgr::Awake() {
    engine::Time::SetTargetFrameRate(60);
    // A later manager leaves the slot to the first while that one lives.
    if (!instance)
        instance = this;
    // A studio change that cannot be stored is told to the player at once.
    UserStudioLoader::Instance().onWriteFailed = [](engine::WriteResult r) {
        StoreNotice::Tell(r);
    };
}

void StudioMgr::Start() {
    InitMgr();
}

void StudioMgr::OnDestroy() {
    if (keyListener != 0)
        engine::EventSystem::RemoveKeyListener(keyListener);
    keyListener = 0;
    // Only the manager in the slot clears it and the failure handler, so the end of another one
    // does not silence the first.
    if (instance.Get() == this) {
        instance.Reset();
        UserStudioLoader::Instance().onWriteFailed = nullptr;
    }
}

void StudioMgr::InitMgr() {
    // A second run would register another key listener and lose the id of the first.
    if (initialised)
        return;
    initialised = true;
    // Keys reach the studio only while no popup, cover or ad is up: the
    // event system routes them to the topmost screen.
    keyListener = engine::EventSystem::AddKeyListener(
        &gameObject(), [this](const engine::KeyPress& press) { return OnKey(press); });
    if (User* user = User::Instance())
        user->curSceneType = SceneType::studio;
    else
        engine::Log::Error("[StudioMgr] InitMgr: there is no User; the studio runs without one");
    if (studioCanvas)
        studioCanvas->InitCanvas();
    if (StudioObjectMgr* stage = StudioObjectMgr::Instance())
        stage->InitMgr();
    else
        engine::Log::Error("[StudioMgr] InitMgr: the scene has no StudioObjectMgr");
    // The entry notice follows its stored "never see" / "close" flags.
    if (studioEnterCanvas)
        studioEnterCanvas->InitCanvas();
    // Comes last because a finished capture is shown on the stage objects and the canvas set up
    // above.
    CaptureMissingThumbnails();
}

void StudioMgr::CaptureMissingThumbnails() {
    CharCaptureMgr* capture = CharCaptureMgr::Instance();
    if (!capture)
        return;
    for (const auto& doll : UserCharacterLoader::Instance().GetUserCharacterStates()) {
        if (!doll || doll->charSprite)
            continue;
        // The capture may finish after the doll is deleted or the scene has closed. Both are held
        // without ownership and checked, so the callback then does nothing.
        std::weak_ptr<UserCharacterState> weak = doll;
        engine::Ref<StudioMgr> self(this);
        capture->StartCapture(doll, [self, weak] {
            if (self && !weak.expired())
                self->ShowThumbnail(*weak.lock());
        });
    }
}

// A doll placement keeps its doll's number as text in addInfo: the doll with idx 3 matches "3". A
// doll placed several times gets its picture on each placement.
void StudioMgr::ShowThumbnail(const UserCharacterState& doll) {
    if (StudioObjectMgr* stage = StudioObjectMgr::Instance())
        for (StudioObject* object : stage->ShownObjects())
            if (object->type == StudioObjectType::character && object->userStudioObjectData &&
                object->userStudioObjectData->addInfo == std::to_string(doll.idx)) {
                // The object's own item is copied, or a blank one begun, and handed back with the
                // new picture. SetData then gets OwnItem() rather than the local `item`, which
                // ends with this block.
                StudioItemData item = object->OwnItem() ? *object->OwnItem() : StudioItemData{};
                item.type = StudioObjectType::character;
                item.picture = doll.charSprite;
                object->SetOwnItem(item);
                object->SetData(object->OwnItem(), object->userStudioObjectData);
            }
    UpdateMgr();
}

void StudioMgr::UpdateMgr() {
    if (studioCanvas)
        studioCanvas->UpdateCanvas();
}

// --- history ----------------------------------------------------------------

StudioMgr::Snapshot StudioMgr::TakeSnapshot() const {
    // Copies the records themselves, not the shared pointers, so later edits to a live record
    // cannot alter the history. The list must hold no null entries.
    Snapshot out;
    const auto& list = UserStudioLoader::Instance().GetStudioObjectDatas();
    out.reserve(list.size());
    for (const auto& r : list)
        out.push_back(*r);
    return out;
}

// Has to run before anything is changed. A new change starts a new line of history, so what could
// be redone is discarded.
void StudioMgr::Record() {
    undoStack.push_back(TakeSnapshot());
    TrimHistory();
    redoStack.clear();
}

void StudioMgr::TrimHistory() {
    // Removing one entry is enough: Record adds one at a time, and Step only moves entries between
    // the stacks. With 100 held, the 101st pushes out the oldest.
    if (undoStack.size() > kHistoryLimit)
        undoStack.erase(undoStack.begin());
}

void StudioMgr::DropIfUnchanged() {
    // Expects the entry of the change just made on top, and compares it with the composition as it
    // is now.
    if (!undoStack.empty() && SameSnapshot(undoStack.back(), TakeSnapshot()))
        undoStack.pop_back();
}

void StudioMgr::Restore(const Snapshot& snapshot) {
    // While this is set SetBubbleText returns at once, so text events from the rebuild cannot add
    // undo steps of their own.
    restoring = true;
    auto& list = UserStudioLoader::Instance().GetStudioObjectDatas();
    list.clear();
    // Fresh records are made, so the stage never edits the snapshot's.
    for (const auto& r : snapshot)
        list.push_back(std::make_shared<UserStudioObjectData>(r));
    lastTouched.Reset();
    if (StudioObjectMgr* stage = StudioObjectMgr::Instance())
        stage->UpdateMgr();
    Stored(UserStudioLoader::Instance().SaveUserStudioObjectData());
    restoring = false;
}

bool StudioMgr::Step(std::vector<Snapshot>& from, std::vector<Snapshot>& to) {
    if (from.empty() || Dragging())
        return false;
    // With A and B on the undo stack and C on the stage, an undo puts C on the redo stack,
    // restores B and leaves A. A redo then does the same the other way round.
    to.push_back(TakeSnapshot());
    Snapshot snapshot = std::move(from.back());
    from.pop_back();
    Restore(snapshot);
    onHistoryChanged.Invoke();
    return true;
}

bool StudioMgr::Undo() {
    return Step(undoStack, redoStack);
}

bool StudioMgr::Redo() {
    return Step(redoStack, undoStack);
}

void StudioMgr::Stored(engine::WriteResult result) {
    // The change stays on the stage; the next change that is written
    // stores the whole composition with it. The player is told by the
    // loader's failure handler (set in Awake).
    lastSaveOk = static_cast<bool>(result);
}

void StudioMgr::StoredLast() {
    // For changes whose write happens inside the stage's or the remove manager's call. It has to
    // follow that call directly, before another write replaces the result.
    Stored(UserStudioLoader::Instance().LastWrite());
}

// --- the player's actions ---------------------------------------------------

// The end of a placement: a place that made no object leaves no undo step.
StudioObject* StudioMgr::FinishPlacing(StudioObject* object) {
    if (!object) {
        // The caller has just called Record, so the entry removed is its own.
        undoStack.pop_back();
    } else {
        lastTouched = object;
        StoredLast();
    }
    onHistoryChanged.Invoke();
    return object;
}

StudioObject* StudioMgr::PlaceItem(const StudioItemData& item) {
    // A background answers null whether or not it was changed.
    if (item.type == StudioObjectType::bg) {
        ChooseBackground(item);
        return nullptr;
    }
    StudioObjectMgr* stage = StudioObjectMgr::Instance();
    // Refused during a drag: a new entry on top would be the one the drop compares and perhaps
    // removes.
    if (!stage || Dragging())
        return nullptr;
    Record();
    return FinishPlacing(stage->AddItem(item));
}

StudioObject* StudioMgr::PlaceCharacter(const StudioItemData& item,
                                        const UserCharacterState& doll) {
    StudioObjectMgr* stage = StudioObjectMgr::Instance();
    if (!stage || Dragging())
        return nullptr;
    Record();
    return FinishPlacing(stage->AddItem(item, doll));
}

void StudioMgr::ChooseBackground(const StudioItemData& item) {
    StudioObjectMgr* stage = StudioObjectMgr::Instance();
    if (!stage || Dragging())
        return;
    const UserStudioObjectData* current = UserStudioLoader::Instance().GetUserStudioObjectBgData();
    // Tapping the background already in use writes nothing and leaves no undo step.
    if (current && current->key == item.key)
        return;
    Record();
    if (!stage->AddItem(item))
        undoStack.pop_back();
    else
        StoredLast();
    onHistoryChanged.Invoke();
}

bool StudioMgr::PressObject(StudioObject& obj) {
    StudioObjMoveMgr* move = MoveMgr();
    // One object at a time: a second finger waits until the drag ends.
    if (!move || move->isDrag() || obj.type == StudioObjectType::bg)
        return false;
    lastTouched = &obj;
    // Taken before the object comes to the front, so undoing the drag also brings back the old
    // order.
    Record();
    pressRecorded = true;
    obj.gameObject().SetAsLastSibling();
    // The object may be gone by the time of the drop, on the trash for example. Then nothing is
    // stored for it, but the history is still tidied below.
    engine::Ref<StudioObject> held(&obj);
    move->StartMove(obj, [this, held] {
        StudioObject* object = held.Get();
        if (object && object->userStudioObjectData) {
            UserStudioObjectData& record = *object->userStudioObjectData;
            // Coming to the front moved the others' indices: all are stored,
            // so a restart shows the same order.
            if (StudioObjectMgr* stage = StudioObjectMgr::Instance())
                stage->StoreOrder();
            // addInfo is passed on unchanged, so a move keeps the bubble's text or the doll's
            // number.
            Stored(UserStudioLoader::Instance().UpdateStudioObj(record, object->studioItemData,
                                                                object->Pose(), record.addInfo));
        }
        pressRecorded = false;
        // A press that changed neither place nor order leaves no undo step.
        DropIfUnchanged();
        onHistoryChanged.Invoke();
    });
    return true;
}

void StudioMgr::TouchObject(StudioObject& obj) {
    if (obj.type != StudioObjectType::bg && obj.IsShown())
        lastTouched = &obj;
}

void StudioMgr::DeleteObject(StudioObject& obj) {
    if (obj.type == StudioObjectType::bg || !obj.userStudioObjectData)
        return;
    StudioObjectMgr* stage = StudioObjectMgr::Instance();
    if (!stage || !stage->removeMgr)
        return;
    // A drop on the trash belongs to the drag's history entry.
    if (!pressRecorded)
        Record();
    // RemoveObj's answer is not used here, so a changed record count tells that something was
    // removed. Without that check LastWrite could report an older, unrelated write.
    size_t before = UserStudioLoader::Instance().GetStudioObjectDatas().size();
    stage->removeMgr->RemoveObj(obj);
    if (UserStudioLoader::Instance().GetStudioObjectDatas().size() != before)
        StoredLast();
    // A removal that did not happen leaves no step. During a drag the drop callback makes this
    // check instead.
    if (!pressRecorded)
        DropIfUnchanged();
    if (lastTouched == &obj)
        lastTouched.Reset();
    onHistoryChanged.Invoke();
}

void StudioMgr::SetBubbleText(StudioObjectSpeechbubble& bubble, const std::string& text) {
    if (restoring || !bubble.userStudioObjectData || !bubble.IsShown())
        return;
    UserStudioObjectData& record = *bubble.userStudioObjectData;
    // An edit that changed nothing (focus lost) stores nothing.
    std::optional<std::string> value;
    if (!text.empty())
        value = text;
    // An unset addInfo counts as empty text, so an untouched empty bubble stops here. Clearing
    // "hi" goes on and stores no value rather than an empty string.
    if (record.addInfo.value_or(std::string()) == text)
        return;
    lastTouched = &bubble;
    Record();
    // Text that did not come from the field is shown in it as well; typed text is there already.
    if (bubble.inputField && bubble.inputField->text() != text)
        bubble.inputField->SetText(text);
    Stored(UserStudioLoader::Instance().UpdateStudioObj(record, bubble.studioItemData,
                                                        bubble.Pose(), value));
    onHistoryChanged.Invoke();
}

void StudioMgr::ResetComposition() {
    StudioObjectMgr* stage = StudioObjectMgr::Instance();
    if (Dragging())
        return;
    Record();
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySFX("delete_item");
    Stored(UserStudioLoader::Instance().RemoveAll());
    lastTouched.Reset();
    if (stage)
        stage->RemoveAll();
    // Resetting a composition that was already in its default state leaves no undo step.
    DropIfUnchanged();
    onHistoryChanged.Invoke();
}

void StudioMgr::DeleteDoll(UserCharacterState& doll) {
    // Goes first, while doll.idx is still the number its placements carry; the doll store
    // renumbers on removal. Nothing after that removal uses `doll`, which may no longer exist.
    UserStudioLoader::Instance().RemoveChar(doll.idx);
    // Not written: the doll is back in the list, and the stage is rebuilt
    // from the stored records.
    if (engine::WriteResult r = UserCharacterLoader::Instance().RemoveUserCharState(&doll); !r)
        StoreNotice::Tell(r);
    if (studioCanvas)
        studioCanvas->UpdateCanvas();
    RebuildAfterDollDeleted();
}

void StudioMgr::RenameDoll(UserCharacterState& doll, const std::string& name) {
    if (engine::WriteResult r = UserCharacterLoader::Instance().ChangeName(doll, name); !r)
        StoreNotice::Tell(r);
    if (studioCanvas)
        studioCanvas->UpdateCanvas();
}

void StudioMgr::RebuildAfterDollDeleted() {
    // Snapshots name dolls by number, so an undo across the renumbering could bring back a
    // different doll.
    undoStack.clear();
    redoStack.clear();
    lastTouched.Reset();
    if (StudioObjectMgr* stage = StudioObjectMgr::Instance())
        stage->UpdateMgr();
    onHistoryChanged.Invoke();
}

void StudioMgr::ReplaceComposition(const std::vector<UserStudioObjectData>& records) {
    if (Dragging())
        return;
    Record();
    // Placements waiting for a doll that could not be read are not the
    // stage's to replace.
    std::vector<UserStudioObjectData> kept = records;
    // Restore empties the list and refills it with just what it is given, so waiting placements
    // not added here would be lost.
    for (auto& waiting : UserStudioLoader::Instance().WaitingPlacements())
        kept.push_back(std::move(waiting));
    Restore(kept);
    DropIfUnchanged();
    onHistoryChanged.Invoke();
}

void StudioMgr::DollsAdded() {
    // The new entries appear at once; each capture that finishes refreshes the panels again with
    // its picture.
    UpdateMgr();
    CaptureMissingThumbnails();
}

// --- keys -------------------------------------------------------------------

bool StudioMgr::OnKey(const engine::KeyPress& press) {
    // Keys typed into a bubble's text belong to the text.
    if (engine::GameObject* focus = engine::EventSystem::currentSelected())
        if (auto* field = focus->GetComponent<engine::InputField>(); field && field->isFocused())
            return false;
    // A shortcut counts as handled even when it has nothing to act on, such as undo with an empty
    // stack. Delete during a drag is not taken.
    const bool ctrl = press.ctrl();
    if (ctrl && press.Is(engine::Key::Z))
        press.shift() ? Redo() : Undo();
    else if (ctrl && press.Is(engine::Key::Y))
        Redo();
    else if (!ctrl && press.Is(engine::Key::Delete) && !Dragging()) {
        // An object that is no longer shown is left alone, though it was the last one touched.
        if (StudioObject* target = lastTouched.Get(); target && target->IsShown())
            DeleteObject(*target);
    } else
        return false;
    return true;
}

void StudioMgr::RemapReferences(const engine::CloneMap& map) {
    studioCanvas = map.Map(studioCanvas);
    studioEnterCanvas = map.Map(studioEnterCanvas);
}

// Tests start each case from a clean slot (the game itself never clears it).
WENDLE_RESET_WITH_WORLD(StudioMgr::ResetStatics);
