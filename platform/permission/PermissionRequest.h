#pragma once

#include <memory>
#include <string>

// One question to the player about a permission, as a routine waits for it:
// polled once a frame until Done(). It ends on the system's own answer; on
// a system that tells nothing it ends once the game's focus, lost to the
// system dialog, has been back for kFocusGraceSeconds, or after
// kTimeoutSeconds in any case. Then Granted() is what the system says.
// Main thread only.
namespace platform {

class PermissionRequest {
public:
    static constexpr double kFocusGraceSeconds = 0.5;
    static constexpr double kTimeoutSeconds = 60.0;

    // Asks unless the permission is held already (or the platform has no
    // such permission): then the request is done and granted at once.
    static std::shared_ptr<PermissionRequest> Start(const std::string& permission);

    // Looks at the answer and the focus (call it once a frame).
    bool Done();
    bool Granted() const { return granted; }
    // Whether the player was asked at all.
    bool Asked() const { return asked; }

private:
    std::string permission;
    bool asked = false;
    bool answered = false;
    bool granted = false;
    bool finished = false;
    bool focusLost = false;
    double startedAt = 0;
    double focusBackAt = -1;
};

} // namespace platform
