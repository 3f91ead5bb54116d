#pragma once

#include "character/CharacterAccessory.h"

// Accessories worn over everything (hats, glasses, headbands).
class CharacterOverAccessory : public CharacterAccessory {
    WENDLE_COMPONENT(CharacterOverAccessory)
public:
    void InitParts(Character* _char) override {
        partsType = CustomPartsType::over_accessory;
        CharacterAccessory::InitParts(_char);
    }
};
