/*
 * Holds the saved dolls and keeps their slot numbers in agreement with the studio's placements,
 * which name a doll by that number. The first Instance call reads the stored text, settles the
 * numbers and writes the list back. Later edits change the list in memory first, then save it, and
 * are undone when the write fails without being kept in memory. Packing the numbers into 0, 1, 2
 * also remaps the placements, so it is left out while a placement may belong to a doll that could
 * not be read.
 */
#include "userdata/UserCharacterLoader.h"

#include "catalog/CustomLoader.h"
#include "catalog/LocalLoader.h"
#include "catalog/StoredList.h"
#include "character/ColorHex.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "userdata/UserStudioLoader.h"

#include <algorithm>
#include <map>
#include <set>

// Gives the object without loading it, so ResetStatics does not start a load. It is never deleted
// and thus stays usable while other statics are destroyed.
UserCharacterLoader& UserCharacterLoader::Object() {
    static auto* loader = new UserCharacterLoader();
    return *loader;
}

UserCharacterLoader& UserCharacterLoader::Instance() {
    UserCharacterLoader& loader = Object();
    if (!loader.loaded)
        loader.LoadCharState();
    return loader;
}

void UserCharacterLoader::ResetStatics() {
    UserCharacterLoader& loader = Object();
    loader.userCharacterStates.clear();
    loader.loadFailed = false;
    loader.loaded = false;
}

// Losses are contained at the smallest level: a key that is not an object costs the key, a bad
// part record costs the part, and the doll stays. skippedRecords counts these losses and is added
// to the list reader's own count at the end.
std::vector<std::shared_ptr<UserCharacterState>>
UserCharacterLoader::ParseCharStates(std::string_view text, StoredReadReport* report) {
    std::vector<std::shared_ptr<UserCharacterState>> out;
    int skippedRecords = 0;
    StoredReadReport r = StoredList::Read(
        text, USER_CHARACTER_STATE_IDX, "UserCharacterLoader.LoadCharState",
        [&](JsonRecordReader& rec) {
            auto doll = std::make_shared<UserCharacterState>();
            doll->idx = rec.Int("idx");
            doll->name = rec.Text("name");
            const nlohmann::json* records = rec.Array("userCharacterCustomItemStates");
            for (size_t i = 0; records && i < records->size(); ++i) {
                JsonRecordReader item((*records)[i], "UserCharacterLoader.LoadCharState",
                                      rec.Where() + " part", i);
                try {
                    if (!item.IsObject())
                        throw JsonReadError(item.Where() + ": the record is not an object");
                    UserCharacterCustomItemState state;
                    state.partsType = item.Enum<CustomPartsType>("partsType");
                    if (!IsRealPartsType(state.partsType))
                        throw JsonReadError(item.Where() + ": \"partsType\" " +
                                            std::string(EnumName(state.partsType)) +
                                            " is not a part type");
                    if (const nlohmann::json* keys = item.Array("keys"))
                        for (size_t k = 0; k < keys->size(); ++k) {
                            JsonRecordReader key((*keys)[k], "UserCharacterLoader.LoadCharState",
                                                 item.Where() + " key", k);
                            if (!key.IsObject()) {
                                ++skippedRecords;
                                engine::Log::Error("[UserCharacterLoader.LoadCharState] {}: not "
                                                   "an object; the key is skipped",
                                                   key.Where());
                                continue;
                            }
                            state.keys.push_back(key.Text("key"));
                            skippedRecords += key.problems();
                        }
                    std::string color = item.Text("color");
                    // A colour that is there but cannot be parsed counts as a loss; a missing one
                    // is not counted here and leaves the state's own default.
                    if (auto parsed = ColorHex::Parse(color)) {
                        state.color = *parsed;
                    } else if (item.Has("color")) {
                        ++skippedRecords;
                        engine::Log::Error("[UserCharacterLoader.LoadCharState] {}: \"color\" "
                                           "\"{}\" is not a colour; the part stays white",
                                           item.Where(), color);
                    }
                    skippedRecords += item.problems();
                    doll->userCharacterCustomItemStates.push_back(std::move(state));
                } catch (const JsonReadError& e) {
                    ++skippedRecords;
                    engine::Log::Error("[UserCharacterLoader.LoadCharState] {}; the part record "
                                       "is skipped",
                                       e.what());
                }
            }
            out.push_back(std::move(doll));
        });
    // LoadCharState takes a skipped count above 0 as a failed load and then leaves the slots
    // alone, so a loss not added here could lead to placements being taken out.
    r.skipped += skippedRecords;
    if (report)
        *report = r;
    return out;
}

std::string
UserCharacterLoader::WriteCharStates(const std::vector<std::shared_ptr<UserCharacterState>>& list) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& doll : list) {
        nlohmann::ordered_json records = nlohmann::ordered_json::array();
        for (const auto& state : doll->userCharacterCustomItemStates) {
            nlohmann::ordered_json keys = nlohmann::ordered_json::array();
            for (const auto& key : state.keys)
                keys.push_back({{"key", key}});
            records.push_back({{"partsType", EnumName(state.partsType)},
                               {"keys", std::move(keys)},
                               {"color", ColorHex::ToRRGGBBAA(state.color)}});
        }
        out.push_back({{"idx", doll->idx},
                       {"name", doll->name},
                       {"userCharacterCustomItemStates", std::move(records)}});
    }
    return StoredList::Dump(out);
}

void UserCharacterLoader::LoadCharState() {
    // Set first: renumbering asks the studio's store, which may ask back.
    loaded = true;
    userCharacterStates.clear();
    loadFailed = false;
    std::string text = LocalLoader::Instance().GetStr(USER_CHARACTER_STATE_IDX);
    if (text.empty())
        return;
    StoredReadReport report;
    userCharacterStates = ParseCharStates(text, &report);
    // Kept after the load, because KeepsSlots asks it again at each removal.
    loadFailed = report.unreadable || report.skipped > 0;
    std::string kept = StoredList::KeepIfDamaged(USER_CHARACTER_STATE_IDX, text, report,
                                                 "UserCharacterLoader.LoadCharState");
    // Without a copy of damaged text, the load must not write over it.
    if (report.HadErrors() && kept.empty())
        return;
    // Renumbering takes out placements of dolls it does not know. After a loss those may belong to
    // a doll that failed to parse, so the numbers then stay as stored.
    if (loadFailed)
        KeepSlotsAndSave();
    else
        RenumberAndSave();
}

void UserCharacterLoader::KeepSlotsAndSave() {
    // The dolls that could be read keep the numbers the studio's placements
    // use; only a number that cannot be a slot, or one a doll before it
    // already has, is replaced (its placements stay with the first doll).
    std::set<int32_t> seen;
    std::vector<UserCharacterState*> unnumbered;
    for (auto& doll : userCharacterStates)
        if (doll->idx < 0 || !seen.insert(doll->idx).second)
            unnumbered.push_back(doll.get());
    for (UserCharacterState* doll : unnumbered)
        doll->idx = -1;
    // Each NewDollSlot call sees the numbers given before it. Stored idx 0, 0, -5 become 0, 1, 2
    // if no placement names 1 or 2.
    for (UserCharacterState* doll : unnumbered)
        doll->idx = NewDollSlot();
    SaveUserCharState();
}

// Slots that placements name count as used even when no doll has them; otherwise a new doll could
// appear in the place of a missing one.
std::set<int32_t> UserCharacterLoader::SlotsInUse() const {
    std::set<int32_t> used;
    for (const auto& doll : userCharacterStates)
        used.insert(doll->idx);
    for (const auto& r : UserStudioLoader::Instance().GetStudioObjectDatas())
        if (r->type == StudioObjectType::character && r->addInfo)
            if (auto slot = StoredList::ParseDecimal(*r->addInfo))
                used.insert(*slot);
    return used;
}

// Takes the lowest free number from 0 up: dolls 0 and 2 with a placement on 1 give 3.
int32_t UserCharacterLoader::NewDollSlot() const {
    std::set<int32_t> used = SlotsInUse();
    int32_t slot = 0;
    while (used.count(slot))
        ++slot;
    return slot;
}

// True while numbers must not move: the load lost something, or a placement names a slot without a
// doll. Dolls 0 and 1 with a placement on 4 give true.
bool UserCharacterLoader::KeepsSlots() const {
    if (loadFailed)
        return true;
    std::set<int32_t> saved;
    for (const auto& doll : userCharacterStates)
        saved.insert(doll->idx);
    for (const auto& r : UserStudioLoader::Instance().GetStudioObjectDatas())
        if (r->type == StudioObjectType::character && r->addInfo)
            if (auto slot = StoredList::ParseDecimal(*r->addInfo); slot && !saved.count(*slot))
                return true;
    return false;
}

void UserCharacterLoader::RenumberAndSave() {
    // Old slot number -> new one; with duplicate numbers the first doll keeps
    // the references.
    std::map<int32_t, int32_t> oldToNew;
    bool renumbered = false;
    for (size_t i = 0; i < userCharacterStates.size(); ++i) {
        auto& doll = userCharacterStates[i];
        // emplace leaves an existing entry alone, which is what gives the first doll the
        // references: idx 2, 5, 5 become 0, 1, 2 with the map 2 to 0 and 5 to 1.
        oldToNew.emplace(doll->idx, static_cast<int32_t>(i));
        renumbered = renumbered || doll->idx != static_cast<int32_t>(i);
        doll->idx = static_cast<int32_t>(i);
    }
    std::string dolls = WriteCharStates(userCharacterStates);
    if (!renumbered) {
        LocalLoader::Instance().SetStr(USER_CHARACTER_STATE_IDX, dolls);
        return;
    }
    UserStudioLoader& studio = UserStudioLoader::Instance();
    // Taken before the remap, which edits the studio's records in memory; afterwards the old text
    // could not be built.
    std::string before = studio.BuildUserStudioObjectDataText();
    size_t countBefore = studio.GetUserStudioObjectDatas().size();
    // References to slots that no doll had would show the wrong doll once
    // the numbers move; they are taken out, and the old composition is kept.
    if (!studio.RemapCharacterRefs(oldToNew, true)) {
        LocalLoader::Instance().SetStr(USER_CHARACTER_STATE_IDX, dolls);
        return;
    }
    // A smaller count is how the removal of placements shows; only then is the old text put in a
    // backup.
    if (studio.GetUserStudioObjectDatas().size() < countBefore) {
        std::string kept = LocalLoader::Instance().KeepBackup(
            UserStudioLoader::USER_STUDIO_OBJECT_DATA_IDX, before);
        engine::Log::Error("[UserCharacterLoader.LoadCharState] {} studio objects showed dolls "
                           "that are not saved; they were taken out (the old composition is "
                           "kept under '{}')",
                           countBefore - studio.GetUserStudioObjectDatas().size(), kept);
    }
    LocalLoader::Instance().SetStrs(
        {{UserStudioLoader::USER_STUDIO_OBJECT_DATA_IDX, studio.BuildUserStudioObjectDataText()},
         {USER_CHARACTER_STATE_IDX, dolls}});
}

engine::WriteResult UserCharacterLoader::SaveUserCharState() {
    return LocalLoader::Instance().SetStr(USER_CHARACTER_STATE_IDX,
                                          WriteCharStates(userCharacterStates));
}

UserCharacterState* UserCharacterLoader::GetUserCharacterState(int _idx) const {
    for (const auto& doll : userCharacterStates)
        if (doll->idx == _idx)
            return doll.get();
    return nullptr;
}

engine::WriteResult
UserCharacterLoader::AddUserCharState(std::shared_ptr<UserCharacterState> _targetCharState) {
    bool appended = false;
    // A doll whose number is in the list already is taken as known: the list is saved and nothing
    // is copied from the argument. A number that no doll has, such as -1, marks a new doll, which
    // then gets a fresh number in its place.
    if (_targetCharState && !GetUserCharacterState(_targetCharState->idx)) {
        _targetCharState->idx = NewDollSlot();
        userCharacterStates.push_back(std::move(_targetCharState));
        appended = true;
    }
    engine::WriteResult result = SaveUserCharState();
    // A new doll that did not reach the disk is not shown as saved.
    if (!result && !result.KeptInMemory() && appended)
        userCharacterStates.pop_back();
    return result;
}

engine::WriteResult
UserCharacterLoader::AddUserCharStates(std::vector<std::shared_ptr<UserCharacterState>> _dolls) {
    // Remembered so that one failed save takes back the whole batch. Each doll is appended before
    // the next asks for a number, so two new dolls cannot get the same one.
    const size_t before = userCharacterStates.size();
    for (auto& doll : _dolls) {
        if (!doll)
            continue;
        doll->idx = NewDollSlot();
        userCharacterStates.push_back(std::move(doll));
    }
    engine::WriteResult result = SaveUserCharState();
    // A result that is not saved but kept in memory counts as success; only a full failure shrinks
    // the list.
    if (!result && !result.KeptInMemory())
        userCharacterStates.resize(before);
    return result;
}

engine::WriteResult
UserCharacterLoader::RemoveUserCharState(const UserCharacterState* _uCharState) {
    auto it = std::find_if(userCharacterStates.begin(), userCharacterStates.end(),
                           [&](const auto& d) { return d.get() == _uCharState; });
    // The search goes by address, not slot number. A doll that is not in the list needs no write
    // and is reported as saved.
    if (it == userCharacterStates.end())
        return engine::WriteStatus::saved;
    // What the lists were, to be put back if the deletion cannot be written.
    std::vector<std::shared_ptr<UserCharacterState>> before = userCharacterStates;
    // The copy above holds pointers only, so the renumbering below shows through it; the old
    // numbers need a list of their own.
    std::vector<int32_t> beforeIdx;
    for (const auto& doll : before)
        beforeIdx.push_back(doll->idx);
    std::shared_ptr<UserCharacterState> removed = *it;

    userCharacterStates.erase(it);
    UserStudioLoader& studio = UserStudioLoader::Instance();
    // While placements wait for dolls that could not be read, the others
    // keep their numbers: moving one down could land it on such a slot.
    if (!KeepsSlots()) {
        std::map<int32_t, int32_t> oldToNew;
        // The gap is closed: with dolls 0, 1, 2 and 1 removed, the map sends 0 to 0 and 2 to 1,
        // and the placements follow.
        for (size_t i = 0; i < userCharacterStates.size(); ++i) {
            oldToNew.emplace(userCharacterStates[i]->idx, static_cast<int32_t>(i));
            userCharacterStates[i]->idx = static_cast<int32_t>(i);
        }
        studio.RemapCharacterRefs(oldToNew, false);
    }
    // Both lists in one transaction: a kill can never leave the composition
    // renumbered and the doll list not (or the other way round).
    engine::WriteResult result = LocalLoader::Instance().SetStrs(
        {{UserStudioLoader::USER_STUDIO_OBJECT_DATA_IDX, studio.BuildUserStudioObjectDataText()},
         {USER_CHARACTER_STATE_IDX, WriteCharStates(userCharacterStates)}});
    if (result || result.KeptInMemory()) {
        // The picture is released even if something else still holds the doll; after a failed
        // write the doll comes back with it.
        removed->charSprite.reset();
        return result;
    }
    // Not written: the doll and every number come back, and the studio's
    // records are read again as they are stored.
    userCharacterStates = std::move(before);
    for (size_t i = 0; i < userCharacterStates.size(); ++i)
        userCharacterStates[i]->idx = beforeIdx[i];
    // The remap above may have changed the studio's records in memory, so they are taken from the
    // store, which still has the old numbers.
    studio.ReadStoredObjectDatas();
    return result;
}

// The name is set before saving because SaveUserCharState writes the whole list; the doll must be
// in that list for its name to be stored.
engine::WriteResult UserCharacterLoader::ChangeName(UserCharacterState& _uCharState,
                                                    std::string_view _name) {
    std::string old = std::move(_uCharState.name);
    _uCharState.name = std::string(_name);
    engine::WriteResult result = SaveUserCharState();
    if (!result && !result.KeptInMemory())
        _uCharState.name = std::move(old);
    return result;
}

// Tests start each case as a new run does: the list is read from the store
// on first use.
WENDLE_RESET_WITH_WORLD(UserCharacterLoader::ResetStatics);
