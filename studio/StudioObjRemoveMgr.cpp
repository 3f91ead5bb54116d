/*
 * Shows and hides the trash, passes a drop on to the trash panel's test and takes a deleted object
 * out of the composition. StudioObjMoveMgr opens the trash when a drag starts and calls
 * CheckRemove on release.
 */
#include "studio/StudioObjRemoveMgr.h"

#include "audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "studio/StudioCanvas.h"
#include "studio/StudioObject.h"
#include "studio/StudioObjectTrashPanel.h"
#include "userdata/UserStudioLoader.h"

StudioObjectTrashPanel* StudioObjRemoveMgr::Trash() const {
    if (trashPanel)
        return trashPanel.Get();
    if (studioCanvas)
        return studioCanvas->trashPanel.Get();
    return nullptr;
}

void StudioObjRemoveMgr::ActiveTrash(bool _b) {
    if (StudioObjectTrashPanel* trash = Trash())
        trash->ActivePanel(_b);
}

void StudioObjRemoveMgr::RemoveObj(StudioObject& obj) {
    // The capture screen hides the studio screen: nothing is deleted then.
    if (studioCanvas && !studioCanvas->gameObject().activeInHierarchy())
        return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySFX("delete_item");
    if (obj.type == StudioObjectType::bg ||
        (obj.studioItemData && obj.studioItemData->type == StudioObjectType::bg))
        return;
    // The record leaves the composition, but the pooled object is only hidden and can be reused
    // for another item.
    UserStudioLoader::Instance().RemoveStudioObj(obj.userStudioObjectData.get());
    obj.ActiveObj(false);
}

void StudioObjRemoveMgr::CheckRemove(StudioObject& obj, float x, float y) {
    if (StudioObjectTrashPanel* trash = Trash())
        trash->CheckRemove(obj, x, y);
    // Hidden whether or not the drop hit, and only after the test, which measures the panel's
    // rect.
    ActiveTrash(false);
}

void StudioObjRemoveMgr::RemapReferences(const engine::CloneMap& map) {
    trashPanel = map.Map(trashPanel);
    studioCanvas = map.Map(studioCanvas);
}
