/*
 * Stamps a renderer with a fresh number from RenderChanges::Bump when a setter changes it. The
 * enabled and order setters skip equal values; the layer and material setters stamp regardless.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Material.h"
#include "engine/render/RenderChanges.h"
#include "engine/render/SortingLayer.h"

namespace engine {

Renderer::Renderer() {
    MarkChanged();
}

Renderer::Renderer(const Renderer& other)
    : Component(other), isEnabled(other.isEnabled), layerName(other.layerName),
      layerValue(other.layerValue), order(other.order), mat(other.mat) {
    // The source's version is not copied: the copy is a new thing to draw.
    MarkChanged();
}

Renderer::~Renderer() {
    RenderChanges::Bump();
}

void Renderer::MarkChanged() {
    changeVersion = RenderChanges::Bump();
}

void Renderer::SetEnabled(bool value) {
    if (isEnabled == value)
        return;
    isEnabled = value;
    MarkChanged();
}

void Renderer::SetSortingLayerName(std::string name) {
    // Looked up before the move empties name. The number is kept, so layers must be defined first.
    layerValue = SortingLayer::ValueOf(name);
    layerName = std::move(name);
    MarkChanged();
}

void Renderer::SetSortingOrder(int value) {
    if (order == value)
        return;
    order = value;
    MarkChanged();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    mat = std::move(material);
    MarkChanged();
}

} // namespace engine
