#pragma once

#include <functional>
#include <memory>

// The social network's SDK: initialised once, told when the app becomes
// active, and told whether advertiser tracking is allowed.
namespace platform {

class SocialClient {
public:
    virtual ~SocialClient() = default;
    static SocialClient& Instance();
    static void SetInstance(std::unique_ptr<SocialClient> client);

    virtual bool IsInitialized() const = 0;
    // onInitialized runs on the main thread once the SDK is ready.
    virtual void Init(std::function<void()> onInitialized) = 0;
    virtual void ActivateApp() = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
};

} // namespace platform
