#pragma once

#include <memory>
#include <string>

// The game-analytics service: design events ("Tutorial:Firstopen:Start") and
// one custom dimension (the install cohort).
namespace platform {

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;
    static AnalyticsClient& Instance();
    static void SetInstance(std::unique_ptr<AnalyticsClient> client);

    virtual void ConfigureBuild(const std::string& build) = 0;
    virtual void Initialize() = 0;
    virtual void AddDesignEvent(const std::string& eventId) = 0;
    virtual void SetCustomDimension01(const std::string& value) = 0;
};

} // namespace platform
