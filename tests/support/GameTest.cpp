#include "support/GameTest.h"

#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"

#include <fstream>

namespace testing_support {

TestAssets::TestAssets(const std::filesystem::path& folder)
    : dir(folder), saved(engine::Paths::AssetRoots()) {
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

void HeadlessUiTest::SetUp() {
    EngineTest::SetUp();
    ASSERT_TRUE(engine::RenderDevice::EnsureHeadless(621, 1104));
    engine::Input::SetScreenSize(621, 1104);
    engine::Input::Reset();
    engine::EventSystem::Install();
    engine::EventSystem::Reset();
    engine::RenderSystem::Install();
}

void HeadlessUiTest::TearDown() {
    engine::Input::Reset();
    engine::EventSystem::Reset();
    EngineTest::TearDown();
}

} // namespace testing_support
