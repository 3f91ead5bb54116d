#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>

class StudioObject;
namespace engine {
class RectTransform;
}

// Drags one stage object with the pointer: the object keeps its offset from
// the finger; lifting the finger drops it (the trash test, then the end
// action that stores the new place). Positions are not clamped.
class StudioObjMoveMgr : public engine::Behaviour {
    WENDLE_COMPONENT(StudioObjMoveMgr)
public:
    // The stage container the dragged objects live in (pointer -> stage).
    engine::Ref<engine::RectTransform> stageRectTr;
    // A container of the same place and size drawn just above the stage:
    // the held object is drawn there, so the still stage under it stays one
    // kept picture while it moves. It goes back, in front, when dropped.
    engine::Ref<engine::RectTransform> dragLayerRectTr;

    engine::Vector2 objectDistance;
    engine::Ref<StudioObject> detectedObject;
    std::function<void()> endCallback;

    void StartMove(StudioObject& obj, std::function<void()> _endCallback);
    void Drag();
    void EndMove();
    bool isDrag() const { return dragging; }

    // The pointer in stage coordinates.
    engine::Vector2 PointerOnStage() const;

    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine DragStep();
    void Lift(StudioObject& obj);
    void PutBack(StudioObject& obj);
    bool dragging = false;
};
