/*
 * Breaks a data folder's disk, permissions, key file or database on purpose, and puts back what it
 * can when the object goes. The second connection, the read-only flags and the kept key's path
 * record which faults were made, and the destructor undoes what those members show. The small disk
 * and its filler leave no such record: they rely on running in InChild's child process, whose
 * mount namespace ends with it. InChild carries the check's answer back through a pipe as plain
 * text.
 */
#include "support/StoreFaults.h"

#include "engine/core/Database.h"

#include <fcntl.h>
#include <fstream>
#include <linux/capability.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testing_support {
namespace {

void Sql(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string text = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(std::string(sql) + ": " + text);
    }
}

// Root keeps its uid but no longer overrides permissions.
void DropPermissionOverride() {
    // Version 3 splits the capabilities into two 32-bit words, hence two entries; pid 0 means the
    // calling thread. Only the effective sets are cleared, and the others are written back as they
    // were read.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return;
    data[0].effective = 0;
    data[1].effective = 0;
    syscall(SYS_capset, &header, data);
}

} // namespace

StoreFaults::StoreFaults(std::filesystem::path dataDir) : dir(std::move(dataDir)) {}

StoreFaults::~StoreFaults() {
    if (other)
        sqlite3_close_v2(other);
    if (folderReadOnly)
        ::chmod(dir.c_str(), 0700);
    if (fileReadOnly)
        ::chmod((dir / "wendle.db").c_str(), 0600);
    // Comes after the folder is writable again, as both calls change its entries. remove_all also
    // takes the directory MakeKeyUnreadable leaves, and the error code keeps a failure from
    // throwing out of the destructor.
    if (!keptKey.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dir / "wendle.key", ec);
        std::filesystem::rename(keptKey, dir / "wendle.key", ec);
    }
}

bool StoreFaults::MoveToSmallDisk() {
    // The mounts are made private so that the tmpfs mounted below does not spread to the parent's
    // namespace.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    // Read into memory first, since the mount hides the folder's old files; subfolders are not
    // carried over.
    std::vector<std::pair<std::string, std::string>> files;
    for (auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(entry.path().filename().string(),
                           std::string(std::istreambuf_iterator<char>(in), {}));
    }
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=1m,mode=0700") != 0)
        return false;
    for (const auto& [name, content] : files) {
        std::ofstream out(dir / name, std::ios::binary);
        out << content;
    }
    return true;
}

void StoreFaults::FillDisk() {
    int fd = ::open((dir / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    std::string block(4096, 'f');
    while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
    }
    // the last bytes, one at a time
    while (fd >= 0 && ::write(fd, block.data(), 1) > 0) {
    }
    if (fd >= 0)
        ::close(fd);
}

void StoreFaults::FreeDisk() {
    std::error_code ec;
    std::filesystem::remove(dir / "filler", ec);
}

void StoreFaults::LockFromAnotherConnection() {
    sqlite3_open((dir / "wendle.db").c_str(), &other);
    // Takes the write lock without writing anything. The transaction stays open until Unlock or
    // the destructor closes the connection.
    Sql(other, "BEGIN IMMEDIATE;");
}

void StoreFaults::Unlock() {
    if (other)
        sqlite3_close_v2(other);
    other = nullptr;
}

void StoreFaults::HoldDatabase() {
    sqlite3_open((dir / "wendle.db").c_str(), &other);
    // In WAL mode BEGIN EXCLUSIVE alone still lets others read, so the locking mode is set before
    // this connection first uses the file.
    Sql(other, "PRAGMA locking_mode=EXCLUSIVE;");
    Sql(other, "BEGIN EXCLUSIVE;");
}

void StoreFaults::ReadOnlyFolder() {
    ::chmod(dir.c_str(), 0500);
    folderReadOnly = true;
}

void StoreFaults::ReadOnlyDatabaseFile() {
    ::chmod((dir / "wendle.db").c_str(), 0400);
    fileReadOnly = true;
}

void StoreFaults::RemoveKey() {
    keptKey = dir / "kept.key";
    std::filesystem::rename(dir / "wendle.key", keptKey);
}

void StoreFaults::TruncateKey() {
    RemoveKey();
    std::filesystem::copy_file(keptKey, dir / "wendle.key");
    std::filesystem::resize_file(dir / "wendle.key", 16);
}

void StoreFaults::MakeKeyUnreadable() {
    RemoveKey();
    std::filesystem::create_directory(dir / "wendle.key");
}

void StoreFaults::ReplaceKey() {
    RemoveKey();
    std::ofstream key(dir / "wendle.key", std::ios::binary);
    key << std::string(32, '\x5a');
}

void StoreFaults::FailBackups() {
    // A TEMP trigger belongs to this connection, so it goes when the connection closes; ABORT
    // undoes just the failing insert.
    Sql(engine::Database::Main().handle(),
        "CREATE TEMP TRIGGER fail_backups BEFORE INSERT ON local_store WHEN NEW.key LIKE '%_BAK%' "
        "BEGIN SELECT RAISE(ABORT, 'no room for the copy'); END;");
}

std::string StoreFaults::InChild(const std::function<std::string()>& check, bool keepRoot) {
    // A connection must not be carried across the fork.
    engine::Database::CloseMain();
    int fds[2];
    if (::pipe(fds) != 0)
        return "no pipe";
    pid_t child = ::fork();
    if (child < 0)
        return "no fork";
    if (child == 0) {
        ::close(fds[0]);
        if (!keepRoot)
            DropPermissionOverride();
        std::string report;
        try {
            report = check();
        } catch (const std::exception& e) {
            report = std::string("threw: ") + e.what();
        }
        size_t off = 0;
        while (off < report.size()) {
            ssize_t n = ::write(fds[1], report.data() + off, report.size() - off);
            if (n <= 0)
                break;
            off += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    // With this process's write end closed, read returns 0 once the child is gone. Reading comes
    // before waitpid because a child blocked on a full pipe would never exit.
    std::string report;
    char buf[512];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
        report.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child did not finish: " + report;
    return report;
}

} // namespace testing_support
