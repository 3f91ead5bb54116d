/*
 * Holds the slot behind the crash reporter's static accessors, so that setting an instance
 * replaces the desktop reporter for later callers of Instance().
 */
#include "platform/crash/DesktopCrashReporter.h"

#include "platform/ServiceSlot.h"

namespace platform {
namespace {
ServiceSlot<CrashReporter>& Slot() {
    static ServiceSlot<CrashReporter> slot;
    return slot;
}
} // namespace

CrashReporter& CrashReporter::Instance() {
    return Slot().GetOr<DesktopCrashReporter>();
}
void CrashReporter::SetInstance(std::unique_ptr<CrashReporter> reporter) {
    Slot().Set(std::move(reporter));
}

} // namespace platform
