/*
 * Holds the studio composition and the unlock records of studio items, turns both to and from JSON
 * text, and applies the edits made on the stage. Instance() loads both lists once; after that,
 * edits change the shared records in memory and most then write their list whole. The operations
 * that serve the doll list, RemoveChar and RemapCharacterRefs, leave the writing to their caller.
 * A doll record names its doll by the slot number written as text in addInfo, which is what ties
 * this data to UserCharacterLoader.
 */
#include "userdata/UserStudioLoader.h"

#include "catalog/LocalLoader.h"
#include "catalog/StoredList.h"
#include "catalog/StudioLoader.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "userdata/UserCharacterLoader.h"

#include <algorithm>

UserStudioLoader& UserStudioLoader::Object() {
    static auto* loader = new UserStudioLoader();
    return *loader;
}

UserStudioLoader& UserStudioLoader::Instance() {
    UserStudioLoader& loader = Object();
    if (!loader.loaded)
        loader.Load();
    return loader;
}

void UserStudioLoader::ResetStatics() {
    // Taken from Object() and not Instance(), so a reset does not first read the lists it is about
    // to forget. The write handler is dropped too and has to be set again afterwards.
    UserStudioLoader& loader = Object();
    loader.userStudioItemStates.clear();
    loader.userStudioObjectDatas.clear();
    loader.userStudioTempList.clear();
    loader.lastWrite = {};
    loader.onWriteFailed = nullptr;
    loader.loaded = false;
}

std::deque<UserStudioItemState> UserStudioLoader::ParseItemStates(std::string_view text,
                                                                  StoredReadReport* report) {
    std::deque<UserStudioItemState> out;
    StoredReadReport r = StoredList::Read(text, USER_STUDIO_ITEM_STATE_IDX, "UserStudioLoader.Load",
                                          [&](JsonRecordReader& rec) {
                                              UserStudioItemState state;
                                              state.key = rec.Text("key");
                                              state.own = rec.Bool("own");
                                              out.push_back(std::move(state));
                                          });
    if (report)
        *report = r;
    return out;
}

std::vector<std::shared_ptr<UserStudioObjectData>>
UserStudioLoader::ParseObjectDatas(std::string_view text, StoredReadReport* report) {
    std::vector<std::shared_ptr<UserStudioObjectData>> out;
    StoredReadReport r = StoredList::Read(
        text, USER_STUDIO_OBJECT_DATA_IDX, "UserStudioLoader.Load", [&](JsonRecordReader& rec) {
            auto record = std::make_shared<UserStudioObjectData>();
            record->type = rec.Enum<StudioObjectType>("type");
            // The throw comes before push_back, so a record with the enum's count value as its
            // type never enters the list.
            if (!IsRealStudioObjectType(record->type))
                throw JsonReadError(rec.Where() + ": \"type\" count is not an object kind");
            record->key = rec.Text("key");
            // Position and scale are stored as x and y only, so their z is 0 after every load;
            // rotation keeps all three axes.
            record->pos = {rec.Float("pos_x"), rec.Float("pos_y"), 0};
            record->rot = {rec.Float("rot_x"), rec.Float("rot_y"), rec.Float("rot_z")};
            record->scale = {rec.Float("scale_x"), rec.Float("scale_y"), 0};
            record->siblingIndex = rec.Int("siblingIndex");
            if (rec.Has("addInfo"))
                record->addInfo = rec.Text("addInfo");
            out.push_back(std::move(record));
        });
    if (report)
        *report = r;
    return out;
}

std::string UserStudioLoader::WriteItemStates(const std::deque<UserStudioItemState>& records) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& s : records)
        out.push_back({{"key", s.key}, {"own", s.own}});
    return StoredList::Dump(out);
}

std::string UserStudioLoader::WriteObjectDatas(
    const std::vector<std::shared_ptr<UserStudioObjectData>>& records) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& r : records) {
        nlohmann::ordered_json o;
        o["key"] = r->key;
        o["type"] = EnumName(r->type);
        o["pos_x"] = StoredList::Number(r->pos.x);
        o["pos_y"] = StoredList::Number(r->pos.y);
        o["rot_x"] = StoredList::Number(r->rot.x);
        o["rot_y"] = StoredList::Number(r->rot.y);
        o["rot_z"] = StoredList::Number(r->rot.z);
        o["scale_x"] = StoredList::Number(r->scale.x);
        o["scale_y"] = StoredList::Number(r->scale.y);
        o["siblingIndex"] = r->siblingIndex;
        // An empty addInfo is left out just like a missing one, so both come back from the store
        // as no value.
        if (r->addInfo && !r->addInfo->empty())
            o["addInfo"] = *r->addInfo;
        out.push_back(std::move(o));
    }
    return StoredList::Dump(out);
}

void UserStudioLoader::Load() {
    // Set before the reading starts, so a call to Instance() in the middle of a load would get
    // this object and not begin a second load.
    loaded = true;
    userStudioItemStates.clear();
    userStudioObjectDatas.clear();
    userStudioTempList.clear();
    LocalLoader& store = LocalLoader::Instance();
    std::string items = store.GetStr(USER_STUDIO_ITEM_STATE_IDX);
    if (!items.empty()) {
        StoredReadReport report;
        userStudioItemStates = ParseItemStates(items, &report);
        // Gets the text exactly as it was read, and runs before a later save can replace that text
        // with only the records that were readable.
        StoredList::KeepIfDamaged(USER_STUDIO_ITEM_STATE_IDX, items, report,
                                  "UserStudioLoader.Load");
    }
    std::string objects = store.GetStr(USER_STUDIO_OBJECT_DATA_IDX);
    if (!objects.empty()) {
        StoredReadReport report;
        userStudioObjectDatas = ParseObjectDatas(objects, &report);
        StoredList::KeepIfDamaged(USER_STUDIO_OBJECT_DATA_IDX, objects, report,
                                  "UserStudioLoader.Load");
    }
}

void UserStudioLoader::ReadStoredObjectDatas() {
    // The scratch list points into the records about to be replaced, so it is emptied first. The
    // parse makes new record objects: a shared pointer held elsewhere still works, but its record
    // is no longer part of the composition and changes to it are not saved.
    userStudioTempList.clear();
    userStudioObjectDatas =
        ParseObjectDatas(LocalLoader::Instance().GetStr(USER_STUDIO_OBJECT_DATA_IDX), nullptr);
}

const std::vector<UserStudioObjectData*>&
UserStudioLoader::GetStudioObjectDatas(StudioObjectType type) {
    // The pointers do not own their records. Use them before the composition changes or another
    // kind is asked for, since the next call refills this same list.
    userStudioTempList.clear();
    for (const auto& r : userStudioObjectDatas)
        if (r->type == type)
            userStudioTempList.push_back(r.get());
    return userStudioTempList;
}

UserStudioObjectData* UserStudioLoader::GetUserStudioObjectBgData() {
    // The first background record in list order counts. With none, one is appended and saved, so
    // this getter can write to the store.
    for (const auto& r : userStudioObjectDatas)
        if (r->type == StudioObjectType::bg)
            return r.get();
    const auto& backgrounds = StudioLoader::Instance().GetStudioItemDatas(StudioObjectType::bg);
    if (backgrounds.empty()) {
        engine::Log::Error("[UserStudioLoader.GetUserStudioObjectBgData] the studio catalogue "
                           "has no background");
        return nullptr;
    }
    auto record = std::make_shared<UserStudioObjectData>();
    record->type = StudioObjectType::bg;
    record->key = backgrounds.front()->key;
    record->scale = {};
    userStudioObjectDatas.push_back(record);
    SaveUserStudioObjectData();
    return record.get();
}

std::shared_ptr<UserStudioObjectData>
UserStudioLoader::AddStudioObject(const StudioItemData& item, const StudioObjectPose& pose) {
    std::shared_ptr<UserStudioObjectData> record;
    if (item.type == StudioObjectType::bg) {
        // Called for its effect: it makes sure a background record exists if the catalogue has a
        // background. The loop then finds the shared pointer to it, as the call itself answers
        // only a raw one. Choosing a background therefore changes the key of the existing record
        // and does not add a second one; the pose is ignored.
        GetUserStudioObjectBgData();
        for (const auto& r : userStudioObjectDatas)
            if (r->type == StudioObjectType::bg) {
                record = r;
                break;
            }
        // Reached only when there was no background record and the catalogue had none to make one
        // from.
        if (!record) {
            record = std::make_shared<UserStudioObjectData>();
            record->type = StudioObjectType::bg;
            record->scale = {};
            userStudioObjectDatas.push_back(record);
        }
        record->key = item.key;
    } else {
        record = std::make_shared<UserStudioObjectData>();
        record->type = item.type;
        record->key = item.key;
        record->pos = pose.pos;
        record->rot = pose.rot;
        record->scale = pose.scale;
        record->siblingIndex = pose.siblingIndex;
        userStudioObjectDatas.push_back(record);
    }
    SaveUserStudioObjectData();
    return record;
}

engine::WriteResult UserStudioLoader::UpdateStudioObj(UserStudioObjectData& record,
                                                      const StudioItemData* objItem,
                                                      const StudioObjectPose& pose,
                                                      std::optional<std::string> addInfo) {
    // A background takes only a new key and ignores pose and addInfo. Every other kind takes those
    // and keeps its key, whatever objItem is. An addInfo passed as no value clears the stored one.
    if (record.type == StudioObjectType::bg) {
        if (objItem)
            record.key = objItem->key;
    } else {
        record.pos = pose.pos;
        record.rot = pose.rot;
        record.scale = pose.scale;
        record.siblingIndex = pose.siblingIndex;
        record.addInfo = std::move(addInfo);
    }
    return SaveUserStudioObjectData();
}

engine::WriteResult UserStudioLoader::RemoveStudioObj(const UserStudioObjectData* record) {
    // Compares addresses, not contents, so of two equal placements only the given one goes. The
    // list may hold the last reference, so the caller's pointer may be dangling afterwards. The
    // list is saved even when nothing matched.
    std::erase_if(userStudioObjectDatas, [&](const auto& r) { return r.get() == record; });
    return SaveUserStudioObjectData();
}

bool UserStudioLoader::IsWaitingPlacement(const UserStudioObjectData& record) {
    if (record.type != StudioObjectType::character || !record.addInfo)
        return false;
    // Text that is not a number is not a waiting placement. For example, with dolls in slots 0 to
    // 2, a record with addInfo "3" is waiting and one with "1" is not.
    auto slot = StoredList::ParseDecimal(*record.addInfo);
    return slot && !UserCharacterLoader::Instance().GetUserCharacterState(*slot);
}

std::vector<UserStudioObjectData> UserStudioLoader::WaitingPlacements() const {
    // Answers copies, so they outlive a replacement of the list they came from.
    std::vector<UserStudioObjectData> out;
    for (const auto& r : userStudioObjectDatas)
        if (IsWaitingPlacement(*r))
            out.push_back(*r);
    return out;
}

engine::WriteResult UserStudioLoader::RemoveAll() {
    const StudioItemData* def = StudioLoader::Instance().GetDefaultData(StudioObjectType::bg);
    std::erase_if(userStudioObjectDatas, [&](const auto& r) {
        // Has to come before the kind test, which would otherwise remove a waiting placement as an
        // ordinary non-background object.
        if (IsWaitingPlacement(*r))
            return false;
        if (r->type != StudioObjectType::bg)
            return true;
        // The background record stays the same object, so whoever shares it sees the new key.
        // Without a default in the catalogue it keeps its present key.
        if (def)
            r->key = def->key;
        return false;
    });
    return SaveUserStudioObjectData();
}

// Must run while the dolls still have their old slots. If doll 1 of 0, 1 and 2 is deleted and the
// rest renumbered first, the former doll 2 has slot 1 and RemoveChar(1) would take out its
// placements. Records whose addInfo is missing or not a number stay.
void UserStudioLoader::RemoveChar(int idx) {
    std::erase_if(userStudioObjectDatas, [&](const auto& r) {
        if (r->type != StudioObjectType::character || !r->addInfo)
            return false;
        auto n = StoredList::ParseDecimal(*r->addInfo);
        return n && *n == idx;
    });
}

bool UserStudioLoader::RemapCharacterRefs(const std::map<int32_t, int32_t>& oldToNew,
                                          bool dropUnknown) {
    // Each record is looked up once by its old number, so chained moves do not run into each
    // other. With {2 to 1, 3 to 2}, a record with "3" becomes "2" and is not carried on to "1".
    bool changed = false;
    std::erase_if(userStudioObjectDatas, [&](const auto& r) {
        if (r->type != StudioObjectType::character || !r->addInfo)
            return false;
        auto n = StoredList::ParseDecimal(*r->addInfo);
        if (!n)
            return false;
        auto it = oldToNew.find(*n);
        if (it == oldToNew.end()) {
            // An unknown slot counts as a change only when its record is dropped; otherwise the
            // reference stays as it is.
            changed = changed || dropUnknown;
            return dropUnknown;
        }
        std::string text = std::to_string(it->second);
        // A slot mapped to itself is not a change, so a map that moves nothing and drops nothing
        // answers false.
        if (*r->addInfo != text) {
            r->addInfo = text;
            changed = true;
        }
        return false;
    });
    return changed;
}

std::string UserStudioLoader::BuildUserStudioObjectDataText() const {
    return WriteObjectDatas(userStudioObjectDatas);
}

engine::WriteResult UserStudioLoader::SaveUserStudioObjectData() {
    // Stored before the handler is called, so a handler that asks LastWrite() sees this failure.
    lastWrite = LocalLoader::Instance().SetStr(USER_STUDIO_OBJECT_DATA_IDX,
                                               BuildUserStudioObjectDataText());
    if (!lastWrite && onWriteFailed)
        onWriteFailed(lastWrite);
    return lastWrite;
}

UserStudioItemState& UserStudioLoader::GetUserStudioItemState(std::string_view key) {
    for (auto& s : userStudioItemStates)
        if (s.key == key)
            return s;
    // Adds an unowned record in memory only; it reaches the store with the next save of this list.
    // The key is copied because the view may not outlive the call.
    userStudioItemStates.push_back({std::string(key), false});
    return userStudioItemStates.back();
}

engine::WriteResult UserStudioLoader::AddStudioItem(std::string_view key) {
    GetUserStudioItemState(key).own = true;
    return SaveUserStudioItemState();
}

bool UserStudioLoader::CheckOwnItem(const StudioItemData& item) const {
    if (item.currency != Currency::ad)
        return true;
    return CheckOwnItem(item.key);
}

bool UserStudioLoader::CheckOwnItem(std::string_view key) const {
    // Searches without adding, unlike GetUserStudioItemState, so a check leaves the list as it was
    // and an unknown key counts as not owned.
    for (const auto& s : userStudioItemStates)
        if (s.key == key)
            return s.own;
    return false;
}

engine::WriteResult UserStudioLoader::SaveUserStudioItemState() {
    // Shares lastWrite with the composition's save, so LastWrite() tells only of whichever list
    // was written last.
    lastWrite = LocalLoader::Instance().SetStr(USER_STUDIO_ITEM_STATE_IDX,
                                               WriteItemStates(userStudioItemStates));
    if (!lastWrite && onWriteFailed)
        onWriteFailed(lastWrite);
    return lastWrite;
}

// Tests start each case as a new run does: both lists are read from the
// store on first use.
WENDLE_RESET_WITH_WORLD(UserStudioLoader::ResetStatics);
