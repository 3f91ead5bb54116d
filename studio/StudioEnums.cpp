/*
 * Turns the studio's two enums into their text names and back through one table each. A name's
 * position in its table is the enumerator's value, so table and enum must keep the same order.
 */
#include "studio/StudioEnums.h"

namespace {
constexpr std::array<std::string_view, 8> kMenuNames = {
    "character", "bg", "sticker", "speechbubble", "lumio", "petsticker", "christmas", "count"};
constexpr std::array<std::string_view, 5> kTypeNames = {"character", "bg", "sticker",
                                                        "speechbubble", "count"};
template <size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int value) {
    // The sign is tested before the cast, which would turn -1 into a huge index. In kTypeNames 3
    // gives "speechbubble", while -1 and 5 give an empty view.
    return value >= 0 && static_cast<size_t>(value) < N ? names[static_cast<size_t>(value)]
                                                        : std::string_view();
}
template <class E, size_t N>
std::optional<E> FindName(const std::array<std::string_view, N>& names, std::string_view name) {
    // Matches the whole name, case included; "count" is found like the others.
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name)
            return static_cast<E>(i);
    return std::nullopt;
}
} // namespace

std::string_view EnumName(StudioMenuCategory value) {
    return NameAt(kMenuNames, static_cast<int>(value));
}

std::string_view EnumName(StudioObjectType value) {
    return NameAt(kTypeNames, static_cast<int>(value));
}

template <>
std::optional<StudioMenuCategory> EnumFromName<StudioMenuCategory>(std::string_view name) {
    return FindName<StudioMenuCategory>(kMenuNames, name);
}

template <>
std::optional<StudioObjectType> EnumFromName<StudioObjectType>(std::string_view name) {
    return FindName<StudioObjectType>(kTypeNames, name);
}
