/*
 * Turns three sliders into one colour and back. InitProgress has to run first to set the ranges
 * and attach the listeners; after that SetColor pushes a colour out to the sliders and labels, and
 * Color reads it back from the sliders, which hold the value themselves.
 */
#include "dressup/RGBProgress.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

void RGBProgress::InitProgress(std::function<void()> callback) {
    // The listeners look this member up when they fire, so a repeated call swaps the callback
    // without adding them again.
    updateCallback = std::move(callback);
    if (bound)
        return;
    bound = true;
    for (engine::Slider* slider : {rSlider.Get(), gSlider.Get(), bSlider.Get()}) {
        if (!slider)
            continue;
        slider->SetRange(0, 255);
        slider->SetWholeNumbers(true);
        slider->onValueChanged.AddListener([this](float) {
            if (updateCallback)
                updateCallback();
        });
    }
}

void RGBProgress::SetColor(const engine::Color& _color) {
    // Clamped before scaling: 0.5 gives 127.5 and rounds to 128, 1.7 gives 255.
    auto channel = [](float c) { return std::round(std::clamp(c, 0.0f, 1.0f) * 255.0f); };
    if (rSlider)
        rSlider->SetValue(channel(_color.r));
    if (gSlider)
        gSlider->SetValue(channel(_color.g));
    if (bSlider)
        bSlider->SetValue(channel(_color.b));
    // A slider already at its value does not call back; the listener hears
    // the new colour once either way.
    if (updateCallback)
        updateCallback();
    UpdateText();
}

engine::Color RGBProgress::Color() const {
    auto value = [](const engine::Ref<engine::Slider>& s) {
        // A missing slider counts as a full channel, so with no sliders the colour is white.
        return s ? s->value() / 255.0f : 1.0f;
    };
    return {value(rSlider), value(gSlider), value(bSlider), 1.0f};
}

void RGBProgress::UpdateText() {
    auto show = [](const engine::Ref<engine::Text>& text, const engine::Ref<engine::Slider>& s) {
        if (text && s)
            text->SetText(std::to_string(static_cast<int>(s->value())));
    };
    show(rText, rSlider);
    show(gText, gSlider);
    show(bText, bSlider);
}

void RGBProgress::RemapReferences(const engine::CloneMap& map) {
    rSlider = map.Map(rSlider);
    gSlider = map.Map(gSlider);
    bSlider = map.Map(bSlider);
    rText = map.Map(rText);
    gText = map.Map(gText);
    bText = map.Map(bText);
}
