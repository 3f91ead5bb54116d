#pragma once

#include "catalog/CatalogEnums.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

// What a doll has on one part type: the worn keys (one at most for a
// single-item part type, distinct keys in wearing order for a multi-item
// one) and the part's dye colour (the tone for `skin`).
struct UserCharacterCustomItemState {
    CustomPartsType partsType = CustomPartsType::none;
    std::vector<std::string> keys;
    engine::Color color = engine::Color::White();
};
