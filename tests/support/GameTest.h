#pragma once

#include "engine/render/PixelBuffer.h"
#include "support/EngineTest.h"

#include "engine/host/DisplayBackend.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// Shipped assets written by the test: while it lives, the asset roots are
// one temporary folder; Write puts a file there and drops cached texts.
class TestAssets {
public:
    explicit TestAssets(const std::filesystem::path& folder);
    ~TestAssets();
    void Write(const std::string& relativePath, const std::string& text) const;
    const std::filesystem::path& root() const { return dir; }

private:
    std::filesystem::path dir;
    std::vector<std::filesystem::path> saved;
};

// The 621×1104 headless picture with input, the UI event system and the
// renderer, as the game runs them; for fixtures built on another fixture.
void StartHeadlessUi();
void StopHeadlessUi();

// An engine test with the headless UI above.
class HeadlessUiTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// The headless UI with the host's headless backend open on it: events
// pushed into SDL's queue reach the game through `backend->PumpEvents()`,
// as a window's do. Starts and ends with SDL's queue empty and no quit.
class HeadlessBackendTest : public HeadlessUiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<engine::DisplayBackend> backend;
};

// Two pixels whose four channels are each within `tolerance` levels.
::testing::AssertionResult PixelsNear(engine::Color32 actual, engine::Color32 expected,
                                      int tolerance);

} // namespace testing_support
