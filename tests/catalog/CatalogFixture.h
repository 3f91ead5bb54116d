/*
 * Gives the catalogue tests one small, fixed set of data and puts it into the two shared loaders.
 * The JSON texts can also be parsed directly by a test that wants a setting of its own. Several
 * records are incomplete or repeated on purpose, and tests rely on their positions and counts, so
 * a changed record usually means changed expectations.
 */
#pragma once

#include "catalog/ColorLoader.h"
#include "catalog/CustomLoader.h"

// A small dress-up catalogue for tests: hair and eye with defaults, a
// single-item top without default, a multi-item accessory, a skin part, and
// items under the `noble` menu and unlocked by ads.
namespace catalog_fixture {

// The eye record leaves out its suffix and both framing texts, and top has an empty scale, which
// covers absent and empty values. Hair has a space inside thum_pos and a suffix for its second
// sprite. There is no wing record, and tests use wing as the known type that is missing.
inline const char* kPartsInfo = R"([
  {"partsType": "skin", "subSpriteSuffix": "", "orderLayer": 20, "addSpriteOrder": 0, "thum_scale": "1,1", "thum_pos": "0,0", "isMultiParts": false},
  {"partsType": "hair", "subSpriteSuffix": "_shine", "orderLayer": 60, "addSpriteOrder": 1, "thum_scale": "1.2,0.8", "thum_pos": "-3.5, 7", "isMultiParts": false},
  {"partsType": "eye", "orderLayer": 50, "addSpriteOrder": 0, "isMultiParts": false},
  {"partsType": "top", "subSpriteSuffix": "", "orderLayer": 30, "addSpriteOrder": 0, "thum_scale": "", "thum_pos": "0,0", "isMultiParts": false},
  {"partsType": "on_body_accessory", "subSpriteSuffix": "", "orderLayer": 70, "addSpriteOrder": 0, "thum_scale": "1,1", "thum_pos": "0,0", "isMultiParts": true}
])";

// Order matters here. The default hair_01 stands before a second item with the same key, so a test
// can tell which one was found. eye_01 has no order. noble_top is last, and its part type is top
// although its menu is noble, giving four tops by part type but three in the top menu. Three items
// cost an ad.
inline const char* kItems = R"([
  {"key": "skin_01", "menuCategory": "skin", "partsType": "skin", "isDefault": true, "isReset": false, "order": 0, "currency": "none"},
  {"key": "skin_02", "menuCategory": "skin", "partsType": "skin", "isDefault": false, "isReset": false, "order": 3, "currency": "none"},
  {"key": "hair_01", "menuCategory": "hair", "partsType": "hair", "isDefault": true, "isReset": false, "order": 0, "currency": "none"},
  {"key": "hair_02", "menuCategory": "hair", "partsType": "hair", "isDefault": false, "isReset": false, "order": 0, "currency": "ad"},
  {"key": "hair_01", "menuCategory": "hair", "partsType": "hair", "isDefault": false, "isReset": false, "order": 9, "currency": "ad"},
  {"key": "eye_01", "menuCategory": "eye", "partsType": "eye", "isDefault": true, "isReset": false, "currency": "none"},
  {"key": "top_01", "menuCategory": "top", "partsType": "top", "isDefault": false, "isReset": false, "order": 0, "currency": "none"},
  {"key": "top_02", "menuCategory": "top", "partsType": "top", "isDefault": false, "isReset": false, "order": 0, "currency": "none"},
  {"key": "top_off", "menuCategory": "top", "partsType": "top", "isDefault": false, "isReset": true, "order": 0, "currency": "none"},
  {"key": "acc_01", "menuCategory": "accessory", "partsType": "on_body_accessory", "isDefault": false, "isReset": false, "order": 0, "currency": "none"},
  {"key": "acc_02", "menuCategory": "accessory", "partsType": "on_body_accessory", "isDefault": false, "isReset": false, "order": 0, "currency": "none"},
  {"key": "noble_top", "menuCategory": "noble", "partsType": "top", "isDefault": false, "isReset": false, "order": 0, "currency": "ad"}
])";

// The idx values differ from the positions, so a lookup by position cannot be confused with one by
// idx. The second record has no g.
inline const char* kColors =
    R"([{"idx": 5, "r": 255, "g": 128, "b": 0}, {"idx": 1, "r": 0, "b": 255}])";
inline const char* kSkinColors =
    R"([{"idx": 0, "r": 255, "g": 228, "b": 212}, {"idx": 1, "r": 10, "g": 20, "b": 30}])";

// Installs the fixture catalogues into the loaders.
inline void Install() {
    // The loaders are shared instances that outlive a single test, so installing again replaces
    // whatever an earlier test left in them. Parts and items are loaded in one call because an
    // item is refused when its part type has no record.
    CustomSetting custom;
    custom.LoadData(kPartsInfo, kItems);
    CustomLoader::Instance().SetCustomSetting(std::move(custom));
    ColorSetting colors;
    colors.LoadData(kColors, kSkinColors);
    ColorLoader::Instance().SetColorSetting(std::move(colors));
}

} // namespace catalog_fixture
