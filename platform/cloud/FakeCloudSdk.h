#pragma once

#include "platform/cloud/CloudSdk.h"

#include <thread>

namespace platform {

// The test answers the check when it likes (Complete), from a thread of its
// own if it wants, or never.
class FakeCloudSdk : public CloudSdk {
public:
    int checks = 0;
    std::function<void(std::string)> pending;

    void CheckAndFixDependenciesAsync(std::function<void(std::string)> onComplete) override {
        ++checks;
        pending = std::move(onComplete);
    }
    void Complete(const std::string& status, bool fromAnotherThread = false) {
        if (!pending)
            return;
        auto done = std::move(pending);
        pending = nullptr;
        if (fromAnotherThread)
            std::thread([&] { done(status); }).join();
        else
            done(status);
    }
};

} // namespace platform
