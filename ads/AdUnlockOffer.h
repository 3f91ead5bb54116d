#pragma once

#include "ads/AdType.h"
#include "engine/core/Math.h"

#include <functional>
#include <string>

// An item offered for a rewarded ad, as the editor and the studio offer
// theirs: the watch-ad popup shows the item's picture; yes plays the rewarded
// ad; a reward is stored first (`store`, so a crash cannot lose the unlock),
// then `onUnlocked` runs. No, an ad closed early or one that failed changes
// nothing.
struct AdUnlockOffer {
    // Who offers, for the log ("[CustomMgr] ...").
    std::string who;
    std::string itemKey;
    std::string picture;
    engine::Color tint = engine::Color::White();
    AdType adType = AdType::add_custom_item;
    std::function<void()> store;
    std::function<void()> onUnlocked;
};

// Shows the offer; answers false (and logs) when the scene has no popups.
bool OfferAdUnlock(AdUnlockOffer offer);
