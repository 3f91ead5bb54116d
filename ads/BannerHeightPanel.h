#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A screen panel that must sit below the top banner. It remembers where it
// started and, whenever the banner's presence may have changed, goes back
// there and, unless the player has no-ads, moves down by the banner's height
// (50 dp: screen dpi / 160 × 50 pixels). It registers with the User's
// banner listener while it lives.
class BannerHeightPanel : public engine::Behaviour {
    WENDLE_COMPONENT(BannerHeightPanel)
public:
    // The game's screens are laid out on a 1242×2208 picture, taken as a
    // 480 dpi phone: the banner is 150 reference pixels tall.
    static constexpr float kReferenceDpi = 480.0f;
    static constexpr float BannerHeight() { return kReferenceDpi / 160.0f * 50.0f; }

    engine::Vector2 startPosition{};

    // Tells every live panel to place itself again (at the end of this frame's
    // updates, once the no-ads flag has been stored).
    static void NotifyAll();
    // Puts the panel where the banner leaves room for it.
    void Place();

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool started = false;
    bool placeAgain = false;
};
