/*
 * Picks one promotion at start and keeps its index, so that a tap opens the page belonging to the
 * picture shown.
 */
#include "title/CrossPromotionTile.h"

#include "audio/SoundManager.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "title/OutboundLink.h"

void CrossPromotionTile::Start() {
    if (promotions.empty()) {
        gameObject().SetActive(false);
        return;
    }
    chosen = engine::Random::Range(0, static_cast<int>(promotions.size()));
    if (picture)
        picture->SetSprite(promotions[chosen].picture);
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.AddListener([this] { OnClick(); });
}

void CrossPromotionTile::OnClick() {
    // Still -1 before Start, or when there was no promotion to choose from.
    if (chosen < 0)
        return;
    SoundManager::Instance()->PlaySFX("click");
    OutboundLink::Open(OutboundLink::Address(promotions[chosen].pageName));
}
