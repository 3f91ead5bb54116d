/*
 * Writes a picture into the data folder's "share" directory and starts a viewer program on it.
 * SharePicture checks the name, writes and renames the file, then calls StartViewer unless the run
 * is record-only, and logs the outcome. The record-only flag and the viewer's name are shared by
 * the whole process, so changing either affects later shares from any instance.
 */
#include "engine/core/Paths.h"
#include "platform/JsonLines.h"
#include "platform/ServiceSlot.h"
#include "platform/share/ShareSheet.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fmt/core.h>
#include <fstream>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace platform {
namespace {
ServiceSlot<ShareSheet>& Slot() {
    static ServiceSlot<ShareSheet> slot;
    return slot;
}
std::atomic<bool> recordOnlyRun{false};
std::mutex programMutex;
// Hold programMutex for as long as the returned reference is used.
std::string& ViewerProgram() {
    static std::string program = "xdg-open";
    return program;
}

// Starts `program file` with no shell between: the path is one argument
// whatever it holds. The child is waited for on a thread of its own, so it
// never lingers as a zombie.
bool StartViewer(const std::string& program, const std::filesystem::path& file,
                 std::string& detail) {
    std::string path = file.string();
    char* argv[] = {const_cast<char*>(program.c_str()), path.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so the message is built from rc and not from
    // errno.
    int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        detail = fmt::format("cannot start {}: {}", program, std::strerror(rc));
        return false;
    }
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait with EINTR, and stopping there would leave the child
        // unreaped.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    // True means only that the program started; its exit status is dropped.
    return true;
}
} // namespace

ShareSheet& ShareSheet::Instance() {
    return Slot().GetOr<DesktopShareSheet>();
}
void ShareSheet::SetInstance(std::unique_ptr<ShareSheet> sheet) {
    Slot().Set(std::move(sheet));
}

void DesktopShareSheet::SetRecordOnly(bool recordOnly) {
    recordOnlyRun = recordOnly;
}

void DesktopShareSheet::SetViewerProgram(std::string program) {
    std::lock_guard lock(programMutex);
    ViewerProgram() = std::move(program);
}

ShareResult DesktopShareSheet::SharePicture(const std::vector<uint8_t>& png,
                                            const std::string& fileName, const std::string& subject,
                                            const std::string& text) {
    ShareResult result;
    // The name must be a single path component: "cat.png" passes, "a/cat.png" and ".." do not. A
    // refused call returns before the log is written.
    if (png.empty() || fileName.empty() || fileName.find('/') != std::string::npos ||
        fileName == "." || fileName == "..") {
        result.detail = fmt::format("'{}' is not a picture to share", fileName);
        return result;
    }
    const std::filesystem::path dir = engine::Paths::DataDir() / "share";
    result.file = dir / fileName;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Written beside and renamed into place, so a viewer never sees half a file.
    const std::filesystem::path part = dir / (fileName + ".part");
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
        // Buffered bytes may fail only when flushed, so the stream is tested afterwards. The
        // block's end closes the file before the rename.
        out.flush();
        result.written = static_cast<bool>(out);
    }
    if (result.written) {
        std::filesystem::rename(part, result.file, ec);
        result.written = !ec;
    }
    if (!result.written) {
        std::filesystem::remove(part, ec);
        result.detail = fmt::format("cannot write {}", result.file.string());
    } else if (!recordOnlyRun) {
        std::string program;
        {
            // Copied under the lock so that it is not held while the process starts.
            std::lock_guard lock(programMutex);
            program = ViewerProgram();
        }
        result.handedOver = StartViewer(program, result.file, result.detail);
    }
    // Failed writes are logged too, with "written" false.
    JsonLines("share.jsonl")
        .Append({{"call", "share"},
                 {"file", result.file.string()},
                 {"subject", subject},
                 {"text", text},
                 {"written", result.written},
                 {"opened", result.handedOver}});
    return result;
}

} // namespace platform
