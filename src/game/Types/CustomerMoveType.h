#pragma once

#include <cstdint>

namespace game {

/// How a visitor takes an animal away: carried in the hands, led on a line, or ridden.
enum class CustomerMoveType : std::int32_t { InHands = 0, Follow = 1, Ride = 2 };

} // namespace game
