#pragma once

#include "catalog/StudioEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

class StudioBaseDisplayCanvas;
class StudioObject;
class UserCharacterState;
struct StudioItemData;
struct UserStudioObjectData;

// Hands the objects of its types to its display canvas.
class StudioBaseDisplayMgr : public engine::Behaviour {
    WENDLE_COMPONENT(StudioBaseDisplayMgr)
public:
    std::vector<StudioObjectType> studioObjectTypes;
    engine::Ref<StudioBaseDisplayCanvas> displayCanvas;

    // In slot order.
    virtual void InitMgr();
    virtual void UpdateMgr();
    virtual StudioObject* AddItem(const StudioItemData& _item);
    virtual StudioObject* AddItem(const StudioItemData& _item, const UserCharacterState& _doll);
    virtual StudioObject* AddItem(const std::shared_ptr<UserStudioObjectData>& _record);
    virtual void RemoveAll();

    bool Handles(StudioObjectType type) const;
    void RemapReferences(const engine::CloneMap& map) override;
};

// Dolls, stickers and bubbles. Its start first takes out the doll
// placements whose doll no longer exists (unless the saved dolls could not
// be read: then nothing is taken out).
class StudioObjectDisplayMgr : public StudioBaseDisplayMgr {
    WENDLE_COMPONENT(StudioObjectDisplayMgr)
public:
    void InitMgr() override;
};

class StudioBgDisplayMgr : public StudioBaseDisplayMgr {
    WENDLE_COMPONENT(StudioBgDisplayMgr)
};
