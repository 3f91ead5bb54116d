#pragma once

namespace engine {

class Camera;
class Painter;

// A component that draws its own subtree (a UI canvas): cameras do not walk
// into it. A screen overlay is drawn onto the picture after every camera, in
// overlayOrder(); otherwise it is drawn by the camera it names (or by every
// camera whose culling mask has its object's layer, when it names none), as
// one unit at its sorting layer and order.
class SubtreeDrawer {
public:
    virtual ~SubtreeDrawer() = default;
    virtual bool drawsNow() const = 0;
    virtual bool isScreenOverlay() const = 0;
    virtual int overlayOrder() const = 0;
    virtual Camera* drawingCamera() const = 0;
    virtual int drawerSortingLayerValue() const = 0;
    virtual int drawerSortingOrder() const = 0;
    // For a screen overlay, the painter maps screen pixels (y up, origin
    // bottom-left) to the picture; otherwise it is the camera's.
    virtual void DrawSubtree(Painter& painter) = 0;
};

} // namespace engine
