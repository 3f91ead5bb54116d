/*
 * Sets up and takes down the surroundings a test runs in: asset roots pointed at one folder, a
 * headless picture, and a display backend fed from SDL's queue. The fixtures stack: each calls its
 * parent's SetUp before its own work and its parent's TearDown after it, so a layer is removed
 * while those below still stand. A fatal failure in a lower layer does not stop the one above by
 * itself; that layer has to ask for it.
 */
#include "support/GameTest.h"

#include "engine/core/Application.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"

#include <SDL.h>
#include <cstdlib>
#include <fstream>

namespace testing_support {

TestAssets::TestAssets(const std::filesystem::path& folder)
    : dir(folder), saved(engine::Paths::AssetRoots()) {
    // The old roots were copied in the initializer list, before they are replaced here. The cache
    // goes last, so texts read under them are not served again.
    std::filesystem::create_directories(dir);
    engine::Paths::SetAssetRoots({dir});
    engine::Resources::ClearCache();
}

TestAssets::~TestAssets() {
    engine::Paths::SetAssetRoots(saved);
    engine::Resources::ClearCache();
}

void TestAssets::Write(const std::string& relativePath, const std::string& text) const {
    std::filesystem::path file = dir / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    engine::Resources::ClearCache();
}

void StartHeadlessUi() {
    ASSERT_TRUE(engine::RenderDevice::EnsureHeadless(621, 1104));
    engine::Input::SetScreenSize(621, 1104);
    engine::Input::Reset();
    engine::EventSystem::Install();
    engine::EventSystem::Reset();
    engine::RenderSystem::Install();
}

void StopHeadlessUi() {
    engine::Input::Reset();
    engine::EventSystem::Reset();
}

void HeadlessUiTest::SetUp() {
    EngineTest::SetUp();
    StartHeadlessUi();
}

void HeadlessUiTest::TearDown() {
    StopHeadlessUi();
    EngineTest::TearDown();
}

void HeadlessBackendTest::SetUp() {
    HeadlessUiTest::SetUp();
    // ASSERT_TRUE in StartHeadlessUi returns from that function only, so without this check the
    // backend would open with no picture.
    if (HasFatalFailure())
        return;
    engine::HostSettings settings;
    settings.headless = true;
    backend = engine::MakeDisplayBackend(settings);
    ASSERT_TRUE(backend->Open(settings));
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    engine::Application::ResetQuit();
}

void HeadlessBackendTest::TearDown() {
    // The backend goes before the flush, so events its closing leaves in the queue are dropped
    // too.
    backend.reset();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    engine::Application::ResetQuit();
    HeadlessUiTest::TearDown();
}

::testing::AssertionResult PixelsNear(engine::Color32 actual, engine::Color32 expected,
                                      int tolerance) {
    // The limit is inclusive: with tolerance 3, a channel of 10 matches 13 but not 14.
    auto d = [](int a, int b) { return std::abs(a - b); };
    if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance &&
        d(actual.b, expected.b) <= tolerance && d(actual.a, expected.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
           << int(actual.a) << ") expected (" << int(expected.r) << "," << int(expected.g) << ","
           << int(expected.b) << "," << int(expected.a) << ")";
}

} // namespace testing_support
