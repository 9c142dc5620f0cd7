#pragma once

#include "game/Types/CurrencyType.h"

namespace game {

class MoneyCounter;

/// How buy zones take money: one fill of Duration seconds pays everything the wallet can, and a zone
/// that the keeper keeps standing on tries again NewInteractionDelay seconds later.
struct BuyZoneSettings {
    float Duration = 1.0f;            ///< seconds one interaction takes
    float NewInteractionDelay = 0.5f; ///< seconds from the end of an interaction to the next one
    game::CurrencyType CurrencyType = game::CurrencyType::Dollar;
    game::MoneyCounter* MoneyCounter = nullptr; ///< the wallet (a shared asset)
};

} // namespace game
