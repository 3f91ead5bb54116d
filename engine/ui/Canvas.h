#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameIdentity.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/SubtreeDrawer.h"

namespace engine {

class Camera;
class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// The root of a UI tree. On the screen it covers the main camera's viewport
// (the whole picture when there is no camera): its units are reference
// pixels (the game's reference size by default) scaled to that area by matching
// the width, the height or a mix (matchWidthOrHeight 0..1, on a log scale).
// Overlay canvases draw over every camera by sortOrder; a camera canvas is
// drawn by its camera like a sprite at its sorting layer and order. Its
// subtree draws in hierarchy order (later siblings on top).
class Canvas : public Component, public SubtreeDrawer {
    WENDLE_COMPONENT(Canvas)
public:
    Canvas* AsCanvas() override { return this; }
    SubtreeDrawer* AsSubtreeDrawer() override { return this; }
    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    CanvasRenderMode renderMode() const { return mode; }
    void SetRenderMode(CanvasRenderMode m);
    Camera* worldCamera() const { return cam.Get(); }
    void SetWorldCamera(Camera* c);
    Vector2 referenceResolution() const { return reference; }
    void SetReferenceResolution(Vector2 r);
    float matchWidthOrHeight() const { return match; }
    void SetMatchWidthOrHeight(float m);
    int sortOrder() const { return order; }
    void SetSortOrder(int o);
    int sortingLayerValue() const { return layerValue; }
    void SetSortingLayerName(const std::string& name);

    // The picture pixels (top-left origin) the canvas covers: its camera's
    // viewport, for an overlay the main camera's, else the whole picture.
    Rect pictureArea() const;
    // Picture pixels per canvas unit.
    float scaleFactor() const;
    // Places the root rectangle over the picture (done every frame before
    // layout and drawing; call after changing the picture size).
    void UpdateRootRect();
    RectTransform& rectTransform();

    // Canvas world space <-> picture pixels (top-left origin).
    Vector2 WorldToScreen(Vector2 world) const;
    Vector2 ScreenToWorld(Vector2 screenPx) const;

    // SubtreeDrawer
    bool drawsNow() const override;
    bool isScreenOverlay() const override;
    int overlayOrder() const override { return order; }
    Camera* drawingCamera() const override;
    int drawerSortingLayerValue() const override { return layerValue; }
    int drawerSortingOrder() const override { return order; }
    void DrawSubtree(Painter& painter) override;

private:
    bool isEnabled = true;
    CanvasRenderMode mode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> cam;
    Vector2 reference = GameIdentity::Current().referenceSize;
    float match = 0.5f;
    int order = 0;
    int layerValue = 0;
};

} // namespace engine
