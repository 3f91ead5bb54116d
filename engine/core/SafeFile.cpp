/*
 * Replaces a file in one step, so that a failed write leaves the old contents in place.
 * WriteAtomically fills a temporary file beside the target, syncs it, renames it over the target
 * and then syncs the folder. MoveAside renames a file to a name not yet taken.
 */
#include "engine/core/SafeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// The rename is an entry in the folder, so it may not survive a power cut until the folder is
// synced. Failure here is ignored.
void SyncFolder(const std::filesystem::path& folder) {
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace

bool WriteAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error,
                     unsigned mode) {
    auto fail = [error](std::string why) {
        if (error)
            *error = std::move(why);
        return false;
    };
    const std::filesystem::path temp = file.string() + ".tmp";
    // The umask narrows this mode and a leftover temporary file keeps its old one, hence the
    // fchmod.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return fail(std::strerror(errno));
    ::fchmod(fd, static_cast<mode_t>(mode));
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<size_t>(n);
    }
    // Synced before the rename, or a crash could leave the final name on incomplete data.
    bool ok = written == bytes.size() && ::fsync(fd) == 0;
    // Taken before close, which may change errno.
    std::string why = ok ? std::string() : std::string(std::strerror(errno));
    ::close(fd);
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(temp, file, ec);
        if (ec)
            why = ec.message();
    }
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        return fail(why.empty() ? "the file could not be written" : why);
    }
    SyncFolder(file.parent_path());
    return true;
}

std::filesystem::path MoveAside(const std::filesystem::path& file, const std::string& stem,
                                const std::string& suffix, std::string* error) {
    std::error_code ec;
    std::filesystem::path to = stem + suffix;
    // Stem "a" and suffix ".bad" try a.bad, then a-1.bad, then a-2.bad.
    for (int n = 1; std::filesystem::exists(to, ec); ++n)
        to = stem + "-" + std::to_string(n) + suffix;
    std::filesystem::rename(file, to, ec);
    if (ec) {
        if (error)
            *error = ec.message();
        return {};
    }
    return to;
}

} // namespace engine
