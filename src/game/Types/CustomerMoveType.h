#pragma once

#include "game/Types/EnumNames.h"

#include <cstdint>

namespace game {

/// How a visitor takes an animal away: carried in the hands, led on a line, or ridden. The names are
/// content (an animal kind's Lead).
enum class CustomerMoveType : std::int32_t { InHands = 0, Follow = 1, Ride = 2 };

template <> struct EnumNames<CustomerMoveType> {
    static constexpr EnumNameTable<CustomerMoveType, 3> Table{0, {"InHands", "Follow", "Ride"}};
};

} // namespace game
