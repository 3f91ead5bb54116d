/*
 * Turns a screen size into a centred 9:16 viewport and sets it on the camera. FitEveryScene hooks
 * scene loading and puts this component on the main camera; Start applies the viewport and Update
 * does so again when the target size changes.
 */
#include "app/CameraResolution.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

using namespace engine;

CameraResolution::Result CameraResolution::Compute(int screenWidth, int screenHeight) {
    Result r;
    // Avoids a division by zero: without a usable size the result is 1242 by 2208 with a full
    // viewport.
    if (screenWidth <= 0 || screenHeight <= 0) {
        r.width = kRenderWidth;
        r.height = static_cast<int>(kRenderWidth / kAspect);
        r.viewport = {0, 0, 1, 1};
        return r;
    }
    r.width = kRenderWidth;
    // The division is done in double: 1000 by 1500 gives 1.5 * 1242 = 1863, where whole numbers
    // would give 1242.
    r.height = static_cast<int>(static_cast<double>(screenHeight) / screenWidth * kRenderWidth);
    float a = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    if (a > kAspect) {
        // At 1920 by 1080, w is about 0.316, with bars of about 0.342 on both sides.
        float w = kAspect / a;
        r.viewport = {(1 - w) / 2, 0, w, 1};
    } else {
        // At 1080 by 2400, a is 0.45, so h is 0.8 and each bar takes 0.1.
        float h = a / kAspect;
        r.viewport = {0, (1 - h) / 2, 1, h};
    }
    return r;
}

void CameraResolution::FitEveryScene() {
    SceneManager::OnSceneLoaded([](Scene& scene) {
        Camera* camera = Camera::main();
        if (camera == nullptr) {
            camera = GameObject::CreateIn(scene, "Main Camera")->AddComponent<Camera>();
            camera->SetBackgroundColor({0, 0, 0, 1});
        }
        if (camera->gameObject().GetComponent<CameraResolution>() == nullptr)
            camera->gameObject().AddComponent<CameraResolution>();
    });
}

void CameraResolution::Start() {
    Apply();
}

void CameraResolution::Update() {
    if (auto* camera = gameObject().GetComponent<Camera>();
        camera &&
        (camera->targetWidth() != appliedWidth || camera->targetHeight() != appliedHeight))
        Apply();
}

void CameraResolution::Apply() {
    // The desktop draws the picture at the window's own size (crisper than a
    // fixed 1242 width scaled by the window), so only the viewport is set here.
    Camera* camera = gameObject().GetComponent<Camera>();
    if (camera == nullptr)
        camera = Camera::main();
    if (camera == nullptr)
        return;
    appliedWidth = camera->targetWidth();
    appliedHeight = camera->targetHeight();
    Rect viewport = Compute(appliedWidth, appliedHeight).viewport;
    if (!(camera->rect() == viewport))
        camera->SetRect(viewport);
}
