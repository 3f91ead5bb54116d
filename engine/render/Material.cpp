/*
 * Keeps a material's named floats and colours, and calls RenderChanges::Bump only when a set
 * alters what is stored, so repeating a value signals nothing. A name's first set counts as a
 * change, even if the value equals a getter's fallback.
 */
#include "engine/render/Material.h"

#include "engine/render/RenderChanges.h"

namespace engine {

void Material::SetFloat(const std::string& name, float value) {
    auto it = floats.find(name);
    if (it != floats.end() && it->second == value)
        return;
    floats[name] = value;
    RenderChanges::Bump();
}

float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = floats.find(name);
    return it == floats.end() ? fallback : it->second;
}

void Material::SetColor(const std::string& name, Color value) {
    auto it = colors.find(name);
    if (it != colors.end() && it->second == value)
        return;
    colors[name] = value;
    RenderChanges::Bump();
}

Color Material::GetColor(const std::string& name, Color fallback) const {
    auto it = colors.find(name);
    return it == colors.end() ? fallback : it->second;
}

} // namespace engine
