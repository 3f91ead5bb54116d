/*
 * Routes work on the stage to the display manager that handles an object's type, and gathers
 * answers from across the managers. InitMgr collects the managers the other calls walk through, so
 * it comes before UpdateMgr, AddItem and the searches. Searches for placed objects go one level
 * deeper, into canvases that are a StudioObjectDisplayCanvas; other canvases are passed over.
 */
#include "studio/StudioObjectMgr.h"

#include "catalog/StudioItemData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/ui/RectTransform.h"
#include "studio/StudioDisplayCanvas.h"
#include "studio/StudioDisplayMgr.h"
#include "studio/StudioObjMoveMgr.h"
#include "studio/StudioObjRemoveMgr.h"
#include "studio/StudioObject.h"
#include "userdata/UserStudioLoader.h"

void StudioObjectMgr::Awake() {
    if (!instance)
        instance = this;
}

void StudioObjectMgr::OnDestroy() {
    // Only the holder clears the slot, so destroying a second manager does not unseat the
    // instance.
    if (instance.Get() == this)
        instance.Reset();
}

void StudioObjectMgr::InitMgr() {
    list = &UserStudioLoader::Instance().GetStudioObjectDatas();
    // Cleared first, so a repeated call does not list the managers twice.
    displayMgrs.clear();
    for (StudioBaseDisplayMgr* mgr :
         gameObject().GetComponentsInChildren<StudioBaseDisplayMgr>(true))
        displayMgrs.emplace_back(mgr);
    for (auto& mgr : displayMgrs)
        if (mgr)
            mgr->InitMgr();
}

void StudioObjectMgr::UpdateMgr() {
    for (auto& mgr : displayMgrs)
        if (mgr)
            mgr->UpdateMgr();
}

StudioObject* StudioObjectMgr::AddItem(const StudioItemData& item) {
    StudioBaseDisplayMgr* mgr = GetDisplayMgr(item.type);
    return mgr ? mgr->AddItem(item) : nullptr;
}

StudioObject* StudioObjectMgr::AddItem(const StudioItemData& item, const UserCharacterState& doll) {
    // A doll goes to the character manager whatever type its item carries.
    StudioBaseDisplayMgr* mgr = GetDisplayMgr(StudioObjectType::character);
    return mgr ? mgr->AddItem(item, doll) : nullptr;
}

void StudioObjectMgr::RemoveAll() {
    for (auto& mgr : displayMgrs)
        if (mgr)
            mgr->RemoveAll();
}

StudioBaseDisplayMgr* StudioObjectMgr::GetDisplayMgr(StudioObjectType type) const {
    // The first manager in the list that accepts the type wins; null when none does, and AddItem
    // then returns null too.
    for (auto& mgr : displayMgrs)
        if (mgr && mgr->Handles(type))
            return mgr.Get();
    return nullptr;
}

StudioObject* StudioObjectMgr::FindObject(const UserStudioObjectData* record) const {
    for (auto& mgr : displayMgrs) {
        if (!mgr || !mgr->displayCanvas)
            continue;
        // A record not found on one canvas is looked for on the next, so the caller need not know
        // the object's type.
        if (auto* objects = dynamic_cast<StudioObjectDisplayCanvas*>(mgr->displayCanvas.Get()))
            if (StudioObject* found = objects->FindObject(record))
                return found;
    }
    return nullptr;
}

void StudioObjectMgr::StoreOrder() {
    for (auto& mgr : displayMgrs)
        if (mgr && mgr->displayCanvas)
            if (auto* objects = dynamic_cast<StudioObjectDisplayCanvas*>(mgr->displayCanvas.Get()))
                objects->StoreOrder();
}

std::vector<StudioObject*> StudioObjectMgr::ShownObjects() const {
    std::vector<StudioObject*> out;
    for (auto& mgr : displayMgrs) {
        if (!mgr || !mgr->displayCanvas)
            continue;
        auto* objects = dynamic_cast<StudioObjectDisplayCanvas*>(mgr->displayCanvas.Get());
        if (!objects || !objects->spawnRectTr)
            continue;
        engine::GameObject& stage = objects->spawnRectTr->gameObject();
        // Children are taken in sibling order, so the front-most comes last within one stage;
        // hidden pooled objects and children without a StudioObject are left out.
        for (int i = 0; i < stage.childCount(); ++i)
            if (stage.GetChild(i)->activeSelf())
                if (auto* o = stage.GetChild(i)->GetComponent<StudioObject>())
                    out.push_back(o);
    }
    return out;
}

void StudioObjectMgr::RemapReferences(const engine::CloneMap& map) {
    // The list pointer is not remapped: it points into UserStudioLoader's data, not into the
    // cloned objects.
    for (auto& m : displayMgrs)
        m = map.Map(m);
    studioObjMoveMgr = map.Map(studioObjMoveMgr);
    removeMgr = map.Map(removeMgr);
}

// Tests start each case from a clean slot (the game itself never clears it).
WENDLE_RESET_WITH_WORLD(StudioObjectMgr::ResetStatics);
