/*
 * Keeps the view settings of orthographic cameras and turns them into a pixel rectangle and a
 * world-to-pixel transform. Constructors and the destructor maintain a shared list of live
 * cameras, which the main-camera lookup scans. Changes made through the setters bump
 * RenderChanges, while the geometry is computed afresh on each call from the current target size,
 * viewport and object position. Drawing itself is handed to RenderSystem.
 */
#include "engine/render/Camera.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderChanges.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Every camera that exists, so that finding the main one (asked by every
// canvas every frame) looks at a handful of cameras, not at every object.
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

Camera::Camera() {
    LiveCameras().push_back(this);
    RenderChanges::Bump();
}
Camera::Camera(const Camera& other)
    : Component(other), isEnabled(other.isEnabled), size(other.size), background(other.background),
      clear(other.clear), viewport(other.viewport), mask(other.mask),
      cameraDepth(other.cameraDepth), target(other.target) {
    // A copy has its own address, so it must register itself; the member copies alone would leave
    // it out of the main-camera lookup.
    LiveCameras().push_back(this);
    RenderChanges::Bump();
}
Camera::~Camera() {
    // Erasing keeps the order of the remaining cameras, on which the tie-break in main() depends.
    std::erase(LiveCameras(), this);
    RenderChanges::Bump();
}

void Camera::SetEnabled(bool value) {
    isEnabled = value;
    RenderChanges::Bump();
}
void Camera::SetOrthographicSize(float value) {
    // WorldToTargetMatrix divides by this value, so zero would give no usable scale.
    WENDLE_ASSERT(value > 0, "a camera's orthographic size must be positive");
    size = value;
    RenderChanges::Bump();
}
void Camera::SetBackgroundColor(Color c) {
    background = c;
    RenderChanges::Bump();
}
void Camera::SetClearFlags(CameraClear c) {
    clear = c;
    RenderChanges::Bump();
}
void Camera::SetRect(Rect r) {
    viewport = r;
    RenderChanges::Bump();
}
void Camera::SetCullingMask(uint32_t m) {
    mask = m;
    RenderChanges::Bump();
}
void Camera::SetDepth(float d) {
    cameraDepth = d;
    RenderChanges::Bump();
}
void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> t) {
    target = std::move(t);
    RenderChanges::Bump();
}

int Camera::targetWidth() const {
    return target ? target->width() : RenderDevice::width();
}
int Camera::targetHeight() const {
    return target ? target->height() : RenderDevice::height();
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    Rect v{Clamp01(viewport.x), Clamp01(viewport.y), 0, 0};
    // The size is limited to what remains past the clamped origin, and y flips from bottom-left to
    // top-left. On a 1000×800 target, {0.5, 0, 0.8, 0.25} becomes {500, 600, 500, 200}.
    v.width = std::clamp(viewport.width, 0.0f, 1.0f - v.x);
    v.height = std::clamp(viewport.height, 0.0f, 1.0f - v.y);
    return {v.x * w, (1 - v.y - v.height) * h, v.width * w, v.height * h};
}

Matrix2D Camera::WorldToTargetMatrix() const {
    Rect px = pixelRect();
    // A viewport of no height falls back to scale 1, which avoids dividing by zero and keeps the
    // matrix invertible for ScreenToWorldPoint.
    float scale = px.height > 0 ? px.height / (2 * size) : 1;
    float halfW = px.height > 0 ? size * px.width / px.height : size;
    Vector2 c = IsAttached() ? transform().position().xy() : Vector2{};
    // With size 5, a full 1000×800 view and the object at (2, 1), scale is 80 and halfW 6.25, so
    // (2, 1) lands on the centre pixel (500, 400).
    return {scale, 0, 0, -scale, px.x + (halfW - c.x) * scale, px.y + (c.y + size) * scale};
}

Vector2 Camera::ScreenToWorldPoint(Vector2 p) const {
    return WorldToTargetMatrix().Inverse().MultiplyPoint(p);
}
Vector2 Camera::WorldToScreenPoint(Vector2 w) const {
    return WorldToTargetMatrix().MultiplyPoint(w);
}

void Camera::Render() {
    RenderSystem::RenderCamera(*this);
}

Camera* Camera::main() {
    // The enabled camera of a loaded scene drawing to the picture with the
    // lowest depth (the first made among equals).
    Camera* best = nullptr;
    for (Camera* c : LiveCameras()) {
        if (!c->enabled() || c->targetTexture() || !c->IsAttached() ||
            (best && c->depth() >= best->depth()))
            continue;
        const GameObject& go = c->gameObject();
        if (go.IsDestroying() || !go.activeInHierarchy() || go.scene() == nullptr ||
            !go.scene()->isLoaded())
            continue;
        best = c;
    }
    return best;
}

} // namespace engine
