/*
 * Gives the program its one cloud SDK through a slot shared by the static accessors, and falls
 * back on the desktop class. There each check gets its own thread, which runs the callback and
 * ends; the threads are kept until the destructor joins them.
 */
#include "platform/cloud/DesktopCloudSdk.h"

#include "platform/ServiceSlot.h"

namespace platform {
namespace {
ServiceSlot<CloudSdk>& Slot() {
    static ServiceSlot<CloudSdk> slot;
    return slot;
}
} // namespace

CloudSdk& CloudSdk::Instance() {
    return Slot().GetOr<DesktopCloudSdk>();
}
void CloudSdk::SetInstance(std::unique_ptr<CloudSdk> sdk) {
    Slot().Set(std::move(sdk));
}

// Destroying a thread that is still joinable ends the program, so each one is waited for here. A
// callback that blocks holds up the destruction.
DesktopCloudSdk::~DesktopCloudSdk() {
    for (auto& t : workers)
        if (t.joinable())
            t.join();
}

void DesktopCloudSdk::CheckAndFixDependenciesAsync(std::function<void(std::string)> onComplete) {
    log.Append({{"call", "checkDependencies"}, {"status", kAvailable}});
    // The callback is moved into the thread, so it no longer depends on the caller's copy.
    workers.emplace_back([done = std::move(onComplete)] {
        if (done)
            done(kAvailable);
    });
}

} // namespace platform
