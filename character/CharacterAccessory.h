#pragma once

#include "character/CharacterMultiParts.h"

// The two accessory part types (on the body, over everything) share one
// menu and one take-off entry: choosing that entry clears both, whichever
// part type it carries.
class CharacterAccessory : public CharacterMultiParts {
public:
    void SelectItem(const CustomItemData& _cItemData) override;
};
