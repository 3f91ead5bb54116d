#pragma once

#include "character/CharacterAccessory.h"

// Accessories worn on the body (necklaces, belts), under the coat.
class CharacterOnBodyAccessory : public CharacterAccessory {
    WENDLE_COMPONENT(CharacterOnBodyAccessory)
public:
    void InitParts(Character* _char) override {
        partsType = CustomPartsType::on_body_accessory;
        CharacterAccessory::InitParts(_char);
    }
};
