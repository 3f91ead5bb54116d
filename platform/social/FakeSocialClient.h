/*
 * Keeps social calls in one ordered list and lets a test make Init finish at once, wait or throw.
 */
#pragma once

#include "platform/social/SocialClient.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// Records calls in order ("init", "activateApp", "tracking:1"); the test
// decides whether Init completes at once.
class FakeSocialClient : public SocialClient {
public:
    std::vector<std::string> calls;
    bool initialized = false;
    bool completeInitAtOnce = true;
    bool throwOnInit = false;
    std::function<void()> pendingInit;

    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitialized) override {
        // Recorded before the throw, so a failed Init still shows up in `calls`.
        calls.push_back("init");
        if (throwOnInit)
            throw std::runtime_error("social SDK unavailable");
        if (completeInitAtOnce) {
            initialized = true;
            if (onInitialized)
                onInitialized();
        } else {
            // `initialized` stays false here: the test sets it and runs `pendingInit` itself. A
            // second waiting Init replaces the callback held from the first.
            pendingInit = std::move(onInitialized);
        }
    }
    void ActivateApp() override { calls.push_back("activateApp"); }
    void SetAdvertiserTrackingEnabled(bool enabled) override {
        calls.push_back(enabled ? "tracking:1" : "tracking:0");
    }
};

} // namespace platform
