#pragma once

#include "engine/platform/ISaveStore.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

/// The currencies of the wallet. The names are parts of save keys and analytics events.
enum class CurrencyType : std::int32_t { Dollar = 0, Diamond = 1 };

inline constexpr int CurrencyTypeCount = 2;
inline constexpr std::array<std::string_view, CurrencyTypeCount> CurrencyTypeNames{"Dollar", "Diamond"};

constexpr std::string_view ToString(CurrencyType type) {
    const auto i = static_cast<std::int32_t>(type);
    return i >= 0 && i < CurrencyTypeCount ? CurrencyTypeNames[static_cast<std::size_t>(i)] : "";
}

constexpr std::optional<CurrencyType> ParseCurrencyType(std::string_view name) {
    for (int i = 0; i < CurrencyTypeCount; ++i)
        if (CurrencyTypeNames[static_cast<std::size_t>(i)] == name) return static_cast<CurrencyType>(i);
    return std::nullopt;
}

} // namespace game

template <> struct engine::EnumInfo<game::CurrencyType> {
    static bool IsValid(std::int32_t v) { return v >= 0 && v < game::CurrencyTypeCount; }
};
