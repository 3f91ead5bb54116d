#pragma once

#include <functional>
#include <memory>
#include <string>

// The cloud SDK's start-up check. Its completion may come from another
// thread: callers only set flags in it and read them from a routine.
namespace platform {

class CloudSdk {
public:
    static constexpr const char* kAvailable = "Available";

    virtual ~CloudSdk() = default;
    static CloudSdk& Instance();
    static void SetInstance(std::unique_ptr<CloudSdk> sdk);

    // Checks (and fixes) what the SDK depends on, then calls onComplete with
    // the status ("Available" when all is well), possibly on another thread.
    virtual void
    CheckAndFixDependenciesAsync(std::function<void(std::string status)> onComplete) = 0;
};

} // namespace platform
