#pragma once

#include "catalog/CatalogEnums.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

// One rule of the title's random doll: which part it dresses, from which
// pictures (its own, or else the catalogue's items of that part), and how
// likely the part is worn at all. The rules are scene content.
struct RandomCharCustom {
    CustomPartsType customPartsType = CustomPartsType::none;
    // Resource paths of pictures drawn on the doll instead of catalogue items.
    std::vector<std::string> rangeSprites;
    // Chance out of 100 of wearing the picked item: worn when a draw r of
    // 0..99 is at most this; 0 or less means always.
    float defaultChance = 0;
    // Colours the part may be dyed, one drawn per dressing; none keeps the
    // item's own colour. (Hair left undyed would always be white.)
    std::vector<engine::Color> colors;
};
