#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>

namespace engine {

class RenderTexture;

enum class CameraClear { SolidColor, Nothing };

// An orthographic view of the world: orthographicSize is half the view's
// height in world units, centred on the object's position. Draws into the
// picture or a render texture, inside its viewport rectangle (0..1, origin
// bottom-left), showing objects whose layer is in its culling mask. Cameras
// draw in ascending depth.
class Camera : public Component {
    WENDLE_COMPONENT(Camera)
public:
    Camera* AsCamera() override { return this; }
    Camera();
    Camera(const Camera& other);
    ~Camera() override;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    float orthographicSize() const { return size; }
    void SetOrthographicSize(float value);
    Color backgroundColor() const { return background; }
    void SetBackgroundColor(Color c);
    CameraClear clearFlags() const { return clear; }
    void SetClearFlags(CameraClear c);
    Rect rect() const { return viewport; }
    void SetRect(Rect r);
    uint32_t cullingMask() const { return mask; }
    void SetCullingMask(uint32_t m);
    float depth() const { return cameraDepth; }
    void SetDepth(float d);
    const std::shared_ptr<RenderTexture>& targetTexture() const { return target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> t);

    // Size of what it draws into, and its viewport there in pixels (top-left).
    int targetWidth() const;
    int targetHeight() const;
    Rect pixelRect() const;
    // World units to target pixels (y down).
    Matrix2D WorldToTargetMatrix() const;
    // Picture (screen) pixels, top-left origin, to world and back.
    Vector2 ScreenToWorldPoint(Vector2 screenPx) const;
    Vector2 WorldToScreenPoint(Vector2 world) const;
    bool Sees(int objectLayer) const { return (mask >> objectLayer) & 1u; }

    // Draws this camera into its target now, whatever changed.
    void Render();

    static Camera* main();

private:
    bool isEnabled = true;
    float size = 5;
    Color background{0, 0, 0, 1};
    CameraClear clear = CameraClear::SolidColor;
    Rect viewport{0, 0, 1, 1};
    uint32_t mask = 0xffffffffu;
    float cameraDepth = 0;
    std::shared_ptr<RenderTexture> target;
};

} // namespace engine
