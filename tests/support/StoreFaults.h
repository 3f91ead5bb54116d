#pragma once

#include <filesystem>
#include <functional>
#include <string>

struct sqlite3;

namespace testing_support {

// Ways the disk, the folder, the database or the key file can let the
// player's store down, made for real on a test's data folder. Each is undone
// when the object goes (permissions, key file, the other connection).
//
// Root ignores file permissions; InChild runs a check in a child process
// that has given up that power, so a read-only folder is read-only there.
class StoreFaults {
public:
    explicit StoreFaults(std::filesystem::path dataDir);
    ~StoreFaults();
    StoreFaults(const StoreFaults&) = delete;
    StoreFaults& operator=(const StoreFaults&) = delete;

    // Puts the data folder on a small disk of its own (a tmpfs in a private
    // mount namespace, so only this process sees it), files and all. Needs
    // root, in a child process (InChild with keepRoot); answers false when
    // the system does not allow it. Call it with the database closed.
    bool MoveToSmallDisk();
    // Fills the small disk to the last byte, and frees it again.
    void FillDisk();
    void FreeDisk();
    // Another connection holds the write lock: writes wait, then answer busy.
    void LockFromAnotherConnection();
    void Unlock(); // the other connection lets go
    // Another connection holds the whole file: it cannot even be read.
    void HoldDatabase();
    void ReadOnlyFolder();
    void ReadOnlyDatabaseFile();
    void RemoveKey();
    void TruncateKey();
    void MakeKeyUnreadable(); // a folder where the key file was
    void ReplaceKey();        // the key file of another install
    // Copies kept of damaged stored text ("<key>_BAK<n>") cannot be written.
    void FailBackups();

    // Runs `check` in a child process without root's power over file
    // permissions; answers what it answered (or why it did not finish).
    static std::string InChild(const std::function<std::string()>& check, bool keepRoot = false);

private:
    std::filesystem::path dir;
    std::filesystem::path keptKey;
    sqlite3* other = nullptr;
    bool folderReadOnly = false;
    bool fileReadOnly = false;
};

} // namespace testing_support
