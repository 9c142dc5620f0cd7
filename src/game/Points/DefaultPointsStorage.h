#pragma once

#include "game/Points/Point.h"
#include "game/Points/PointsStorage.h"

namespace game {

/// The general storage: queue places, follow places, release places, settle places.
class DefaultPointsStorage final : public PointsStorage<Point> {};

} // namespace game
