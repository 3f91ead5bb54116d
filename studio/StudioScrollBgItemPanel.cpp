/*
 * Sizes background pictures by their long side alone, with no minimum for small squares.
 */
#include "studio/StudioScrollBgItemPanel.h"

#include "catalog/StudioItemData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

engine::Vector2 StudioScrollBgItemPanel::FittedBgSize(engine::Vector2 native) {
    float longSide = std::max(native.x, native.y);
    if (longSide <= kThumBox)
        return native;
    // Keeps the shape: 1000×500 becomes 170×85.
    return {native.x * kThumBox / longSide, native.y * kThumBox / longSide};
}

void StudioScrollBgItemPanel::ResizeThumImg() {
    if (resized || !thumImg || !thumImg->sprite())
        return;
    // Set only once a sprite exists, so an earlier refresh leaves the sizing to a later one.
    resized = true;
    thumImg->SetNativeSize();
    engine::RectTransform& rt = thumImg->rectTransform();
    rt.SetSizeDelta(FittedBgSize(rt.sizeDelta()));
}
