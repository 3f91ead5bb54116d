#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine {
class Text;
}

// A named text style of the game's font: weight and colour (an outline
// style draws its text in the outline colour, the engine's labels having no
// outline). Shared by the labels that use it; owned by TextDataContainer.
struct TextMaterial {
    std::string name;
    bool bold = false;
    engine::Color color = engine::Color::White();
};
