#pragma once

#include <filesystem>

// One copy of the game per data folder. The folder itself is locked for the
// life of the process (an advisory lock the system lets go of when the
// process ends, however it ends), so a second copy started on the same folder
// is told at once and touches nothing, and two copies never race on the
// database or the key file.
namespace engine {

class InstanceLock {
public:
    // Takes the lock of `folder` for the rest of the process. Answers false
    // only when another process holds it; a folder that cannot be locked for
    // another reason (a file system without locks) is logged and answered
    // true, so it does not stop the game.
    static bool Acquire(const std::filesystem::path& folder);
    // Lets the lock go (tests; the end of the process does it otherwise).
    static void Release();
};

} // namespace engine
