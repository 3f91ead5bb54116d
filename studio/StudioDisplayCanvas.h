#pragma once

#include "catalog/StudioEnums.h"
#include "catalog/StudioItemData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

class StudioObject;
class StudioObjectBg;
class UserCharacterState;
struct UserStudioObjectData;
namespace engine {
class RectTransform;
}

// Owns the stage objects of some object types (set through SetTypes).
class StudioBaseDisplayCanvas : public engine::Behaviour {
    WENDLE_COMPONENT(StudioBaseDisplayCanvas)
public:
    engine::Ref<engine::RectTransform> rectTr;
    std::vector<StudioObjectType> studioObjectTypes;

    // In slot order.
    virtual void InitCanvas();
    virtual void SetTypes(const std::vector<StudioObjectType>& _types);
    // A catalogue item the player placed; answers the object now showing it.
    virtual StudioObject* AddItem(const StudioItemData& _item);
    // A saved record shown again (rebuild); answers the object or none.
    virtual StudioObject* AddItem(const std::shared_ptr<UserStudioObjectData>& _record);
    // A saved doll the player placed.
    virtual StudioObject* AddItem(const StudioItemData& _item, const UserCharacterState& _doll);
    virtual void UpdateCanvas() {}
    virtual void RemoveAll() {}

    bool Handles(StudioObjectType type) const;
};

// Dolls, stickers and speech bubbles: made from templates into one stage
// container, pooled in the order they were made.
class StudioObjectDisplayCanvas : public StudioBaseDisplayCanvas {
    WENDLE_COMPONENT(StudioObjectDisplayCanvas)
public:
    // The stage container: every object is its child; new ones appear at its
    // position (its centre).
    engine::Ref<engine::RectTransform> spawnRectTr;
    // Templates (inactive), each with its type set.
    std::vector<engine::Ref<StudioObject>> studioObjects;
    // Every object made so far, shown or hidden, in the order made.
    std::vector<engine::Ref<StudioObject>> studioObjectPoolings;

    void InitCanvas() override;
    StudioObject* AddItem(const StudioItemData& _item) override;
    StudioObject* AddItem(const std::shared_ptr<UserStudioObjectData>& _record) override;
    StudioObject* AddItem(const StudioItemData& _item, const UserCharacterState& _doll) override;
    void UpdateCanvas() override;
    void RemoveAll() override;

    // A hidden pooled object of the type, or a new copy of its template.
    StudioObject* GetStudioObject(StudioObjectType type);
    // The shown object holding this record, or none.
    StudioObject* FindObject(const UserStudioObjectData* record) const;
    // Every shown object's record takes its current child index (before a
    // store), so the stored indices always give the order on screen.
    void StoreOrder();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    StudioObject* Place(const StudioItemData& item, StudioObjectType type);
};

// The one background of the layout.
class StudioBgDisplayCanvas : public StudioBaseDisplayCanvas {
    WENDLE_COMPONENT(StudioBgDisplayCanvas)
public:
    engine::Ref<StudioObjectBg> studioObjectBg;

    void InitCanvas() override;
    // A doll is never a background: the base's AddItem for dolls answers none.
    using StudioBaseDisplayCanvas::AddItem;
    StudioObject* AddItem(const StudioItemData& _item) override;
    StudioObject* AddItem(const std::shared_ptr<UserStudioObjectData>& _record) override;
    void UpdateCanvas() override;
    void RemoveAll() override;

    void RemapReferences(const engine::CloneMap& map) override;
};
