/*
 * Converts the studio enumerations to and from their stored names through one table each. A name's
 * position is its enumerator's value, so "christmas" at position 6 stands for 6, and a table must
 * change together with its enumeration.
 */
#include "catalog/StudioEnums.h"

namespace {
// "count" has a name too, so reading it can succeed; StudioSetting rejects it afterwards.
constexpr std::array<std::string_view, 8> kMenuNames = {
    "character", "bg", "sticker", "speechbubble", "lumio", "petsticker", "christmas", "count"};
constexpr std::array<std::string_view, 5> kTypeNames = {"character", "bg", "sticker",
                                                        "speechbubble", "count"};
} // namespace

std::string_view EnumName(StudioMenuCategory value) {
    return NameInTable(kMenuNames, static_cast<int>(value));
}

std::string_view EnumName(StudioObjectType value) {
    return NameInTable(kTypeNames, static_cast<int>(value));
}

template <>
std::optional<StudioMenuCategory> EnumFromName<StudioMenuCategory>(std::string_view name) {
    return ValueInTable<StudioMenuCategory>(kMenuNames, name);
}

template <>
std::optional<StudioObjectType> EnumFromName<StudioObjectType>(std::string_view name) {
    return ValueInTable<StudioObjectType>(kTypeNames, name);
}
