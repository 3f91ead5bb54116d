#include "app/CanvasHelper.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

using namespace engine;

Rect CanvasHelper::ScreenSafeArea() {
    return {0, 0, static_cast<float>(Input::screenWidth()),
            static_cast<float>(Input::screenHeight())};
}

void CanvasHelper::AnchorsFor(Rect safe, Vector2 canvasPixels, Vector2& min, Vector2& max) {
    if (canvasPixels.x <= 0 || canvasPixels.y <= 0) {
        min = {0, 0};
        max = {1, 1};
        return;
    }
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
    std::erase(live, this);
}

void CanvasHelper::ApplySafeArea() {
    if (!safeAreaTransform || !canvas)
        return;
    canvas->UpdateRootRect();
    Vector2 pixels = canvas->rectTransform().size() * canvas->scaleFactor();
    Vector2 min, max;
    AnchorsFor(ScreenSafeArea(), pixels, min, max);
    safeAreaTransform->SetAnchors(min, max);
}
