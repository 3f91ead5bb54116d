/*
 * Keeps panels clear of the top banner. Started panels sit in one shared list; NotifyAll only
 * raises a flag on those still alive, and LateUpdate does the moving.
 */
#include "ads/BannerHeightPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "userdata/User.h"

#include <algorithm>
#include <vector>

using namespace engine;

namespace {

std::vector<Ref<BannerHeightPanel>>& Panels() {
    static std::vector<Ref<BannerHeightPanel>> panels;
    return panels;
}

} // namespace

void BannerHeightPanel::NotifyAll() {
    for (auto& panel : Panels())
        if (BannerHeightPanel* p = panel.Get())
            p->placeAgain = true;
}

void BannerHeightPanel::Start() {
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (rect)
        startPosition = rect->anchoredPosition();
    started = true;
    auto& panels = Panels();
    // Entries whose panels are gone are dropped here, so the list does not grow from scene to
    // scene.
    panels.erase(std::remove_if(panels.begin(), panels.end(), [](auto& r) { return !r; }),
                 panels.end());
    panels.emplace_back(this);
    // The User has one banner listener: it tells every panel.
    if (User* user = User::Instance(); user && !user->bnHeightHandler)
        user->bnHeightHandler = &BannerHeightPanel::NotifyAll;
    Place();
}

void BannerHeightPanel::LateUpdate() {
    if (placeAgain) {
        placeAgain = false;
        Place();
    }
}

void BannerHeightPanel::Place() {
    auto* rect = gameObject().GetComponent<RectTransform>();
    // Before Start the start position is not recorded yet, and placing would move the panel to a
    // wrong spot.
    if (!rect || !started)
        return;
    // Counted from the start position, so repeated calls do not add up: -100 gives -250 with the
    // banner, however often it runs.
    Vector2 position = startPosition;
    if (!User::NoAdStored())
        position.y -= BannerHeight();
    rect->SetAnchoredPosition(position);
}

void BannerHeightPanel::OnDestroy() {
    auto& panels = Panels();
    panels.erase(std::remove_if(panels.begin(), panels.end(),
                                [this](auto& r) { return !r || r.Get() == this; }),
                 panels.end());
}
