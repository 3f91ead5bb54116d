#pragma once

#include "engine/core/WriteResult.h"
#include "userdata/UserCustomItemState.h"

#include <deque>
#include <string>
#include <string_view>

struct CustomItemData;
struct StoredReadReport;

// Ownership of the dress-up items unlocked by rewarded ads, per item key.
// Read from the player store on first use; every change is committed
// before the call returns, so an unlock is never lost to a crash. An unlock
// that cannot be written (a full disk) still holds for this run, since the
// player has watched the ad for it; the caller tells the player, and the
// next ownership write that succeeds stores it with the rest. When the stored
// list could not be read and no copy of it could be kept, every write of it
// is paused for the run (the damaged text stays) and answers paused.
class UserCustomLoader {
public:
    static constexpr const char* USER_CUSTOM_ITEM_STATE_IDX = "USER_CUSTOM_ITEM_STATE_IDX";

    static UserCustomLoader& Instance();

    bool CheckOwn(const CustomItemData& _cItemData);
    UserCustomItemState& GetUserCustomItemState(const CustomItemData& _cIData);
    engine::WriteResult AddCustomItem(const CustomItemData& _cItemData);
    void LoadUserCustomItemState();
    engine::WriteResult SaveUserCustomItemState();
    const std::deque<UserCustomItemState>& GetUserCustomItemStates() const {
        return userCustomItemStates;
    }

    // The stored form, for tests and fuzzing.
    static std::deque<UserCustomItemState> ParseItemStates(std::string_view text,
                                                           StoredReadReport* report);
    static std::string WriteItemStates(const std::deque<UserCustomItemState>& list);

private:
    UserCustomLoader() = default;
    std::deque<UserCustomItemState> userCustomItemStates;
};
