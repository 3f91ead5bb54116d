/*
 * Feeds the ads option text through the setup call and checks what is left installed afterwards. A
 * refused value must leave a quit request and no manager; an accepted one must leave a configured
 * network, its presenter and the manager. Both halves share process-wide state, so the first is
 * cleared before the second starts.
 */
#include "ads/AdsSetup.h"
#include "ads/AdMgr.h"
#include "ads/HouseAdCanvas.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "platform/ads/DesktopAdNetwork.h"
#include "support/GameTest.h"

namespace {

using AdsSetupTest = testing_support::HeadlessUiTest;

TEST_F(AdsSetupTest, TheAdsOptionSetsTheHouseNetworkAndABadValueStopsTheProgram) {
    // a bad value: refused, the program quits with code 2 and nothing is installed
    engine::HostSettings bad;
    bad.gameOptions[AdsSetup::kOption] = "fill=2";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(AdsSetup::Setup(bad));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "wendle: --ads: fill='2' is not a number from 0 to 1\n");
    EXPECT_TRUE(engine::Application::IsQuitting());
    EXPECT_EQ(engine::Application::ExitCode(), 2);
    EXPECT_EQ(AdMgr::Instance(), nullptr);
    // The quit request outlives the failed setup, so it is cleared before the good value is tried.
    engine::Application::ResetQuit();

    // a good one: the desktop network with those settings, drawn by the game, and the manager
    engine::HostSettings good;
    good.gameOptions[AdsSetup::kOption] = "fill=0.5,latency=2";
    EXPECT_TRUE(AdsSetup::Setup(good));
    auto* network = dynamic_cast<platform::DesktopAdNetwork*>(&platform::AdNetwork::Instance());
    ASSERT_NE(network, nullptr);
    EXPECT_FLOAT_EQ(network->config().fill, 0.5f);
    EXPECT_FLOAT_EQ(network->config().latency, 2.0f);
    EXPECT_NE(dynamic_cast<HouseAdCanvas*>(network->presenter()), nullptr);
    ASSERT_NE(AdMgr::Instance(), nullptr);
    // The network is asked whether it is initialized only after two frames have run.
    engine::FrameLoop::StepFrames(2);
    EXPECT_TRUE(network->IsInitialized());
    EXPECT_EQ(AdsSetup::Option().name, "--ads");
    EXPECT_FALSE(AdsSetup::Option().isFlag);

    // Objects go first, while the network they use is still installed.
    engine::FrameLoop::ResetWorld();
    platform::AdNetwork::SetInstance(nullptr);
}

} // namespace
