#pragma once

#include <functional>
#include <memory>
#include <string>

// The device's runtime permissions (reading and writing the player's
// pictures). A phone asks the player in a system dialog, which takes the
// game's focus while it is up; the desktop has no such permissions.
namespace platform {

class RuntimePermissions {
public:
    static constexpr const char* kReadStorage = "android.permission.READ_EXTERNAL_STORAGE";
    static constexpr const char* kWriteStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

    virtual ~RuntimePermissions() = default;
    static RuntimePermissions& Instance();
    static void SetInstance(std::unique_ptr<RuntimePermissions> permissions);

    // Whether this platform has `permission` at all. Where it has not, the
    // game neither checks nor asks.
    virtual bool NeedsAsking(const std::string& permission) = 0;
    virtual bool IsGranted(const std::string& permission) = 0;
    // Puts the question to the player. `onAnswer` hears the answer once, on
    // the main thread, perhaps frames later; some systems never answer (the
    // caller then also watches the focus come back).
    virtual void Request(const std::string& permission,
                         std::function<void(bool granted)> onAnswer) = 0;
    // Opens this game's page of the system settings; false (logged) when
    // the platform has none or it cannot be opened.
    virtual bool OpenAppSettings() = 0;
};

// The desktop: every permission is the player's own already.
class DesktopRuntimePermissions : public RuntimePermissions {
public:
    bool NeedsAsking(const std::string&) override { return false; }
    bool IsGranted(const std::string&) override { return true; }
    void Request(const std::string&, std::function<void(bool)> onAnswer) override {
        if (onAnswer)
            onAnswer(true);
    }
    bool OpenAppSettings() override;
};

} // namespace platform
