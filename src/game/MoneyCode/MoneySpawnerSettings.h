#pragma once

#include "engine/core/Template.h"
#include "engine/tween/Ease.h"

namespace game {

/// One drop of money: how many pick-ups, what each is worth and how they jump out to a ring.
struct MoneySpawnerSettings {
    float Number = 4;           ///< pick-ups per drop
    int AmountPerOne = 5;       ///< what each is worth
    float Radius = 1.5f;        ///< of the ring they land on
    float MoveArcRadius = 1.2f; ///< height of the jump out
    float MoveDuration = 0.5f;  ///< seconds
    engine::Ease MoveType = engine::Ease::OutQuad;
    engine::Template Template; ///< a money object (it holds a Money)
};

} // namespace game
