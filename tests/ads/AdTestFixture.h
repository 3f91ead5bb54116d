#pragma once

#include "ads/AdMgr.h"
#include "ads/AdPopups.h"
#include "catalog/LocalLoader.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "platform/ads/FakeAdNetwork.h"
#include "platform/attribution/AttributionClient.h"
#include "support/EngineTest.h"
#include "userdata/User.h"

#include <map>
#include <string>
#include <vector>

// Attribution events with their values.
struct HeardAttribution : platform::AttributionClient {
    struct Event {
        std::string token;
        std::map<std::string, std::string> values;
    };
    std::vector<Event> events;
    void Start(const platform::AttributionConfig&) override {}
    bool IsStarted() const override { return true; }
    void TrackEvent(const std::string& token,
                    const std::map<std::string, std::string>& values) override {
        events.push_back({token, values});
    }
};

// The cover and the toasts, as the ad manager asked for them.
struct HeardPopups : AdPopups {
    bool cover = false;
    std::vector<std::string> toasts;
    std::vector<std::string> calls;
    void ShowLoadingCover(const std::string& text) override {
        cover = true;
        calls.push_back("cover:" + text);
    }
    void CloseLoadingCover() override {
        cover = false;
        calls.push_back("cover-closed");
    }
    void ShowToast(const std::string& text) override {
        toasts.push_back(text);
        calls.push_back("toast:" + text);
    }
};

// An application object with the per-run User and the ad manager, on the
// scripted network, at a fixed local time.
class AdTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LocalLoader::Instance().Reload();
        engine::WallClock::Set(engine::DateTime::FromParts(2026, 5, 1, 12, 0, 0));
        auto n = std::make_unique<platform::FakeAdNetwork>();
        net = n.get();
        platform::AdNetwork::SetInstance(std::move(n));
        auto a = std::make_unique<HeardAttribution>();
        attribution = a.get();
        platform::AttributionClient::SetInstance(std::move(a));
        auto p = std::make_unique<HeardPopups>();
        popups = p.get();
        AdPopups::SetInstance(std::move(p));
    }
    void TearDown() override {
        engine::FrameLoop::ResetWorld();
        AdPopups::SetInstance(nullptr);
        platform::AttributionClient::SetInstance(nullptr);
        platform::AdNetwork::SetInstance(nullptr);
        EngineTest::TearDown();
    }
    // The app object starts: User, then the ad manager sets the network up.
    AdMgr& StartApp(bool noAds = false) {
        engine::GameObject* app = engine::GameObject::Create("App");
        user = app->AddComponent<User>();
        if (noAds)
            user->isNoAd(true);
        mgr = app->AddComponent<AdMgr>();
        engine::FrameLoop::StepFrames(1);
        return *mgr;
    }
    // Jumps the local clock.
    static void Wait(double seconds) {
        engine::WallClock::Set(engine::WallClock::Now().AddSeconds(seconds));
    }
    // A callback writing its results into `into`.
    static ResultCallback Into(std::vector<CallbackResult>& into) {
        return [&into](CallbackResult r) { into.push_back(r); };
    }

    platform::FakeAdNetwork* net = nullptr;
    HeardAttribution* attribution = nullptr;
    HeardPopups* popups = nullptr;
    User* user = nullptr;
    AdMgr* mgr = nullptr;
};
