#pragma once

#include "catalog/StudioLoader.h"

// A small studio catalogue: two backgrounds (the second is the default),
// stickers with equal orders, a collection sticker, an ad bubble.
namespace studio_fixture {

inline const char* kItems = R"([
  {"key": "bg_b", "menuCategory": "bg", "type": "bg", "isDefault": false, "currency": "none", "order": 2},
  {"key": "bg_a", "menuCategory": "bg", "type": "bg", "isDefault": true, "currency": "none", "order": 1},
  {"key": "st_2", "menuCategory": "sticker", "type": "sticker", "isDefault": true, "currency": "none", "order": 5},
  {"key": "st_1", "menuCategory": "sticker", "type": "sticker", "isDefault": true, "currency": "none", "order": 5},
  {"key": "lu_1", "menuCategory": "lumio", "type": "sticker", "isDefault": false, "currency": "ad", "order": 0},
  {"key": "sp_1", "menuCategory": "speechbubble", "type": "speechbubble", "isDefault": false, "currency": "ad", "order": 3}
])";

inline void Install(const char* items = kItems) {
    StudioSetting s;
    s.LoadData(items);
    StudioLoader::Instance().SetStudioSetting(std::move(s));
}

} // namespace studio_fixture
