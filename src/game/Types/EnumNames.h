#pragma once

#include "engine/platform/ISaveStore.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

/// The enumerators' names of an enum whose values run without gaps from First. The names are parts of
/// save keys and content: one table per enum gives its ToString, ParseEnum and the save store's check.
template <class E, std::size_t N> struct EnumNameTable {
    std::int32_t First = 0;
    std::array<std::string_view, N> Names{};

    constexpr bool IsValid(std::int32_t value) const {
        return value >= First && value < First + static_cast<std::int32_t>(N);
    }
    /// The enumerator's name; "" for a value that is not an enumerator.
    constexpr std::string_view ToString(E value) const {
        const auto v = static_cast<std::int32_t>(value);
        return IsValid(v) ? Names[static_cast<std::size_t>(v - First)] : std::string_view{};
    }
    /// The enumerator of that name, or nothing.
    constexpr std::optional<E> Parse(std::string_view name) const {
        for (std::size_t i = 0; i < N; ++i)
            if (Names[i] == name) return static_cast<E>(First + static_cast<std::int32_t>(i));
        return std::nullopt;
    }
};

/// Specialised beside each named enum: `static constexpr EnumNameTable<E, N> Table{First, {names...}};`.
template <class E> struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::Table.Names.size();
};

/// The enumerator's name ("Fox"); "" for a value that is not an enumerator.
template <NamedEnum E> constexpr std::string_view ToString(E value) {
    return EnumNames<E>::Table.ToString(value);
}

/// The enumerator of that name, or nothing.
template <NamedEnum E> constexpr std::optional<E> ParseEnum(std::string_view name) {
    return EnumNames<E>::Table.Parse(name);
}

} // namespace game

namespace engine {

/// A saved value of a named enum loads only when it is one of its enumerators.
template <game::NamedEnum E> struct EnumInfo<E> {
    static bool IsValid(std::int32_t v) { return game::EnumNames<E>::Table.IsValid(v); }
};

} // namespace engine
