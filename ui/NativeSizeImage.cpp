/*
 * Resizes an image to its sprite's own size and then scales it evenly to targetSize, by the larger
 * side or by the width; the scaler component here only logs.
 */
#include "ui/NativeSizeImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// Native size, then both sides divided by (side ÷ targetSize).
void Fit(engine::Image* image, float targetSize, bool byWidth) {
    if (!image || !image->sprite() || targetSize <= 0)
        return;
    image->SetNativeSize();
    engine::RectTransform& rect = image->rectTransform();
    engine::Vector2 size = rect.sizeDelta();
    float side = byWidth ? size.x : std::max(size.x, size.y);
    if (side <= 0)
        return;
    // Dividing both sides by one ratio keeps the proportions. For a target of 100, 400x200 has
    // ratio 4 and becomes 100x50, while 50x25 has ratio 0.5 and grows to 100x50.
    float ratio = side / targetSize;
    rect.SetSizeDelta({size.x / ratio, size.y / ratio});
}

} // namespace

void NativeSizeImage::SetNativeSize() {
    Fit(targetImage.Get(), targetSize, false);
}

void NativeSizeImage::SetNativeSizeWidth() {
    Fit(targetImage.Get(), targetSize, true);
}

void NativeSizeRawImage::SetNativeSize() {
    Fit(targetImage.Get(), targetSize, false);
}

void ScalerDisableTargetImage::Disable() {
    engine::Log::Info("Studio Target Disable");
}
