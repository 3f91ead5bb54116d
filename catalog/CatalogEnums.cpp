/*
 * Turns the catalogue's enumerations into their document names and back. The two large ones share
 * position-indexed name tables, while Currency is matched by hand because its values 0 and 2 leave
 * a gap. The tables also contain "count" and "none", so a name being known does not make it a real
 * part type or menu.
 */
#include "catalog/CatalogEnums.h"

std::string_view EnumName(CustomPartsType value) {
    return NameInTable(kCustomPartsTypeNames, static_cast<int>(value));
}

std::string_view EnumName(CustomMenuCategory value) {
    return NameInTable(kCustomMenuCategoryNames, static_cast<int>(value));
}

std::string_view EnumName(Currency value) {
    switch (value) {
    case Currency::none:
        return "none";
    case Currency::ad:
        return "ad";
    }
    // Reached by a value without a name, such as 1.
    return {};
}

template <>
std::optional<CustomPartsType> EnumFromName<CustomPartsType>(std::string_view name) {
    return ValueInTable<CustomPartsType>(kCustomPartsTypeNames, name);
}

template <>
std::optional<CustomMenuCategory> EnumFromName<CustomMenuCategory>(std::string_view name) {
    return ValueInTable<CustomMenuCategory>(kCustomMenuCategoryNames, name);
}

template <>
std::optional<Currency> EnumFromName<Currency>(std::string_view name) {
    if (name == "none")
        return Currency::none;
    if (name == "ad")
        return Currency::ad;
    return std::nullopt;
}
