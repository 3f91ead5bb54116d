#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {

// Makes its object's subtree sort as one unit, at the group's sorting layer
// and order, among the renderers outside it; inside, the subtree's renderers
// sort among themselves by their own layers and orders.
class SortingGroup : public Component {
    WENDLE_COMPONENT(SortingGroup)
public:
    SortingGroup* AsSortingGroup() override { return this; }
    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    const std::string& sortingLayerName() const { return layerName; }
    void SetSortingLayerName(std::string name);
    int sortingLayerValue() const { return layerValue; }
    int sortingOrder() const { return order; }
    void SetSortingOrder(int value);

private:
    bool isEnabled = true;
    std::string layerName = "Default";
    int layerValue = 0;
    int order = 0;
};

} // namespace engine
