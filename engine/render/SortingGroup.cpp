/*
 * Holds a sorting group's flag, layer and order, and reports changes through RenderChanges. The
 * flag and order report real changes only; setting the layer reports even an unchanged name.
 */
#include "engine/render/SortingGroup.h"

#include "engine/render/RenderChanges.h"
#include "engine/render/SortingLayer.h"

namespace engine {

void SortingGroup::SetEnabled(bool value) {
    if (isEnabled != value) {
        isEnabled = value;
        RenderChanges::Bump();
    }
}

void SortingGroup::SetSortingLayerName(std::string name) {
    layerValue = SortingLayer::ValueOf(name);
    layerName = std::move(name);
    RenderChanges::Bump();
}

void SortingGroup::SetSortingOrder(int value) {
    if (order != value) {
        order = value;
        RenderChanges::Bump();
    }
}

} // namespace engine
