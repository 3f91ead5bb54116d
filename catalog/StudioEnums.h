/*
 * Defines the studio's tabs and object kinds, with range checks and name conversions for both. The
 * values serve as positions in the name tables and, for tabs, in StudioSetting's group list, so
 * they run from 0 without gaps.
 */
#pragma once

#include "catalog/EnumNames.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The tabs of the studio's item panels and the kinds of object on the stage.
// Stored in JSON by their value names.

enum class StudioMenuCategory : int32_t {
    character = 0,
    bg = 1,
    sticker = 2,
    speechbubble = 3,
    lumio = 4,
    petsticker = 5,
    christmas = 6,
    // Stays last: its value is the number of real tabs, and it marks an item whose tab is not set.
    count = 7,
};

enum class StudioObjectType : int32_t {
    character = 0,
    bg = 1,
    sticker = 2,
    speechbubble = 3,
    // Value 4 is no object kind here but is lumio among the tabs, so the two enumerations cannot
    // be cast into each other.
    count = 4,
};

inline constexpr int kStudioMenuCategoryCount = static_cast<int>(StudioMenuCategory::count);
inline constexpr int kStudioObjectTypeCount = static_cast<int>(StudioObjectType::count);

constexpr bool IsRealStudioMenuCategory(StudioMenuCategory c) {
    return static_cast<int>(c) >= 0 && static_cast<int>(c) < kStudioMenuCategoryCount;
}
constexpr bool IsRealStudioObjectType(StudioObjectType t) {
    return static_cast<int>(t) >= 0 && static_cast<int>(t) < kStudioObjectTypeCount;
}

std::string_view EnumName(StudioMenuCategory value);
std::string_view EnumName(StudioObjectType value);

template <>
std::optional<StudioMenuCategory> EnumFromName<StudioMenuCategory>(std::string_view name);
template <>
std::optional<StudioObjectType> EnumFromName<StudioObjectType>(std::string_view name);
