#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Hands a picture to another app: the phone's share sheet; on the desktop
// the default picture viewer.
namespace platform {

struct ShareResult {
    // The picture is where `file` says (the player can find it there).
    bool written = false;
    // Another app was started with it.
    bool handedOver = false;
    std::filesystem::path file;
    // What went wrong, for the caller to log.
    std::string detail;
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    static ShareSheet& Instance();
    static void SetInstance(std::unique_ptr<ShareSheet> sheet);

    virtual ShareResult SharePicture(const std::vector<uint8_t>& png, const std::string& fileName,
                                     const std::string& subject, const std::string& text) = 0;
};

// The desktop: the picture is written to "share/<fileName>" in the data
// folder (replacing the last one shared) and opened with `xdg-open`,
// started directly with its argument list, never through a shell. Every
// share is recorded in "share.jsonl"; a headless run only records.
class DesktopShareSheet : public ShareSheet {
public:
    ShareResult SharePicture(const std::vector<uint8_t>& png, const std::string& fileName,
                             const std::string& subject, const std::string& text) override;
    static void SetRecordOnly(bool recordOnly);
    // The viewer's program (tests put a harmless one in its place).
    static void SetViewerProgram(std::string program);
};

} // namespace platform
