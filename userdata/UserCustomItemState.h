#pragma once

#include "catalog/CatalogEnums.h"

#include <string>

// Whether the player owns one ad-unlocked dress-up item (matched by key).
struct UserCustomItemState {
    CustomPartsType partsType = CustomPartsType::none;
    std::string key;
    bool own = false;
};
