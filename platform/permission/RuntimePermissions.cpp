/*
 * Provides the shared permissions object, with the desktop class as the fallback when none was
 * set, and that class's answer to opening the settings.
 */
#include "platform/permission/RuntimePermissions.h"

#include "engine/core/Log.h"
#include "platform/ServiceSlot.h"

namespace platform {
namespace {
ServiceSlot<RuntimePermissions>& Slot() {
    static ServiceSlot<RuntimePermissions> slot;
    return slot;
}
} // namespace

RuntimePermissions& RuntimePermissions::Instance() {
    return Slot().GetOr<DesktopRuntimePermissions>();
}
void RuntimePermissions::SetInstance(std::unique_ptr<RuntimePermissions> permissions) {
    Slot().Set(std::move(permissions));
}

// Logs a warning and returns false, so the caller can tell that no page was opened.
bool DesktopRuntimePermissions::OpenAppSettings() {
    engine::Log::Warning("[DesktopRuntimePermissions.OpenAppSettings] the desktop has no settings "
                         "page for the game's permissions");
    return false;
}

} // namespace platform
