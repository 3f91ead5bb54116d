/*
 * Carries one stage object along with the pointer, from press to release. StartMove notes the grab
 * offset, lifts the object to the drag layer, shows the trash and starts DragStep, which calls
 * Drag frame by frame until the pointer is up. EndMove then returns the object to the stage, runs
 * the trash test and last the stored end action. OnDisable takes the same way out for an object
 * still held.
 */
#include "studio/StudioObjMoveMgr.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "studio/StudioObjRemoveMgr.h"
#include "studio/StudioObject.h"
#include "studio/StudioObjectMgr.h"

using engine::Input;
using engine::Vector2;

Vector2 StudioObjMoveMgr::PointerOnStage() const {
    Vector2 local{};
    if (stageRectTr)
        stageRectTr->ScreenPointToLocal(Input::pointerPosition(), local);
    return local;
}

void StudioObjMoveMgr::StartMove(StudioObject& obj, std::function<void()> _endCallback) {
    // A new drag replaces the old one; the old end action is not run.
    StopAllCoroutines();
    // Only a different object goes back; the same one grabbed again may stay on the drag layer,
    // where Lift leaves it alone.
    if (StudioObject* previous = detectedObject.Get(); previous && previous != &obj)
        PutBack(*previous);
    detectedObject = &obj;
    endCallback = std::move(_endCallback);
    Vector2 p = PointerOnStage();
    Vector2 at = obj.StagePosition();
    // A pointer at (120, 80) on an object at (100, 50) gives (20, 30), so moving the pointer to
    // (150, 90) puts the object at (130, 60) without a jump.
    objectDistance = {p.x - at.x, p.y - at.y};
    dragging = true;
    Lift(obj);
    if (StudioObjectMgr* mgr = StudioObjectMgr::Instance(); mgr && mgr->removeMgr)
        mgr->removeMgr->ActiveTrash(true);
    StartCoroutine(DragStep());
}

engine::Routine StudioObjMoveMgr::DragStep() {
    while (detectedObject) {
        if (Input::GetPointerUp() || !Input::GetPointer()) {
            EndMove();
            dragging = false;
            co_return;
        }
        Drag();
        co_await engine::NextFrame();
    }
}

void StudioObjMoveMgr::Drag() {
    if (!dragging || !detectedObject)
        return;
    Vector2 p = PointerOnStage();
    detectedObject->SetStagePosition({p.x - objectDistance.x, p.y - objectDistance.y});
}

void StudioObjMoveMgr::Lift(StudioObject& obj) {
    if (!dragLayerRectTr || !stageRectTr || obj.gameObject().parent() != &stageRectTr->gameObject())
        return;
    obj.gameObject().SetParent(&dragLayerRectTr->gameObject(), false);
}

void StudioObjMoveMgr::PutBack(StudioObject& obj) {
    if (!stageRectTr || obj.gameObject().parent() == &stageRectTr->gameObject())
        return;
    obj.gameObject().SetParent(&stageRectTr->gameObject(), false);
    obj.gameObject().SetAsLastSibling();
}

void StudioObjMoveMgr::EndMove() {
    StudioObject* obj = detectedObject.Get();
    // Back on the stage before the trash test and the end action, so a pose read there has its
    // stage index.
    if (obj)
        PutBack(*obj);
    Vector2 at = Input::pointerPosition();
    StudioObjRemoveMgr* remover = nullptr;
    if (StudioObjectMgr* mgr = StudioObjectMgr::Instance())
        remover = mgr->removeMgr.Get();
    if (obj && remover)
        remover->CheckRemove(*obj, at.x, at.y);
    else if (remover)
        remover->ActiveTrash(false);
    StopAllCoroutines();
    detectedObject.Reset();
    dragging = false;
    // Taken out before the call, with the drag state already cleared, so an end action that starts
    // a new drag does not have it wiped here.
    std::function<void()> done = std::move(endCallback);
    endCallback = nullptr;
    if (done)
        done();
}

void StudioObjMoveMgr::OnDisable() {
    // Routines stop with the object; a held object is dropped where it is.
    if (detectedObject)
        EndMove();
}

void StudioObjMoveMgr::RemapReferences(const engine::CloneMap& map) {
    stageRectTr = map.Map(stageRectTr);
    dragLayerRectTr = map.Map(dragLayerRectTr);
}
