#pragma once

#include "game/Types/EnumNames.h"

#include <cstdint>

namespace game {

/// The currencies of the wallet. The names are parts of save keys and analytics events.
enum class CurrencyType : std::int32_t { Dollar = 0, Diamond = 1 };

inline constexpr int CurrencyTypeCount = 2;
template <> struct EnumNames<CurrencyType> {
    static constexpr EnumNameTable<CurrencyType, CurrencyTypeCount> Table{0, {"Dollar", "Diamond"}};
};

} // namespace game
