#pragma once

#include "game/MoneyCode/AnimalCostData.h"
#include "game/Settings/JumpSettings.h"

namespace game {

class MoneyCounter;

/// How the cashier desk turns payments into bundles and hands them to the keeper.
struct CashierSettings {
    int CashTemplateCost = 10;          ///< money worth of one bundle (0: no bundles)
    float TransferDelay = 0.1f;         ///< seconds between transfer steps
    float TransferDuration = 0.6f;      ///< nominal seconds of a whole transfer (sets the step count)
    float CashMoveSpeed = 14.0f;        ///< units per second of a bundle flying to the keeper
    float CashMoveDuration = 0.8f;      ///< longest flight of a bundle, seconds
    JumpSettings MoveToCashierSettings; ///< a new bundle's jump from the payer to its slot
    game::AnimalCostData AnimalCostData;
    game::MoneyCounter* MoneyCounter = nullptr; ///< the park's wallet
};

} // namespace game
