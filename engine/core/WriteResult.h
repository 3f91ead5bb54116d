#pragma once

#include <cstdint>

// What became of a write the player relies on (a save, a rename, a delete, an
// unlock, a studio change). Every such write answers one of these to its
// caller, so a failure is never taken for success and the screen that asked
// can tell the player why (ui/StoreNotice turns it into a sentence in the
// player's language).
//
//   saved        on disk, committed: it survives a crash or a restart.
//   diskFull     the device has no room; nothing of this write was kept and
//                what was stored before is intact. Trying again can work.
//   busy         another program holds the database; nothing was kept.
//   failed       any other error of the disk; nothing was kept.
//   notWritable  the data folder or the database cannot be written at all in
//                this run (read-only). The change holds in memory until the
//                game ends.
//   paused       saving is held back on purpose in this run (the stored data
//                could not be read or its key is missing, and no write may
//                replace it). The change holds in memory until the game ends.
namespace engine {

enum class WriteStatus : uint8_t { saved, diskFull, busy, failed, notWritable, paused };

class WriteResult {
public:
    constexpr WriteResult(WriteStatus s = WriteStatus::saved) : status(s) {}

    // True only for a write that reached the disk.
    constexpr explicit operator bool() const { return status == WriteStatus::saved; }
    constexpr bool operator==(const WriteResult&) const = default;
    constexpr bool operator==(WriteStatus s) const { return status == s; }

    // A standing condition of the whole run (read-only folder, paused
    // saving): the change is kept in memory and the player is told once;
    // otherwise a failed write is undone in memory so the player can retry.
    constexpr bool KeptInMemory() const {
        return status == WriteStatus::notWritable || status == WriteStatus::paused;
    }

    // The first failure of several writes made for one action.
    constexpr WriteResult& operator&=(WriteResult other) {
        if (status == WriteStatus::saved)
            status = other.status;
        return *this;
    }

    // The result of a failed SQLite call (its primary or extended code).
    static WriteResult FromSqlite(int resultCode);
    // The result of a failed file call (an errno value).
    static WriteResult FromErrno(int error);
    // A short English name for logs ("disk full").
    const char* Describe() const;

    WriteStatus status;
};

} // namespace engine
