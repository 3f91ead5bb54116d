#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class StudioCanvas;
class StudioObject;
class StudioObjectTrashPanel;

// Deletes stage objects: the trash panel shown while an object is held, the
// drop test on release, and the deletion itself.
class StudioObjRemoveMgr : public engine::Behaviour {
    WENDLE_COMPONENT(StudioObjRemoveMgr)
public:
    // The studio screen (set by the scene content): its trash panel, and
    // whether it is up at all.
    engine::Ref<StudioCanvas> studioCanvas;
    // The trash panel (the screen's when unset).
    engine::Ref<StudioObjectTrashPanel> trashPanel;

    void ActiveTrash(bool _b);
    // Deletes the object from the composition ("delete_item"); nothing while
    // the studio screen is hidden (capture) or for the background.
    void RemoveObj(StudioObject& obj);
    // The drop test for a release at a picture pixel, then hides the trash.
    void CheckRemove(StudioObject& obj, float x, float y);

    StudioObjectTrashPanel* Trash() const;
    void RemapReferences(const engine::CloneMap& map) override;
};
