/*
 * Turns stored studio records into objects on the stage, and the player's new placements into
 * records. The object canvas draws dolls, stickers and bubbles from a pool that grows by cloning
 * templates, while the background canvas reuses one fixed object. Each UpdateCanvas rebuilds its
 * view from UserStudioLoader, going through the AddItem that takes a record; the other AddItem
 * forms also write to that store. SetTypes has to come before InitCanvas on the object canvas,
 * because the rebuild walks the type list.
 */
#include "studio/StudioDisplayCanvas.h"

#include "catalog/StoredList.h"
#include "catalog/StudioLoader.h"
#include "character/UserCharacterState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "studio/StudioLayout.h"
#include "studio/StudioObject.h"
#include "userdata/UserCharacterLoader.h"
#include "userdata/UserStudioLoader.h"

#include <algorithm>
#include <string>

namespace {

// The item record of a placed doll: its picture is the doll's thumbnail.
StudioItemData DollItem(const UserCharacterState& doll) {
    // Just these three fields are filled; the rest keep their defaults, as a doll is not looked up
    // in the catalogue.
    StudioItemData item;
    item.type = StudioObjectType::character;
    item.menuCategory = StudioMenuCategory::character;
    item.picture = doll.charSprite;
    return item;
}

} // namespace

// --- base -------------------------------------------------------------------

void StudioBaseDisplayCanvas::InitCanvas() {
    rectTr = gameObject().GetComponent<engine::RectTransform>();
}

void StudioBaseDisplayCanvas::SetTypes(const std::vector<StudioObjectType>& _types) {
    studioObjectTypes = _types;
}

// The base versions place nothing, so a canvas overrides just the kinds of placement it supports.
StudioObject* StudioBaseDisplayCanvas::AddItem(const StudioItemData&) {
    return nullptr;
}
StudioObject* StudioBaseDisplayCanvas::AddItem(const std::shared_ptr<UserStudioObjectData>&) {
    return nullptr;
}
StudioObject* StudioBaseDisplayCanvas::AddItem(const StudioItemData&, const UserCharacterState&) {
    return nullptr;
}

bool StudioBaseDisplayCanvas::Handles(StudioObjectType type) const {
    return std::find(studioObjectTypes.begin(), studioObjectTypes.end(), type) !=
           studioObjectTypes.end();
}

// --- dolls, stickers, bubbles -----------------------------------------------

void StudioObjectDisplayCanvas::InitCanvas() {
    StudioBaseDisplayCanvas::InitCanvas();
    UpdateCanvas();
}

// Looks for a hidden pooled object of the type first and clones the matching template when there
// is none. A reused object comes back still hidden and with its old data, so callers have to
// activate it and set its data. The answer is null without a container or a template of that type.
StudioObject* StudioObjectDisplayCanvas::GetStudioObject(StudioObjectType type) {
    for (auto& pooled : studioObjectPoolings)
        if (pooled && !pooled->IsShown() && pooled->type == type)
            return pooled.Get();
    if (!spawnRectTr)
        return nullptr;
    for (auto& tmpl : studioObjects) {
        if (!tmpl || tmpl->type != type)
            continue;
        engine::GameObject* copy = tmpl->gameObject().Clone(&spawnRectTr->gameObject());
        auto* object = copy->GetComponent<StudioObject>();
        if (!object)
            return nullptr;
        // Runs once per copy, before it joins the pool; reused objects skip it.
        object->InitObj();
        studioObjectPoolings.emplace_back(object);
        return object;
    }
    return nullptr;
}

StudioObject* StudioObjectDisplayCanvas::Place(const StudioItemData& item, StudioObjectType type) {
    StudioObject* object = GetStudioObject(type);
    if (!object)
        return nullptr;
    // New objects appear at the stage centre, in front. One that would
    // cover another exactly (a second sticker tapped in a row) steps aside,
    // so that each stays in sight and can be picked up.
    auto taken = [this, object](engine::Vector2 at) {
        // Hidden objects and the one being placed do not count. Positions less than one unit apart
        // are treated as the same spot.
        for (auto& other : studioObjectPoolings)
            if (other && other.Get() != object && other->IsShown() &&
                (other->StagePosition() - at).Length() < 1.0f)
                return true;
        return false;
    };
    engine::Vector2 at{0, 0};
    // With objects at the centre and one step out, the new one lands two steps out. If the spot
    // after the last allowed step is taken too, it goes back to the centre and overlaps.
    for (int step = 0; step < StudioLayout::kSpawnSteps && taken(at); ++step)
        at = at + StudioLayout::kSpawnStep;
    if (taken(at))
        at = {0, 0};
    object->SetStagePosition(at);
    object->gameObject().SetAsLastSibling();
    (void)item;
    return object;
}

StudioObject* StudioObjectDisplayCanvas::AddItem(const StudioItemData& _item) {
    StudioObject* object = Place(_item, _item.type);
    if (!object)
        return nullptr;
    // Place has already set the position, so the pose stored in the new record is the final one.
    auto record = UserStudioLoader::Instance().AddStudioObject(_item, object->Pose());
    object->ActiveObj(true);
    object->SetData(&_item, record);
    object->UpdatePanel();
    return object;
}

StudioObject* StudioObjectDisplayCanvas::AddItem(const StudioItemData& _item,
                                                 const UserCharacterState& _doll) {
    StudioObject* object = Place(_item, StudioObjectType::character);
    if (!object)
        return nullptr;
    UserStudioLoader& store = UserStudioLoader::Instance();
    // Works on a copy, because the type is forced to character and a missing picture is filled in
    // from the doll.
    StudioItemData item = _item;
    item.type = StudioObjectType::character;
    if (!item.picture)
        item.picture = _doll.charSprite;
    object->SetOwnItem(item);
    auto record = store.AddStudioObject(item, object->Pose());
    // The doll's idx goes along as decimal text, for example 12 as "12"; a rebuild parses addInfo
    // back into that number to find the doll.
    store.UpdateStudioObj(*record, nullptr, object->Pose(), std::to_string(_doll.idx));
    object->ActiveObj(true);
    // Takes the object's own copy, since the local item ends with this call.
    object->SetData(object->OwnItem(), record);
    object->UpdatePanel();
    return object;
}

// Restores a placement without creating a record. The item comes from the catalogue by key;
// failing that, a character record is resolved through the saved doll whose idx is in addInfo. If
// neither is found the answer is null and the record stays in the store.
StudioObject*
StudioObjectDisplayCanvas::AddItem(const std::shared_ptr<UserStudioObjectData>& _record) {
    if (!_record)
        return nullptr;
    const StudioItemData* item = StudioLoader::Instance().GetStudioItemData(_record->key);
    std::optional<StudioItemData> dollItem;
    if (!item) {
        if (_record->type != StudioObjectType::character) {
            engine::Log::Warning("[StudioObjectDisplayCanvas] AddItem: the catalogue has no item "
                                 "'{}'; the placement is kept but not shown",
                                 _record->key);
            return nullptr;
        }
        // Missing or unparsable text gives no slot, and so no doll.
        auto slot = _record->addInfo ? StoredList::ParseDecimal(*_record->addInfo) : std::nullopt;
        const UserCharacterState* doll =
            slot ? UserCharacterLoader::Instance().GetUserCharacterState(*slot) : nullptr;
        if (!doll)
            return nullptr;
        dollItem = DollItem(*doll);
    }
    StudioObject* object = GetStudioObject(_record->type);
    if (!object)
        return nullptr;
    object->SetStagePosition({_record->pos.x, _record->pos.y});
    object->gameObject().transform().SetLocalEulerAngles(_record->rot);
    // The record's scale holds the width and height of the rect, not a factor: x 200 and y 150
    // give a 200 by 150 object.
    if (object->rectTr)
        object->rectTr->SetSizeDelta({_record->scale.x, _record->scale.y});
    object->ActiveObj(true);
    if (dollItem) {
        object->SetOwnItem(*dollItem);
        // Points item at the object's copy, because dollItem lives only until this method returns.
        item = object->OwnItem();
    }
    object->SetData(item, _record);
    object->UpdatePanel();
    return object;
}

// Hides the whole pool first, so that the AddItem calls below can reuse those objects instead of
// cloning more. Records that cannot be shown are skipped by AddItem.
void StudioObjectDisplayCanvas::UpdateCanvas() {
    for (auto& pooled : studioObjectPoolings)
        if (pooled)
            pooled->ActiveObj(false);
    UserStudioLoader& store = UserStudioLoader::Instance();
    for (StudioObjectType type : studioObjectTypes) {
        // The scratch list is refilled by the next call: take the records first.
        std::vector<std::shared_ptr<UserStudioObjectData>> records;
        for (const auto& r : store.GetStudioObjectDatas())
            if (r->type == type)
                records.push_back(r);
        for (const auto& r : records)
            AddItem(r);
    }
    // Front to back as stored: ascending stored index, ties in pool order.
    // (Indices are taken among every child, hidden ones included, so they
    // are compared rather than set one by one.)
    std::vector<StudioObject*> shown;
    for (auto& pooled : studioObjectPoolings)
        if (pooled && pooled->IsShown() && pooled->userStudioObjectData)
            shown.push_back(pooled.Get());
    std::stable_sort(shown.begin(), shown.end(), [](StudioObject* a, StudioObject* b) {
        return a->userStudioObjectData->siblingIndex < b->userStudioObjectData->siblingIndex;
    });
    // Each call moves one object to the end of the child list, so stored indices 5, 2, 9 end up in
    // the order 2, 5, 9, with 9 last, where Place also puts new objects.
    for (StudioObject* o : shown)
        o->gameObject().SetAsLastSibling();
}

// Hidden children count in the index, so the stored values may have gaps, such as 1 and 4. That
// does no harm, as UpdateCanvas only compares them.
void StudioObjectDisplayCanvas::StoreOrder() {
    for (auto& pooled : studioObjectPoolings)
        if (pooled && pooled->IsShown() && pooled->userStudioObjectData)
            pooled->userStudioObjectData->siblingIndex = pooled->gameObject().GetSiblingIndex();
}

// Hides the objects and leaves them in the pool for reuse; no record is deleted here.
void StudioObjectDisplayCanvas::RemoveAll() {
    for (auto& pooled : studioObjectPoolings)
        if (pooled)
            pooled->ActiveObj(false);
}

// Compares the record's address, not its contents. The shown test matters because a hidden pooled
// object can still hold the record it had before.
StudioObject* StudioObjectDisplayCanvas::FindObject(const UserStudioObjectData* record) const {
    if (!record)
        return nullptr;
    for (auto& pooled : studioObjectPoolings)
        if (pooled && pooled->IsShown() && pooled->userStudioObjectData.get() == record)
            return pooled.Get();
    return nullptr;
}

void StudioObjectDisplayCanvas::RemapReferences(const engine::CloneMap& map) {
    rectTr = map.Map(rectTr);
    spawnRectTr = map.Map(spawnRectTr);
    for (auto& t : studioObjects)
        t = map.Map(t);
    for (auto& p : studioObjectPoolings)
        p = map.Map(p);
}

// --- background -------------------------------------------------------------

void StudioBgDisplayCanvas::InitCanvas() {
    StudioBaseDisplayCanvas::InitCanvas();
    if (studioObjectBg)
        studioObjectBg->InitObj();
    UpdateCanvas();
}

void StudioBgDisplayCanvas::UpdateCanvas() {
    UserStudioLoader& store = UserStudioLoader::Instance();
    store.GetUserStudioObjectBgData();
    for (const auto& r : store.GetStudioObjectDatas())
        if (r->type == StudioObjectType::bg) {
            // The first background record found is the one shown; later ones are ignored.
            AddItem(r);
            return;
        }
}

StudioObject* StudioBgDisplayCanvas::AddItem(const std::shared_ptr<UserStudioObjectData>& _record) {
    if (!studioObjectBg || !_record)
        return nullptr;
    StudioLoader& catalogue = StudioLoader::Instance();
    const StudioItemData* item = catalogue.GetStudioItemData(_record->key);
    if (!item) {
        // An update may have taken the background away, or the catalogue has
        // no default: show the default (or first) one and keep the record,
        // so the player's choice comes back if the item does.
        item = catalogue.GetDefaultData(StudioObjectType::bg);
        // The choice falls from the record's own item to the default, then to the first background
        // listed, then to none.
        if (!item) {
            const auto& all = catalogue.GetStudioItemDatas(StudioObjectType::bg);
            item = all.empty() ? nullptr : all.front();
        }
        engine::Log::Warning("[StudioBgDisplayCanvas] AddItem: the catalogue has no background "
                             "'{}'; showing '{}' (the record is kept)",
                             _record->key, item ? item->key : std::string("nothing"));
        if (!item)
            return nullptr;
    }
    studioObjectBg->SetData(item, _record);
    studioObjectBg->UpdatePanel();
    return studioObjectBg.Get();
}

// Changing the background reuses the record already stored, so the layout keeps one; a new record
// is added when none exists.
StudioObject* StudioBgDisplayCanvas::AddItem(const StudioItemData& _item) {
    if (!studioObjectBg)
        return nullptr;
    UserStudioLoader& store = UserStudioLoader::Instance();
    // Holds a shared copy of the pointer, so the record stays valid even if the store refills its
    // list.
    std::shared_ptr<UserStudioObjectData> record;
    store.GetUserStudioObjectBgData();
    for (const auto& r : store.GetStudioObjectDatas())
        if (r->type == StudioObjectType::bg) {
            record = r;
            break;
        }
    if (!record)
        record = store.AddStudioObject(_item, studioObjectBg->Pose());
    studioObjectBg->SetData(&_item, record);
    // A reused record still describes the former background, so the new item is written into it.
    store.UpdateStudioObj(*record, &_item, studioObjectBg->Pose(), std::nullopt);
    studioObjectBg->UpdatePanel();
    return studioObjectBg.Get();
}

// The background object is not hidden; it is given the default item's picture instead, from thum
// if that is set and otherwise from sprite. Without a default the current picture stays. The
// stored record is not changed.
void StudioBgDisplayCanvas::RemoveAll() {
    if (!studioObjectBg || !studioObjectBg->objImg)
        return;
    const StudioItemData* def = StudioLoader::Instance().GetDefaultData(StudioObjectType::bg);
    if (def && !def->thum.empty())
        studioObjectBg->objImg->SetSprite(def->thum);
    else if (def)
        studioObjectBg->objImg->SetSprite(def->sprite);
}

void StudioBgDisplayCanvas::RemapReferences(const engine::CloneMap& map) {
    rectTr = map.Map(rectTr);
    studioObjectBg = map.Map(studioObjectBg);
}
