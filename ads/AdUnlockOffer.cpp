#include "ads/AdUnlockOffer.h"

#include "ads/AdMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "ui/PopUpMgr.h"

#include <memory>

bool OfferAdUnlock(AdUnlockOffer offer) {
    PopUpMgr* popups = PopUpMgr::Instance();
    if (!popups) {
        engine::Log::Error("[{}] the scene has no popups; '{}' stays locked", offer.who,
                           offer.itemKey);
        return false;
    }
    auto sprite = engine::Resources::Load<engine::Sprite>(offer.picture);
    const engine::Color tint = offer.tint;
    // The popup and the ad may outlive the screen that asked: the offer is
    // held by the callbacks, and its own callbacks decide what still lives.
    auto held = std::make_shared<AdUnlockOffer>(std::move(offer));
    popups->ShowUpPopup(PopUpType::watch_ad_for_item, sprite, tint, [held](CallbackResult answer) {
        if (answer != CallbackResult::SUCCESS)
            return;
        AdMgr* ads = AdMgr::Instance();
        if (!ads) {
            engine::Log::Error("[{}] there is no ad manager; '{}' stays locked", held->who,
                               held->itemKey);
            return;
        }
        ads->PlayAd(
            AdCategory::RV, held->adType, held->itemKey,
            [held](CallbackResult result) {
                if (result == CallbackResult::SUCCESS && held->onUnlocked)
                    held->onUnlocked();
            },
            // Stored before anything is redrawn: a crash cannot lose the unlock.
            [held] {
                if (held->store)
                    held->store();
            });
    });
    return true;
}
