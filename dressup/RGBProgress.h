#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <functional>

namespace engine {
class Slider;
class Text;
} // namespace engine

// Three linked sliders, red, green and blue from 0 to 255 in whole steps,
// each with a label of its value. Every change calls back; the colour they
// make always has alpha 1.
class RGBProgress : public engine::Behaviour {
    WENDLE_COMPONENT(RGBProgress)
public:
    engine::Ref<engine::Slider> rSlider, gSlider, bSlider;
    engine::Ref<engine::Text> rText, gText, bText;
    std::function<void()> updateCallback;

    void InitProgress(std::function<void()> callback);
    // Each slider to channel × 255 (rounded to a whole step); the sliders'
    // change calls back as a move would.
    void SetColor(const engine::Color& _color);
    engine::Color Color() const;
    void UpdateText();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool bound = false;
};
