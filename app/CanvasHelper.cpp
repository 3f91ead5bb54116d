/*
 * Turns the screen's safe area into anchors for the "SafeArea" child. Awake finds the parts and
 * runs the chain once: the safe area is cut to the canvas's area, divided by the canvas's size and
 * set as anchors.
 */
#include "app/CanvasHelper.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

using namespace engine;

Rect CanvasHelper::ScreenSafeArea() {
    if (safeAreaOverride)
        return *safeAreaOverride;
    return {0, 0, static_cast<float>(Input::screenWidth()),
            static_cast<float>(Input::screenHeight())};
}

void CanvasHelper::SetScreenSafeArea(std::optional<Rect> safeArea) {
    safeAreaOverride = safeArea;
}

Rect CanvasHelper::SafeAreaOnCanvas(Rect safe, Rect canvasArea, float screenHeight) {
    // The canvas's area with its origin at the bottom-left, as the safe area's.
    Rect area{canvasArea.x, screenHeight - canvasArea.y - canvasArea.height, canvasArea.width,
              canvasArea.height};
    // Clamping both corners keeps the result inside the canvas, with zero size when they do not
    // overlap. On a 2400 high screen, a canvas at y 240 and 1920 high spans 240 to 2160; a safe
    // area ending at 2100 leaves 1860.
    float x0 = std::clamp(safe.x, area.x, area.xMax()),
          y0 = std::clamp(safe.y, area.y, area.yMax());
    float x1 = std::clamp(safe.xMax(), area.x, area.xMax());
    float y1 = std::clamp(safe.yMax(), area.y, area.yMax());
    return {x0 - area.x, y0 - area.y, x1 - x0, y1 - y0};
}

void CanvasHelper::AnchorsFor(Rect safe, Vector2 canvasPixels, Vector2& min, Vector2& max) {
    // A canvas without a size gets full anchors instead of a division by zero.
    if (canvasPixels.x <= 0 || canvasPixels.y <= 0) {
        min = {0, 0};
        max = {1, 1};
        return;
    }
    // Continuing the example, 1860 / 1920 puts the top anchor at 0.96875.
    min = {safe.x / canvasPixels.x, safe.y / canvasPixels.y};
    max = {(safe.x + safe.width) / canvasPixels.x, (safe.y + safe.height) / canvasPixels.y};
}

void CanvasHelper::Awake() {
    if (std::find(live.begin(), live.end(), this) == live.end())
        live.push_back(this);
    canvas = gameObject().GetComponent<Canvas>();
    rectTransform = gameObject().GetComponent<RectTransform>();
    GameObject* child = gameObject().Find("SafeArea");
    safeAreaTransform = child ? child->GetComponent<RectTransform>() : nullptr;
    ApplySafeArea();
}

void CanvasHelper::OnDestroy() {
    // The list holds plain pointers, so a destroyed helper must leave it.
    std::erase(live, this);
}

void CanvasHelper::ApplySafeArea() {
    if (!safeAreaTransform || !canvas)
        return;
    canvas->UpdateRootRect();
    // A letterboxed canvas covers part of the screen: the safe area is
    // taken where it overlaps the canvas (a notch inside a bar costs nothing).
    Rect area = canvas->pictureArea();
    Rect safe = SafeAreaOnCanvas(ScreenSafeArea(), area, static_cast<float>(Input::screenHeight()));
    Vector2 min, max;
    AnchorsFor(safe, {area.width, area.height}, min, max);
    safeAreaTransform->SetAnchors(min, max);
}
