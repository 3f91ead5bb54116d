#pragma once

#include "engine/core/Component.h"
#include "engine/core/WallClock.h"
#include "userdata/SceneType.h"

#include <functional>

// The state of the running game, on one scene object: the doll slot the
// dress-up editor works on, the open editing screen, the stored no-ads flag,
// and the interstitial requested when the player comes back after a pause.
// The first User created becomes Instance; later ones leave it alone.
class User : public engine::Behaviour {
    WENDLE_COMPONENT(User)
public:
    static User* Instance();

    int curCharSlot = 0;
    int offTimeSec = 30;
    engine::DateTime offTime{INT64_MIN / 2};
    std::function<void()> bnHeightHandler;
    SceneType curSceneType = SceneType::custom;

    // The ad layer installs these when it starts (the data layer does not
    // know it): stop the banner when no-ads is switched on, and request the
    // interstitial of a return after a long absence.
    static inline std::function<void()> stopBannerHook;
    static inline std::function<void()> focusInterstitialHook;

    // "NO_AD_STATE" of the player store.
    bool isNoAd() const { return NoAdStored(); }
    // The same, when no per-run User exists (tests, screens started alone).
    static bool NoAdStored();
    void isNoAd(bool value);

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    static engine::Ref<User>& Slot();
};
