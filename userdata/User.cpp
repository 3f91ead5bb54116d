/*
 * Keeps the one shared User and reacts to no-ads and focus changes: Awake claims the slot if it is
 * free, OnDestroy gives it up only for its owner, and hooks that are unset are passed over.
 */
#include "userdata/User.h"

#include "catalog/LocalLoader.h"
#include "engine/core/Log.h"

engine::Ref<User>& User::Slot() {
    static engine::Ref<User> instance;
    return instance;
}

User* User::Instance() {
    return Slot().Get();
}

void User::Awake() {
    if (!Slot())
        Slot() = engine::Ref<User>(this);
}

void User::OnDestroy() {
    if (Slot().Get() == this)
        Slot() = nullptr;
}

bool User::NoAdStored() {
    return LocalLoader::Instance().GetBool("NO_AD_STATE", false);
}

void User::isNoAd(bool value) {
    // Stored first, so what the hooks read (and a crash right after) sees it.
    LocalLoader::Instance().SetBool("NO_AD_STATE", value);
    if (value) {
        if (stopBannerHook)
            stopBannerHook();
        if (bnHeightHandler)
            bnHeightHandler();
    }
}

void User::OnApplicationFocus(bool focused) {
    if (!focused) {
        offTime = engine::WallClock::Now();
        return;
    }
    // The log drops the fraction but the test keeps it: 29.9 logs as 29 and, with offTimeSec at
    // 30, requests nothing.
    double seconds = engine::WallClock::Now().SecondsSince(offTime);
    engine::Log::Info("OnApplicationFocus : {}", static_cast<long long>(seconds));
    if (seconds >= offTimeSec && focusInterstitialHook)
        focusInterstitialHook();
}
