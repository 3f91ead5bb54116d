#pragma once

#include "engine/core/Component.h"

// Marks the panel of the title that holds the random doll; no behaviour.
class TitleCharRandomPanel : public engine::Behaviour {
    WENDLE_COMPONENT(TitleCharRandomPanel)
};
