#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
struct PointerEventData;
}

// Marks a piece of interface with the name of its click effect. Taps are
// played by the buttons themselves (SoundButton, OnClicked... handlers), so
// its own click handler plays nothing; it deliberately does not take part in
// pointer events, so it can never take a tap away from the button beside it.
class ClickSoundUI : public engine::Behaviour {
    WENDLE_COMPONENT(ClickSoundUI)

public:
    std::string sfxName = "Common_Button_Normal";

    void OnPointerClick(engine::PointerEventData& eventData);
};
