#pragma once

#include "platform/JsonLines.h"
#include "platform/cloud/CloudSdk.h"

#include <thread>
#include <vector>

namespace platform {

// Nothing to check on the desktop: a worker thread answers "Available" at
// once, as the device SDK answers from its own thread. Records the check in
// "cloud.jsonl".
class DesktopCloudSdk : public CloudSdk {
public:
    ~DesktopCloudSdk() override;
    void CheckAndFixDependenciesAsync(std::function<void(std::string status)> onComplete) override;

private:
    std::vector<std::thread> workers;
    JsonLines log{"cloud.jsonl"};
};

} // namespace platform
