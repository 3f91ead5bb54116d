#pragma once

#include "engine/core/Log.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace testing_support {

struct LoggedMessage {
    std::string condition;
    engine::LogType type;
};

// A fresh engine for each test: a temporary data folder, no scenes or
// objects, time at zero, a fixed seed, and every log message collected so a
// test can check that an error was reported.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Messages of this type whose text contains `needle`.
    int CountLogged(engine::LogType type, const std::string& needle = {}) const;
    bool LoggedError(const std::string& needle) const {
        return CountLogged(engine::LogType::Error, needle) > 0;
    }
    void ClearLog() { logged.clear(); }

    std::filesystem::path dataDir;
    std::vector<LoggedMessage> logged;

private:
    int hookId = 0;
};

// A temporary folder removed at the end of its scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return dir; }

private:
    std::filesystem::path dir;
};

} // namespace testing_support
