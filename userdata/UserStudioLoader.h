#pragma once

#include "catalog/StudioItemData.h"
#include "engine/core/WriteResult.h"
#include "userdata/UserStudioObjectData.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct StoredReadReport;

// The player's studio data: the composition (one record per placed object
// plus the background record) and the ad-unlock records of studio items.
// Both are read from the player store on first use and written back whole
// after every change. A stored text that cannot be read whole is copied to a
// backup key first; the records that could be read are kept.
//
// Every change answers what became of its write (see WriteResult); the
// operations that answer something else leave it in LastWrite(). A change
// that could not be written stays on the stage (the stage objects share the
// records); the caller tells the player, and the next change that is written
// stores the whole composition with it.
class UserStudioLoader {
public:
    static constexpr const char* USER_STUDIO_ITEM_STATE_IDX = "USER USER_STUDIO_ITEM_STATE_IDX";
    static constexpr const char* USER_STUDIO_OBJECT_DATA_IDX = "USER_STUDIO_OBJECT_DATA_IDX";

    // The lists, read from the store on first use (and again after a reset).
    static UserStudioLoader& Instance();
    // Forgets both lists, so the next use reads the store again.
    static void ResetStatics();

    // The composition; the stage objects share these records.
    std::vector<std::shared_ptr<UserStudioObjectData>>& GetUserStudioObjectDatas() {
        return userStudioObjectDatas;
    }
    std::vector<std::shared_ptr<UserStudioObjectData>>& GetStudioObjectDatas() {
        return userStudioObjectDatas;
    }
    // The records of one kind, in list order: a scratch list refilled by
    // every call.
    const std::vector<UserStudioObjectData*>& GetStudioObjectDatas(StudioObjectType type);
    // The background record, made (from the first background of the
    // catalogue) and stored when missing; none when the catalogue has no
    // background.
    UserStudioObjectData* GetUserStudioObjectBgData();

    std::shared_ptr<UserStudioObjectData> AddStudioObject(const StudioItemData& item,
                                                          const StudioObjectPose& pose);
    // `objItem` is the catalogue item the stage object shows (none for a doll).
    engine::WriteResult UpdateStudioObj(UserStudioObjectData& record, const StudioItemData* objItem,
                                        const StudioObjectPose& pose,
                                        std::optional<std::string> addInfo);
    engine::WriteResult RemoveStudioObj(const UserStudioObjectData* record);
    // Takes out every object and brings the background back to the default;
    // placements waiting for their doll (below) stay.
    engine::WriteResult RemoveAll();
    // A doll placement whose slot no saved doll has: the doll list could
    // not be read whole, and the doll may come back with its copy. Such a
    // placement is not shown and stays as stored through a reset or a
    // composition put in the stage's place.
    static bool IsWaitingPlacement(const UserStudioObjectData& record);
    std::vector<UserStudioObjectData> WaitingPlacements() const;
    // Takes out every doll record of that slot; does not save.
    void RemoveChar(int idx);
    engine::WriteResult SaveUserStudioObjectData();

    UserStudioItemState& GetUserStudioItemState(std::string_view key);
    engine::WriteResult AddStudioItem(std::string_view key);
    bool CheckOwnItem(const StudioItemData& item) const;
    bool CheckOwnItem(std::string_view key) const;
    engine::WriteResult SaveUserStudioItemState();
    // What became of the latest write of either list (AddStudioObject and
    // GetUserStudioObjectBgData answer their record, so look here).
    engine::WriteResult LastWrite() const { return lastWrite; }
    // Called with every write of either list that was not saved, so the
    // screen that shows the studio can tell the player (the studio sets it).
    std::function<void(engine::WriteResult)> onWriteFailed;
    const std::deque<UserStudioItemState>& GetUserStudioItemStates() const {
        return userStudioItemStates;
    }

    // For the doll store: moves doll references from old slot numbers to
    // new ones; references to a slot not in the map are removed when
    // `dropUnknown` is set. Does not save. Answers whether anything changed.
    bool RemapCharacterRefs(const std::map<int32_t, int32_t>& oldToNew, bool dropUnknown);
    // The composition's stored text (what SaveUserStudioObjectData writes).
    std::string BuildUserStudioObjectDataText() const;

    // Reads both stored lists again.
    void Load();
    // Reads the composition again as it is stored (after a change that could
    // not be written); damaged text was already kept at the first load.
    void ReadStoredObjectDatas();

    // The stored forms, for tests and fuzzing.
    static std::vector<std::shared_ptr<UserStudioObjectData>>
    ParseObjectDatas(std::string_view text, StoredReadReport* report);
    static std::deque<UserStudioItemState> ParseItemStates(std::string_view text,
                                                           StoredReadReport* report);
    static std::string
    WriteObjectDatas(const std::vector<std::shared_ptr<UserStudioObjectData>>& records);
    static std::string WriteItemStates(const std::deque<UserStudioItemState>& records);

private:
    UserStudioLoader() = default;
    // The one loader, read or not.
    static UserStudioLoader& Object();
    std::deque<UserStudioItemState> userStudioItemStates;
    std::vector<std::shared_ptr<UserStudioObjectData>> userStudioObjectDatas;
    std::vector<UserStudioObjectData*> userStudioTempList;
    engine::WriteResult lastWrite;
    bool loaded = false;
};
