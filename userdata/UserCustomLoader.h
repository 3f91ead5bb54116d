#pragma once

#include "userdata/UserCustomItemState.h"

#include <deque>
#include <string>
#include <string_view>

struct CustomItemData;
struct StoredReadReport;

// Ownership of the dress-up items unlocked by rewarded ads, per item key.
// Read from the player store on first use; every change is committed
// before the call returns, so an unlock is never lost to a crash.
class UserCustomLoader {
public:
    static constexpr const char* USER_CUSTOM_ITEM_STATE_IDX = "USER_CUSTOM_ITEM_STATE_IDX";

    static UserCustomLoader& Instance();

    bool CheckOwn(const CustomItemData& _cItemData);
    UserCustomItemState& GetUserCustomItemState(const CustomItemData& _cIData);
    void AddCustomItem(const CustomItemData& _cItemData);
    void LoadUserCustomItemState();
    bool SaveUserCustomItemState();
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
