#pragma once

#include "catalog/CatalogEnums.h"
#include "catalog/StudioEnums.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

// One thing the player can place in a studio composition. Pictures are
// resource paths of the shipped art (empty when absent).
struct StudioItemData {
    std::string key;
    StudioMenuCategory menuCategory = StudioMenuCategory::count;
    StudioObjectType type = StudioObjectType::count;
    std::string sprite;
    int32_t order = 0;
    bool isDefault = false;
    Currency currency = Currency::none;
    std::string thum;
    // A placed doll's item record carries the doll's thumbnail here instead
    // of a resource path (catalogue items leave it empty).
    std::shared_ptr<engine::Sprite> picture;
};

// The items of one studio tab, in listing order (references into the catalogue).
struct StudioItemGroupData {
    StudioMenuCategory menuCategory = StudioMenuCategory::count;
    std::vector<StudioItemData*> studioItemDatas;
};

struct StudioMenuInfo {
    StudioMenuCategory menuCategory = StudioMenuCategory::count;
};
