#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

// Fits an image's picture into a square of targetSize: the picture's own
// size, scaled so its larger side (or its width) becomes targetSize.
class NativeSizeImage : public engine::Behaviour {
    WENDLE_COMPONENT(NativeSizeImage)
public:
    engine::Ref<engine::Image> targetImage;
    float targetSize = 100;

    void SetTargetSize(float size) { targetSize = size; }
    void SetNativeSize();
    void SetNativeSizeWidth();
    void RemapReferences(const engine::CloneMap& map) override {
        targetImage = map.Map(targetImage);
    }
};

// The same for a raw picture (a whole texture shown as it is, a gallery photo).
class NativeSizeRawImage : public engine::Behaviour {
    WENDLE_COMPONENT(NativeSizeRawImage)
public:
    engine::Ref<engine::Image> targetImage;
    float targetSize = 100;

    void SetTargetSize(float size) { targetSize = size; }
    void SetNativeSize();
    void RemapReferences(const engine::CloneMap& map) override {
        targetImage = map.Map(targetImage);
    }
};

// Kept on studio scalers for layouts that wire it: it only logs.
class ScalerDisableTargetImage : public engine::Behaviour {
    WENDLE_COMPONENT(ScalerDisableTargetImage)
public:
    void Disable();
};
