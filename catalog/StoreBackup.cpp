/*
 * Makes one verified copy a day of the player's store (database and key file) and can swap such a
 * copy, or an empty store, in for the live one. A copy is built under a temporary name, read back,
 * and only then renamed to its day, so a folder bearing a day's name is a finished one. Swapping
 * closes the store, moves the live files into a kept folder and opens whatever then lies in the
 * data folder. Copies are refused while the store is unhealthy, since old ones are pruned by count
 * and a bad copy would take a good one's place.
 */
#include "catalog/StoreBackup.h"

#include "catalog/LocalLoader.h"
#include "catalog/StoredList.h"
#include "engine/core/Database.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kDatabaseName = "wendle.db";
// List recognises copies by this prefix and its length, so changing it hides the copies already on
// disk.
constexpr const char* kPrefix = "wendle-";

// Set by MoveStoreAside when a move succeeds and read by LastKeptAside; it is held in memory only
// and starts empty in each run.
fs::path& KeptAside() {
    static fs::path path;
    return path;
}

bool MakePrivateFolder(const fs::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    // The mode given to mkdir is cut by the umask and does nothing for a folder that already
    // existed, so it is set again here.
    return ::chmod(folder.c_str(), 0700) == 0;
}

// Flushes the folder's own entries, so renames made in it survive a power cut. It is best effort:
// a folder that cannot be opened is passed over.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Copies a file byte for byte into a private file, written whole or not at
// all (engine::WriteAtomically); `why` says what went wrong.
bool CopyPrivately(const fs::path& from, const fs::path& to, std::string* why = nullptr) {
    std::ifstream in(from, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // A file that could not be opened fails here, so a missing key file is reported instead of
    // being copied as an empty one.
    if (!in.good() && !in.eof()) {
        if (why)
            *why = "cannot read " + from.string();
        return false;
    }
    return engine::WriteAtomically(to, bytes, why);
}

// The store's live files (the database with its journal files, the key).
std::vector<std::string> LiveFiles() {
    // The "-wal" file can hold committed transactions not yet folded into the database, so it has
    // to travel with it; the key goes along because the values are unreadable without it.
    return {kDatabaseName, std::string(kDatabaseName) + "-wal", std::string(kDatabaseName) + "-shm",
            LocalLoader::KEY_FILE_NAME};
}

// Local folder stamp with zero-padded parts: 5 March 2024, 07:08:09 gives "20240305-070809".
std::string Stamp() {
    engine::DateTime now = engine::WallClock::Now();
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", now.year(), now.month(), now.day(),
                       now.hour(), now.minute(), now.second());
}

// Closes the store and moves its files, untouched, into a new "kept-<time>"
// folder of the data folder. Answers false when a file could not be moved
// (then the ones moved are put back, and the store stays as it was).
bool MoveStoreAside() {
    // (The loader first: asking for it opens the database.)
    LocalLoader::Instance().Reload();
    // An open connection would go on using the files after they are renamed, so it is closed
    // before any of them moves.
    engine::Database::CloseMain();
    const fs::path data = engine::Paths::DataDir();
    fs::path kept = data / ("kept-" + Stamp());
    // A second move within the same second gets a numbered name, such as "kept-20240305-070809-1",
    // instead of mixing with the first.
    for (int n = 1; fs::exists(kept); ++n)
        kept = data / fmt::format("kept-{}-{}", Stamp(), n);
    if (!MakePrivateFolder(kept)) {
        engine::Log::Error("[StoreBackup] cannot make {}: {}", kept.string(), std::strerror(errno));
        return false;
    }
    std::vector<std::string> moved;
    for (const std::string& name : LiveFiles()) {
        std::error_code ec;
        // The journal files exist only some of the time, so an absent file is skipped and not
        // counted as a failure.
        if (!fs::exists(data / name, ec))
            continue;
        fs::rename(data / name, kept / name, ec);
        if (ec) {
            engine::Log::Error("[StoreBackup] cannot move {} aside: {}", name, ec.message());
            for (const std::string& back : moved)
                fs::rename(kept / back, data / back, ec);
            return false;
        }
        moved.push_back(name);
    }
    SyncFolder(data);
    KeptAside() = kept;
    engine::Log::Info("[StoreBackup] the store's files were kept in {}", kept.string());
    return true;
}

// Opens the store now in the data folder (its loaders read it again).
void OpenStore() {
    engine::Database::CloseMain();
    LocalLoader::Instance().Reload();
    StoredList::ForgetDamaged();
    // Reload only drops what is in memory; asking for the standing makes the loader open the new
    // files now.
    LocalLoader::Instance().standing();
}

} // namespace

fs::path StoreBackup::Folder() {
    return engine::Paths::DataDir() / "backups";
}

// The zero padding makes text order equal date order, which the sort in List relies on.
std::string StoreBackup::Day(const engine::DateTime& now) {
    return fmt::format("{:04}-{:02}-{:02}", now.year(), now.month(), now.day());
}

bool StoreBackup::StoreHealthy() {
    engine::Database& db = engine::Database::Main();
    return db.mode() == engine::Database::Mode::writable && db.movedAsideTo().empty() &&
           LocalLoader::Instance().standing() == LocalLoader::Standing::writable &&
           LocalLoader::Instance().PausedKeys().empty() && StoredList::DamagedKeys().empty();
}

// Not the opposite of StoreHealthy: a busy or read-only store, or one with only paused keys,
// answers false to both.
bool StoreBackup::StoreNeedsRescue() {
    engine::Database& db = engine::Database::Main();
    if (db.mode() != engine::Database::Mode::writable)
        return false; // busy, read-only, nothing opened: the player mends these
    LocalLoader::Standing standing = LocalLoader::Instance().standing();
    return !db.movedAsideTo().empty() || standing == LocalLoader::Standing::keyMissing ||
           standing == LocalLoader::Standing::keyWrong || !StoredList::DamagedKeys().empty();
}

std::vector<StoreBackup::Copy> StoreBackup::List() {
    std::vector<Copy> copies;
    std::error_code ec;
    // With the error code passed, a backups folder that does not exist yet gives an empty list
    // instead of an exception.
    for (const auto& entry : fs::directory_iterator(Folder(), ec)) {
        std::string name = entry.path().filename().string();
        // "wendle-YYYY-MM-DD": only finished copies carry the day's name.
        if (name.size() != std::strlen(kPrefix) + 10 || name.rfind(kPrefix, 0) != 0 ||
            !entry.is_directory(ec))
            continue;
        std::string day = name.substr(std::strlen(kPrefix));
        if (!engine::DateTime::Parse(day + "T00:00:00"))
            continue;
        copies.push_back({day, entry.path()});
    }
    // Newest first: NewestGood takes the first copy that verifies, and MakeDaily prunes from the
    // tail.
    std::sort(copies.begin(), copies.end(),
              [](const Copy& a, const Copy& b) { return a.day > b.day; });
    return copies;
}

bool StoreBackup::IsGood(const Copy& copy) {
    return LocalLoader::VerifiesCopy(copy.folder / kDatabaseName,
                                     copy.folder / LocalLoader::KEY_FILE_NAME);
}

std::optional<StoreBackup::Copy> StoreBackup::NewestGood() {
    for (const Copy& copy : List())
        if (IsGood(copy))
            return copy;
    return std::nullopt;
}

StoreBackup::Made StoreBackup::MakeDaily(const engine::DateTime& now) {
    const std::string day = Day(now);
    const fs::path folder = Folder();
    const fs::path target = folder / (kPrefix + day);
    std::error_code ec;
    if (fs::is_directory(target, ec))
        return Made::alreadyMade;
    if (!StoreHealthy())
        return Made::notHealthy;

    const fs::path partial = folder / (".partial-" + day);
    // The reason is passed as finished text, so an errno message is built before remove_all can
    // change errno.
    auto fail = [&](const std::string& why) {
        fs::remove_all(partial, ec);
        engine::Log::Error("[StoreBackup] today's copy of the player's data could not be made "
                           "({}); the next start tries again",
                           why);
        return Made::failed;
    };
    if (!MakePrivateFolder(folder))
        return fail(std::string("cannot make the backups folder: ") + std::strerror(errno));
    // Clears what a run killed earlier the same day may have left half built.
    fs::remove_all(partial, ec);
    if (!MakePrivateFolder(partial))
        return fail(std::string("cannot make its folder: ") + std::strerror(errno));

    // The database, copied page by page from the open store.
    const fs::path copyFile = partial / kDatabaseName;
    // The file is created first with private access; the open below lacks the create flag and
    // needs it to exist.
    if (!engine::Paths::CreatePrivateFile(copyFile))
        return fail(std::string("cannot make the copy: ") + std::strerror(errno));
    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(copyFile.c_str(), &dest, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        // Reading through the live connection includes committed changes still in the journal,
        // which a plain file copy would miss. If this fails, the error is stored on the
        // destination handle.
        sqlite3_backup* backup =
            sqlite3_backup_init(dest, "main", engine::Database::Main().handle(), "main");
        if (backup == nullptr) {
            rc = sqlite3_errcode(dest);
        } else {
            do {
                rc = sqlite3_backup_step(backup, -1);
            } while (rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            // Finish must run even after a failed step, to release the backup. Its result counts
            // only when the step reached SQLITE_DONE, so an earlier error is not overwritten.
            int finish = sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE)
                rc = finish;
        }
        // A copy is one self-contained file.
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(dest, "PRAGMA journal_mode=DELETE;", nullptr, nullptr, nullptr);
    }
    std::string why = rc == SQLITE_OK ? "" : sqlite3_errstr(rc);
    // The handle is closed even when opening failed, since SQLite usually allocates one anyway; a
    // close error is reported only if nothing failed before it.
    if (sqlite3_close(dest) != SQLITE_OK && rc == SQLITE_OK) {
        rc = SQLITE_ERROR;
        why = "cannot close the copy";
    }
    if (rc != SQLITE_OK)
        return fail(why);

    // The key that reads it.
    std::string keyError;
    if (!CopyPrivately(engine::Paths::DataDir() / LocalLoader::KEY_FILE_NAME,
                       partial / LocalLoader::KEY_FILE_NAME, &keyError))
        return fail("cannot copy the key file: " + keyError);
    SyncFolder(partial);
    // Checked before the rename, because once the day's name exists later calls answer alreadyMade
    // without looking inside.
    if (!IsGood({day, partial}))
        return fail("the copy does not read back");
    fs::rename(partial, target, ec);
    if (ec)
        return fail("cannot name it: " + ec.message());
    SyncFolder(folder);
    engine::Log::Info("[StoreBackup] today's copy of the player's data is {}", target.string());

    // The last kKept days stay.
    std::vector<Copy> copies = List();
    // With kKept at 3 and five copies listed, indexes 3 and 4, the two oldest, are removed. A
    // failed removal is only logged, as today's copy already stands.
    for (size_t i = kKept; i < copies.size(); ++i) {
        fs::remove_all(copies[i].folder, ec);
        if (ec)
            engine::Log::Warning("[StoreBackup] cannot remove the old copy {}: {}",
                                 copies[i].folder.string(), ec.message());
    }
    return Made::made;
}

bool StoreBackup::Restore(const Copy& copy) {
    if (!IsGood(copy)) {
        engine::Log::Error("[StoreBackup.Restore] the copy of {} does not read back; nothing is "
                           "changed",
                           copy.day);
        return false;
    }
    // The copy is put beside the store first, so a failure leaves the store
    // as it was.
    const fs::path data = engine::Paths::DataDir();
    // The temporary names lie in the data folder itself, so putting them in place later is a
    // rename within one folder, not a second copy.
    const std::vector<std::pair<std::string, std::string>> files = {
        {kDatabaseName, ".restore-db"}, {LocalLoader::KEY_FILE_NAME, ".restore-key"}};
    std::error_code ec;
    for (const auto& [name, temp] : files) {
        std::string why;
        if (!CopyPrivately(copy.folder / name, data / temp, &why)) {
            for (const auto& [n, t] : files)
                fs::remove(data / t, ec);
            engine::Log::Error("[StoreBackup.Restore] cannot copy {} of {}: {}", name, copy.day,
                               why);
            return false;
        }
    }
    if (!MoveStoreAside()) {
        for (const auto& [n, t] : files)
            fs::remove(data / t, ec);
        // MoveStoreAside closed the store before it failed, so it has to be opened again here.
        OpenStore();
        return false;
    }
    bool ok = true;
    for (const auto& [name, temp] : files) {
        fs::rename(data / temp, data / name, ec);
        ok = ok && !ec;
    }
    SyncFolder(data);
    OpenStore();
    // Renames that succeed are not enough: the reopened store must also be writable, with no
    // paused or damaged keys.
    ok = ok && StoreHealthy();
    if (ok)
        engine::Log::Info("[StoreBackup.Restore] the copy of {} is the store again", copy.day);
    else
        engine::Log::Error("[StoreBackup.Restore] the copy of {} could not be put in place",
                           copy.day);
    return ok;
}

// The key file is moved away with the database, so the store opens with neither. Success is judged
// by the database mode alone.
bool StoreBackup::StartFresh() {
    if (!MoveStoreAside()) {
        OpenStore();
        return false;
    }
    OpenStore();
    return engine::Database::Main().mode() == engine::Database::Mode::writable;
}

const fs::path& StoreBackup::LastKeptAside() {
    return KeptAside();
}
