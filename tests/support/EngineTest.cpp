/*
 * Gives each engine test its own data folder and a world reset to a known state, and collects the
 * log messages so tests can count them. SetUp points the engine at the new folder and clears what
 * earlier tests left; TearDown clears again and deletes the folder. TempDir offers a temporary
 * folder on its own.
 */
#include "support/EngineTest.h"

#include "engine/core/Application.h"
#include "engine/core/Database.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameIdentity.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/tween/TweenManager.h"

#include <cstdlib>
#include <unistd.h>

namespace testing_support {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wendle-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    dir = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void EngineTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wendle-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    ASSERT_NE(made, nullptr);
    dataDir = made;
    // Closed before the data folder changes, so no connection to the previous folder is carried
    // over.
    engine::Database::CloseMain();
    // The game's identity, as its game definition gives it to the host.
    engine::GameIdentity::Set({.name = "wendle", .blurb = {}, .referenceSize = {1242, 2208}});
    engine::Paths::SetDataDir(dataDir);
    engine::Prefs::Reload();
    engine::FrameLoop::ResetWorld();
    engine::ResetRegistry::ResetAll();
    engine::TweenManager::KillAll();
    engine::SceneManager::UnregisterAll();
    engine::Application::ResetQuit();
    engine::WallClock::UseSystemClock();
    // A fixed seed makes random choices repeat from run to run.
    engine::Random::InitState(1234);
    engine::Log::SetErrorsOnly(false);
    engine::Log::SetConsole(std::getenv("WENDLE_TEST_LOG") != nullptr);
    // The hook captures this, so TearDown must remove it before the fixture is destroyed.
    hookId = engine::Log::AddHook(
        [this](const std::string& condition, const std::string&, engine::LogType type) {
            logged.push_back({condition, type});
        });
}

void EngineTest::TearDown() {
    engine::TweenManager::KillAll();
    engine::FrameLoop::ResetWorld();
    // Every singleton slot, cache and run setting of the game (each registers
    // its reset where it is defined).
    engine::ResetRegistry::ResetAll();
    engine::SceneManager::UnregisterAll();
    engine::Log::RemoveHook(hookId);
    // The database is closed before its folder is deleted below.
    engine::Database::CloseMain();
    engine::Prefs::Reload();
    engine::Resources::ClearCache();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

// The needle may stand anywhere in the message and case matters; an empty one counts each message
// of the type.
int EngineTest::CountLogged(engine::LogType type, const std::string& needle) const {
    int n = 0;
    for (auto& m : logged)
        if (m.type == type && m.condition.find(needle) != std::string::npos)
            ++n;
    return n;
}

} // namespace testing_support
