#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Material;
class Painter;

// Something a camera draws: enabled flag, sorting layer by name, order in
// layer and an optional material. Concrete renderers draw themselves through
// a Painter. Every property change bumps version() so still frames and
// cached subtrees know when to redraw.
class Renderer : public Component {
public:
    Renderer* AsRenderer() override { return this; }
    Renderer();
    Renderer(const Renderer& other);
    ~Renderer() override;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    const std::string& sortingLayerName() const { return layerName; }
    void SetSortingLayerName(std::string name);
    int sortingLayerValue() const { return layerValue; }
    int sortingOrder() const { return order; }
    void SetSortingOrder(int value);
    const std::shared_ptr<Material>& material() const { return mat; }
    void SetMaterial(std::shared_ptr<Material> material);

    virtual void Draw(Painter& painter) = 0;
    // Draws nothing: asks the pictures Draw would show to decode ahead
    // (Painter::DecodeAhead). Renderers without file pictures ignore it.
    virtual void DrawAhead(Painter&) {}
    // The drawn area in the object's local units (for caches and culling).
    virtual Rect LocalBounds() const = 0;

    uint64_t version() const { return changeVersion; }
    void MarkChanged();

private:
    bool isEnabled = true;
    std::string layerName = "Default";
    int layerValue = 0;
    int order = 0;
    std::shared_ptr<Material> mat;
    uint64_t changeVersion = 0;
};

} // namespace engine
