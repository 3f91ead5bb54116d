#include "catalog/CatalogEnums.h"

namespace {
template <class E, size_t N>
std::optional<E> FindName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name)
            return static_cast<E>(i);
    return std::nullopt;
}
template <size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int value) {
    return value >= 0 && static_cast<size_t>(value) < N ? names[static_cast<size_t>(value)]
                                                        : std::string_view();
}
} // namespace

std::string_view EnumName(CustomPartsType value) {
    return NameAt(kCustomPartsTypeNames, static_cast<int>(value));
}

std::string_view EnumName(CustomMenuCategory value) {
    return NameAt(kCustomMenuCategoryNames, static_cast<int>(value));
}

std::string_view EnumName(Currency value) {
    switch (value) {
    case Currency::none:
        return "none";
    case Currency::ad:
        return "ad";
    }
    return {};
}

template <>
std::optional<CustomPartsType> EnumFromName<CustomPartsType>(std::string_view name) {
    return FindName<CustomPartsType>(kCustomPartsTypeNames, name);
}

template <>
std::optional<CustomMenuCategory> EnumFromName<CustomMenuCategory>(std::string_view name) {
    return FindName<CustomMenuCategory>(kCustomMenuCategoryNames, name);
}

template <>
std::optional<Currency> EnumFromName<Currency>(std::string_view name) {
    if (name == "none")
        return Currency::none;
    if (name == "ad")
        return Currency::ad;
    return std::nullopt;
}
