/*
 * Keeps crash log messages in memory, in call order, so tests can read them back.
 */
#pragma once

#include "platform/crash/CrashReporter.h"

#include <string>
#include <vector>

namespace platform {

class FakeCrashReporter : public CrashReporter {
public:
    std::vector<std::string> logs;
    void Log(const std::string& message) override { logs.push_back(message); }
};

} // namespace platform
