#pragma once

#include <memory>
#include <string>

// The crash-reporting service: receives the text of every logged error so a
// crash report carries what led up to it.
namespace platform {

class CrashReporter {
public:
    virtual ~CrashReporter() = default;
    static CrashReporter& Instance();
    static void SetInstance(std::unique_ptr<CrashReporter> reporter);

    virtual void Log(const std::string& message) = 0;
};

} // namespace platform
