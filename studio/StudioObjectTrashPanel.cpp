/*
 * Tests whether a dropped object landed in the trash band and, if so, hands it to onRemove;
 * showing and hiding the panel is left to the caller.
 */
#include "studio/StudioObjectTrashPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void StudioObjectTrashPanel::Awake() {
    if (!rectTr)
        rectTr = gameObject().GetComponent<engine::RectTransform>();
}

void StudioObjectTrashPanel::ActivePanel(bool _b) {
    gameObject().SetActive(_b);
}

bool StudioObjectTrashPanel::InBand(float y) const {
    engine::RectTransform* rt =
        rectTr ? rectTr.Get() : gameObject().GetComponent<engine::RectTransform>();
    if (!rt)
        return false;
    // The band in picture pixels: centre c, height h; strictly inside.
    engine::Rect r = rt->ScreenRect();
    float c = r.y + r.height * 0.5f;
    float h = r.height;
    // With r.y 100 and height 80 the centre is 140, so 101 hits while the edges 100 and 180 miss;
    // a zero height never hits.
    return c - h * 0.5f < y && y < c + h * 0.5f;
}

bool StudioObjectTrashPanel::CheckRemove(StudioObject& obj, float /*x*/, float y) {
    // Only y decides, so a drop level with the panel but beside it counts as a hit.
    if (!InBand(y))
        return false;
    if (onRemove)
        onRemove(obj);
    return true;
}

void StudioObjectTrashPanel::RemapReferences(const engine::CloneMap& map) {
    rectTr = map.Map(rectTr);
}
