#pragma once

#include "game/Types/CurrencyType.h"

#include <cstdint>

namespace game {

/// One currency of the wallet.
struct CurrencyData {
    CurrencyType Type = CurrencyType::Dollar;
    std::int32_t Amount = 0;      ///< what the player holds now
    std::int32_t StartAmount = 0; ///< what a new game starts with
};

} // namespace game
