#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The player profile of the shared library: counters and settings kept in
// one file ("UserData", Base64 name and content) in the data folder. The
// members and their order are the stored JSON form.
namespace Vantorra::Core {

class UserData {
public:
    static constexpr int SKIN_ID_MAX = 100;
    static constexpr int BANNER_ID_MAX = 10;

    int32_t score = 0;
    int32_t last_ranking = 0;
    std::string fb_id;
    int32_t color = -1;
    int32_t skin = -1;
    int32_t item = -1;
    int32_t coin = 0;
    int32_t key = 0;
    int32_t stage = 1;
    int32_t adimpressionCount = 0;
    int32_t rvimpressionCount = 0;
    int32_t isimpressionCount = 0;
    std::string nick_name;
    std::string country = "US";
    std::string createTime;
    std::string updateTime;
    std::vector<int32_t> banner_total_cnt = std::vector<int32_t>(BANNER_ID_MAX + 1, 0);
    std::vector<int32_t> banner_daily_cnt = std::vector<int32_t>(BANNER_ID_MAX + 1, 0);
    std::vector<int32_t> banner_daily_time = std::vector<int32_t>(BANNER_ID_MAX + 1, 0);
    std::vector<int32_t> skin_piece_cnt = std::vector<int32_t>(SKIN_ID_MAX + 1, 0);
    std::vector<bool> skin_unlock = std::vector<bool>(SKIN_ID_MAX + 1, false);
    std::vector<bool> skin_find = std::vector<bool>(SKIN_ID_MAX + 1, false);
    bool is_country_unlocked = false;
    bool is_reward_shown = false;
    bool no_ads = false;
    int32_t roundCoin = 0;

    // Reads the profile file; a missing file gives a fresh profile that is
    // written at once; an unreadable one is first moved aside (kept), then
    // replaced by a fresh profile.
    static UserData LoadFromLocal();
    // Sets "updateTime" and writes the whole record; answers whether it was written.
    bool SaveToLocal();

    std::string ToJson() const;
    // False when the text is not a profile object; members of the wrong type
    // keep their defaults and are logged.
    static bool FromJson(const std::string& text, UserData& out);
    // The current local time as "M/d/yyyy h:mm:ss AM".
    static std::string NowText();

    static constexpr const char* kFileName = "UserData";
};

} // namespace Vantorra::Core
