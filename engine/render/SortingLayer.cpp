/*
 * Keeps the list of layer names, where a name's index is its sorting value. The list is a
 * function-local static that starts with Default, so lookups work before Define is called.
 */
#include "engine/render/SortingLayer.h"

#include "engine/core/Log.h"
#include "engine/render/RenderChanges.h"

#include <algorithm>
#include <set>

namespace engine {
namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}
} // namespace

void SortingLayer::Define(const std::vector<std::string>& names) {
    auto& layers = Layers();
    layers = names;
    // Define({"Back", "Front"}) gives Default 0, Back 1 and Front 2.
    if (std::find(layers.begin(), layers.end(), "Default") == layers.end())
        layers.insert(layers.begin(), "Default");
    RenderChanges::Bump();
}

int SortingLayer::ValueOf(std::string_view name) {
    auto& layers = Layers();
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name)
            return static_cast<int>(i);
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(name)).second)
        Log::Warning("[SortingLayer.ValueOf] no sorting layer named '{}'; it sorts as Default",
                     name);
    // Looked up rather than taken as 0, because Define leaves Default wherever the given list has
    // it. The recursion ends since Define never leaves the list without that name.
    return ValueOf("Default");
}

bool SortingLayer::Exists(std::string_view name) {
    auto& layers = Layers();
    return std::find(layers.begin(), layers.end(), name) != layers.end();
}

const std::vector<std::string>& SortingLayer::Names() {
    return Layers();
}

} // namespace engine
