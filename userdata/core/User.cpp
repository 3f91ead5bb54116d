/*
 * Holds one profile in memory for the whole process and loads it on first use. Reads go through
 * Data() and writes through Edit(); both call Init() first, and Edit() also raises the change flag
 * that Save() checks before it touches the file. The indexed accessors share two bounds-checked
 * helpers.
 */
#include "userdata/core/User.h"

#include "engine/core/Log.h"

namespace Vantorra::Core {
namespace {
template <class V>
auto ReadAt(const V& table, int id) -> typename V::value_type {
    if (id < 0 || static_cast<size_t>(id) >= table.size())
        return typename V::value_type{};
    return table[static_cast<size_t>(id)];
}
template <class V, class T>
void WriteAt(V& table, int id, T value, const char* what) {
    // With a table of 11 entries, ids 0 to 10 are written, while -1 or 11 ends in the log.
    if (id < 0 || static_cast<size_t>(id) >= table.size()) {
        engine::Log::Error("[Vantorra.Core.User.{}] index {} is outside the table", what, id);
        return;
    }
    table[static_cast<size_t>(id)] = value;
}
} // namespace

std::optional<UserData>& User::Slot() {
    static std::optional<UserData> data;
    return data;
}

bool& User::Dirty() {
    static bool dirty = false;
    return dirty;
}

void User::Init() {
    if (!Slot())
        Slot() = UserData::LoadFromLocal();
}

bool User::IsInitialize() {
    return Slot().has_value();
}

bool User::Save() {
    // Nothing loaded or nothing changed also answers true, so true does not prove that a write
    // took place.
    if (!Slot() || !Dirty())
        return true;
    if (!Slot()->SaveToLocal())
        return false;
    Dirty() = false;
    return true;
}

bool User::IsDirty() {
    return Dirty();
}

// Unsaved edits are dropped too, and references obtained from Data() are no longer valid.
void User::Reset() {
    Slot().reset();
    Dirty() = false;
}

const UserData& User::Data() {
    Init();
    return *Slot();
}

// The flag is raised before the caller writes, so use the reference at once: a change made through
// one kept past a Save() would go unmarked.
UserData& User::Edit() {
    Init();
    Dirty() = true;
    return *Slot();
}

int32_t User::GetBannerTotalCnt(int id) {
    return ReadAt(Data().banner_total_cnt, id);
}
void User::SetBannerTotalCnt(int id, int32_t value) {
    WriteAt(Edit().banner_total_cnt, id, value, "SetBannerTotalCnt");
}
int32_t User::GetBannerDailyCnt(int id) {
    return ReadAt(Data().banner_daily_cnt, id);
}
void User::SetBannerDailyCnt(int id, int32_t value) {
    WriteAt(Edit().banner_daily_cnt, id, value, "SetBannerDailyCnt");
}
int32_t User::GetBannerDailyTime(int id) {
    return ReadAt(Data().banner_daily_time, id);
}
void User::SetBannerDailyTime(int id, int32_t value) {
    WriteAt(Edit().banner_daily_time, id, value, "SetBannerDailyTime");
}
int32_t User::GetSkinPieceCnt(int id) {
    return ReadAt(Data().skin_piece_cnt, id);
}
void User::SetSkinPieceCnt(int id, int32_t value) {
    WriteAt(Edit().skin_piece_cnt, id, value, "SetSkinPieceCnt");
}
bool User::GetSkinUnlock(int id) {
    return ReadAt(Data().skin_unlock, id);
}
void User::SetSkinUnlock(int id, bool value) {
    WriteAt(Edit().skin_unlock, id, value, "SetSkinUnlock");
}
bool User::GetSkinFind(int id) {
    return ReadAt(Data().skin_find, id);
}
void User::SetSkinFind(int id, bool value) {
    WriteAt(Edit().skin_find, id, value, "SetSkinFind");
}

} // namespace Vantorra::Core
