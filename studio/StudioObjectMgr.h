#pragma once

#include "catalog/StudioEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

class StudioBaseDisplayMgr;
class StudioObjMoveMgr;
class StudioObjRemoveMgr;
class StudioObject;
class UserCharacterState;
struct StudioItemData;
struct UserStudioObjectData;

// The stage: finds the display manager of each object type and rebuilds
// the stage from the composition. One per scene; the first live one is the
// instance. The player's actions reach it through StudioMgr's commands.
class StudioObjectMgr : public engine::Behaviour {
    WENDLE_COMPONENT(StudioObjectMgr)
public:
    static StudioObjectMgr* Instance() { return instance.Get(); }
    static void ResetStatics() { instance.Reset(); }

    // Every display manager among the children, in child order (InitMgr).
    std::vector<engine::Ref<StudioBaseDisplayMgr>> displayMgrs;
    engine::Ref<StudioObjMoveMgr> studioObjMoveMgr;
    engine::Ref<StudioObjRemoveMgr> removeMgr;
    // The composition list of UserStudioLoader (the list itself).
    std::vector<std::shared_ptr<UserStudioObjectData>>* list = nullptr;

    void InitMgr();
    // Rebuilds the stage from the records.
    void UpdateMgr();
    StudioObject* AddItem(const StudioItemData& item);
    StudioObject* AddItem(const StudioItemData& item, const UserCharacterState& doll);
    void RemoveAll();
    StudioBaseDisplayMgr* GetDisplayMgr(StudioObjectType type) const;

    // The shown object holding this record, or none.
    StudioObject* FindObject(const UserStudioObjectData* record) const;
    // Every shown object's record takes its current child index.
    void StoreOrder();
    // Every shown stage object (not the background), front-most last.
    std::vector<StudioObject*> ShownObjects() const;

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static inline engine::Ref<StudioObjectMgr> instance;
};
