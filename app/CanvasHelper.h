#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <optional>
#include <vector>

namespace engine {
class Canvas;
class RectTransform;
} // namespace engine

// Fits a canvas's "SafeArea" child to the part of the screen that nothing
// covers (notches, rounded corners), within the canvas's letterboxed area.
// Applied once when the object wakes. On the desktop the whole picture is safe.
class CanvasHelper : public engine::Behaviour {
    WENDLE_COMPONENT(CanvasHelper)
public:
    static const std::vector<CanvasHelper*>& helpers() { return live; }
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::RectTransform> safeAreaTransform;

    void Awake() override;
    void OnDestroy() override;
    // The safe area in picture pixels, origin bottom-left.
    static engine::Rect ScreenSafeArea();
    // A device's safe area (tests; none: the whole screen, as on the desktop).
    static void SetScreenSafeArea(std::optional<engine::Rect> safeArea);
    // The part of a safe area over a canvas's area (picture pixels, top-left
    // origin), relative to the canvas's lower-left corner.
    static engine::Rect SafeAreaOnCanvas(engine::Rect safeArea, engine::Rect canvasArea,
                                         float screenHeight);
    // Anchors of the "SafeArea" child for a safe area on a canvas of that pixel size.
    static void AnchorsFor(engine::Rect safeArea, engine::Vector2 canvasPixels,
                           engine::Vector2& min, engine::Vector2& max);

private:
    void ApplySafeArea();
    static inline std::vector<CanvasHelper*> live;
    static inline std::optional<engine::Rect> safeAreaOverride;
};
