/*
 * Turns the ads option into a running desktop ad network. A value that does not parse stops the
 * start before anything is installed.
 */
#include "ads/AdsSetup.h"

#include "ads/AdMgr.h"
#include "ads/HouseAdCanvas.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "platform/ads/DesktopAdNetwork.h"

#include <cstdio>

namespace AdsSetup {

engine::GameOption Option() {
    return {kOption,
            "Desktop house ads: fill=0..1, latency=seconds, fail=0|1, offline=0|1, "
            "countdown=seconds (e.g. fill=0.8,latency=1.5)",
            false};
}

bool Setup(const engine::HostSettings& settings) {
    std::string error;
    auto adSettings = platform::ParseDesktopAdSettings(settings.GameOption(kOption), error);
    if (!adSettings) {
        std::fprintf(stderr, "wendle: %s\n", error.c_str());
        engine::Application::Quit(2);
        return false;
    }
    // The house ad's buttons need taps (installing twice does nothing).
    engine::EventSystem::Install();
    auto network = std::make_unique<platform::DesktopAdNetwork>(*adSettings);
    // The canvas keeps a plain pointer to the network, so it gets the object while the local still
    // owns it. The move in the next step changes the owner, not the object's address.
    HouseAdCanvas::Install(*network);
    platform::AdNetwork::SetInstance(std::move(network));
    // An ad manager that is already alive is kept, so no second holder is made.
    if (!AdMgr::Instance()) {
        engine::GameObject* holder = engine::GameObject::Create("AdMgr");
        engine::SceneManager::DontDestroyOnLoad(holder);
        holder->AddComponent<AdMgr>();
    }
    return true;
}

} // namespace AdsSetup
