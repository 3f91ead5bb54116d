#pragma once

#include "userdata/core/UserData.h"

#include <optional>

// The shared library's profile holder: loads the profile once at start-up,
// hands out its members, and writes it back when something changed.
namespace Vantorra::Core {

class User {
public:
    // Loads the profile when none is loaded yet.
    static void Init();
    static bool IsInitialize();
    // Writes the profile when it changed; the change flag is cleared only
    // when the write succeeded. Answers whether the file is up to date.
    static bool Save();
    static bool IsDirty();
    // Forgets the loaded profile (the next Init reads the file again).
    static void Reset();

    // Read access to the whole record (loads it first when needed). Each
    // member has a read accessor name() and a write accessor name(value);
    // a write marks the profile as changed.
    static const UserData& Data();

#define WENDLE_USER_MEMBER(Type, name)                                                             \
    static Type name() {                                                                           \
        return Data().name;                                                                        \
    }                                                                                              \
    static void name(Type value) {                                                                 \
        Edit().name = value;                                                                       \
    }
    WENDLE_USER_MEMBER(int32_t, score)
    WENDLE_USER_MEMBER(int32_t, last_ranking)
    WENDLE_USER_MEMBER(std::string, fb_id)
    WENDLE_USER_MEMBER(int32_t, color)
    WENDLE_USER_MEMBER(int32_t, skin)
    WENDLE_USER_MEMBER(int32_t, item)
    WENDLE_USER_MEMBER(int32_t, coin)
    WENDLE_USER_MEMBER(int32_t, key)
    WENDLE_USER_MEMBER(int32_t, stage)
    WENDLE_USER_MEMBER(int32_t, adimpressionCount)
    WENDLE_USER_MEMBER(int32_t, rvimpressionCount)
    WENDLE_USER_MEMBER(int32_t, isimpressionCount)
    WENDLE_USER_MEMBER(std::string, nick_name)
    WENDLE_USER_MEMBER(std::string, country)
    WENDLE_USER_MEMBER(bool, is_country_unlocked)
    WENDLE_USER_MEMBER(bool, is_reward_shown)
    WENDLE_USER_MEMBER(bool, no_ads)
    WENDLE_USER_MEMBER(int32_t, roundCoin)
#undef WENDLE_USER_MEMBER

    // Per-banner and per-skin counters; an index outside the table reads 0
    // (or false) and a write to it is logged and ignored.
    static int32_t GetBannerTotalCnt(int id);
    static void SetBannerTotalCnt(int id, int32_t value);
    static int32_t GetBannerDailyCnt(int id);
    static void SetBannerDailyCnt(int id, int32_t value);
    static int32_t GetBannerDailyTime(int id);
    static void SetBannerDailyTime(int id, int32_t value);
    static int32_t GetSkinPieceCnt(int id);
    static void SetSkinPieceCnt(int id, int32_t value);
    static bool GetSkinUnlock(int id);
    static void SetSkinUnlock(int id, bool value);
    static bool GetSkinFind(int id);
    static void SetSkinFind(int id, bool value);

private:
    static UserData& Edit();
    static std::optional<UserData>& Slot();
    static bool& Dirty();
};

} // namespace Vantorra::Core
