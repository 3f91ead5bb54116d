#pragma once

#include "catalog/EnumNames.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The enumerations shared by the whole game's data: the part types of a doll,
// the menus of the dress-up screen, and how an item is unlocked. They are
// stored in JSON by their value names and read back by exact name.

enum class CustomPartsType : int32_t {
    skin = 0,
    hair = 1,
    eye = 2,
    eyebrow = 3,
    mouth = 4,
    top = 5,
    coat = 6,
    pant = 7,
    onepiece = 8,
    shoes = 9,
    facedeco = 10,
    on_body_accessory = 11,
    over_accessory = 12,
    wing = 13,
    lumio_hair = 14,
    lumio_onepiece = 15,
    bag = 16,
    mypet_top = 17,
    christmas_onepiece = 18,
    count = 19,
    none = 20,
};

enum class CustomMenuCategory : int32_t {
    skin = 0,
    hair = 1,
    eye = 2,
    eyebrow = 3,
    mouth = 4,
    top = 5,
    coat = 6,
    pant = 7,
    onepiece = 8,
    shoes = 9,
    facedeco = 10,
    accessory = 11,
    wing = 12,
    lumio = 13,
    bag = 14,
    mypet = 15,
    noble = 16,
    christmas = 17,
    count = 18,
    none = 19,
};

// 0 free, 2 unlocked by a rewarded ad; any other value is available with no
// condition (only the two named values can be written in a document).
enum class Currency : int32_t {
    none = 0,
    ad = 2,
};

// Name tables: position = value (Currency is looked up by pairs).
inline constexpr std::array<std::string_view, 21> kCustomPartsTypeNames = {"skin",
                                                                           "hair",
                                                                           "eye",
                                                                           "eyebrow",
                                                                           "mouth",
                                                                           "top",
                                                                           "coat",
                                                                           "pant",
                                                                           "onepiece",
                                                                           "shoes",
                                                                           "facedeco",
                                                                           "on_body_accessory",
                                                                           "over_accessory",
                                                                           "wing",
                                                                           "lumio_hair",
                                                                           "lumio_onepiece",
                                                                           "bag",
                                                                           "mypet_top",
                                                                           "christmas_onepiece",
                                                                           "count",
                                                                           "none"};
inline constexpr std::array<std::string_view, 20> kCustomMenuCategoryNames = {
    "skin", "hair",     "eye",   "eyebrow",   "mouth",     "top",  "coat",
    "pant", "onepiece", "shoes", "facedeco",  "accessory", "wing", "lumio",
    "bag",  "mypet",    "noble", "christmas", "count",     "none"};

inline constexpr int kCustomPartsTypeCount = static_cast<int>(CustomPartsType::count);
inline constexpr int kCustomMenuCategoryCount = static_cast<int>(CustomMenuCategory::count);

// Whether the value names a real part type or menu (not `count`, not `none`,
// not outside the enumeration).
constexpr bool IsRealPartsType(CustomPartsType t) {
    return static_cast<int>(t) >= 0 && static_cast<int>(t) < kCustomPartsTypeCount;
}
constexpr bool IsRealMenuCategory(CustomMenuCategory m) {
    return static_cast<int>(m) >= 0 && static_cast<int>(m) < kCustomMenuCategoryCount;
}

// Name of a value; "" for a value outside the enumeration.
std::string_view EnumName(CustomPartsType value);
std::string_view EnumName(CustomMenuCategory value);
std::string_view EnumName(Currency value);

template <>
std::optional<CustomPartsType> EnumFromName<CustomPartsType>(std::string_view name);
template <>
std::optional<CustomMenuCategory> EnumFromName<CustomMenuCategory>(std::string_view name);
template <>
std::optional<Currency> EnumFromName<Currency>(std::string_view name);
