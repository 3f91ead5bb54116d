#pragma once

#include "engine/core/GameObject.h"

#include <string>

namespace engine {
class Text;
}

// One row of the year wheel: the entry it shows.
class AgeSlotCellView : public engine::Behaviour {
    WENDLE_COMPONENT(AgeSlotCellView)
public:
    engine::Ref<engine::Text> ageText;
    std::string value;

    void SetValue(const std::string& entry);
    void RemapReferences(const engine::CloneMap& map) override { ageText = map.Map(ageText); }
};
