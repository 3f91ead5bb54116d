/*
 * Holds an exclusive flock on the data folder through one descriptor for the whole process, which
 * Acquire keeps open and Release closes.
 */
#include "engine/core/InstanceLock.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {
namespace {
int lockFd = -1;
}

bool InstanceLock::Acquire(const std::filesystem::path& folder) {
    // The lock belongs to the open descriptor, so one still held from an earlier call would refuse
    // a new one on the same folder.
    Release();
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Log::Error("[InstanceLock] cannot open the data folder {} to lock it: {}", folder.string(),
                   std::strerror(errno));
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return false;
        Log::Error("[InstanceLock] cannot lock the data folder {}: {}", folder.string(),
                   std::strerror(error));
        return true;
    }
    lockFd = fd;
    return true;
}

void InstanceLock::Release() {
    if (lockFd >= 0)
        ::close(lockFd);
    lockFd = -1;
}

} // namespace engine
