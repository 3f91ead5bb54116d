#include "app/CameraResolution.h"

#include "engine/render/Camera.h"

CameraResolution::Result CameraResolution::Compute(int screenWidth, int screenHeight) {
    Result r;
    if (screenWidth <= 0 || screenHeight <= 0) {
        r.width = kRenderWidth;
        r.height = static_cast<int>(kRenderWidth / kAspect);
        r.viewport = {0, 0, 1, 1};
        return r;
    }
    r.width = kRenderWidth;
    r.height = static_cast<int>(static_cast<double>(screenHeight) / screenWidth * kRenderWidth);
    float a = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    if (a > kAspect) {
        float w = kAspect / a;
        r.viewport = {(1 - w) / 2, 0, w, 1};
    } else {
        float h = a / kAspect;
        r.viewport = {0, (1 - h) / 2, 1, h};
    }
    return r;
}

void CameraResolution::Start() {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr)
        return;
    int w = camera->targetWidth(), h = camera->targetHeight();
    camera->SetRect(Compute(w, h).viewport);
}
