#pragma once

#include "engine/core/Math.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

// How a sprite or image is drawn: a shader name and named parameters. The
// renderer understands these shaders:
//   "Sprites/Default"   plain tinted drawing (also what no material means);
//   "Transition/Fade"   the quad in "_Color", its alpha times "_Progress" (0..1):
//                       a full-screen image with it fades the screen;
//   "Transition/Wipe"   the quad covered from the left up to "_Progress" (0..1),
//                       "_Color" tinting it.
// Shared between the renderers that use it; every change redraws.
class Material {
public:
    static constexpr const char* kDefault = "Sprites/Default";
    static constexpr const char* kFade = "Transition/Fade";
    static constexpr const char* kWipe = "Transition/Wipe";

    explicit Material(std::string shader = kDefault) : shaderName(std::move(shader)) {}
    static std::shared_ptr<Material> Make(std::string shader) {
        return std::make_shared<Material>(std::move(shader));
    }

    const std::string& shader() const { return shaderName; }
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name, float fallback = 0) const;
    void SetColor(const std::string& name, Color value);
    Color GetColor(const std::string& name, Color fallback = Color::White()) const;
    bool HasFloat(const std::string& name) const { return floats.count(name) != 0; }

private:
    std::string shaderName;
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
};

} // namespace engine
