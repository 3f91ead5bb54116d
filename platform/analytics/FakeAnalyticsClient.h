/*
 * Flattens each analytics call into one string in a single list, so a test can check arguments and
 * the order across different methods together. Events are recorded whether or not Initialize came
 * first.
 */
#pragma once

#include "platform/analytics/AnalyticsClient.h"

#include <string>
#include <vector>

namespace platform {

// Records calls in order ("build:0.1.0", "init", "design:…", "dimension:NEW").
class FakeAnalyticsClient : public AnalyticsClient {
public:
    std::vector<std::string> calls;
    void ConfigureBuild(const std::string& build) override { calls.push_back("build:" + build); }
    void Initialize() override { calls.push_back("init"); }
    void AddDesignEvent(const std::string& e) override { calls.push_back("design:" + e); }
    void SetCustomDimension01(const std::string& v) override { calls.push_back("dimension:" + v); }
};

} // namespace platform
