#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// The game's data enumerations are stored in JSON by their value names. Each
// one gives an `EnumName` overload and specialises `EnumFromName`; most read
// a table of names whose position is the value, through the two helpers here.

// Read back by exact, case-sensitive name; none for an empty or unknown name.
template <class E>
std::optional<E> EnumFromName(std::string_view name);

// The name of `value` in the table; "" for a value outside it.
template <size_t N>
constexpr std::string_view NameInTable(const std::array<std::string_view, N>& names, int value) {
    return value >= 0 && static_cast<size_t>(value) < N ? names[static_cast<size_t>(value)]
                                                        : std::string_view();
}

// The value whose name is `name` in the table; none when it is not there.
template <class E, size_t N>
constexpr std::optional<E> ValueInTable(const std::array<std::string_view, N>& names,
                                        std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name)
            return static_cast<E>(i);
    return std::nullopt;
}
