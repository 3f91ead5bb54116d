#pragma once

#include "platform/JsonLines.h"
#include "platform/crash/CrashReporter.h"

namespace platform {

// Appends each report to "crash.jsonl" in the data folder.
class DesktopCrashReporter : public CrashReporter {
public:
    void Log(const std::string& message) override { log.Append({{"log", message}}); }

private:
    JsonLines log{"crash.jsonl"};
};

} // namespace platform
