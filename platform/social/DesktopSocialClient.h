#pragma once

#include "platform/JsonLines.h"
#include "platform/social/SocialClient.h"

namespace platform {

// The desktop stand-in: ready at once, records its calls in "social.jsonl".
class DesktopSocialClient : public SocialClient {
public:
    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitialized) override;
    void ActivateApp() override;
    void SetAdvertiserTrackingEnabled(bool enabled) override;

private:
    bool initialized = false;
    JsonLines log{"social.jsonl"};
};

} // namespace platform
