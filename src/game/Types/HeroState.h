#pragma once

#include "game/Types/EnumNames.h"

#include <cstdint>

namespace game {

/// What the keeper is busy with. The integers are fixed: other code compares and stores them.
enum class HeroState : std::int32_t {
    Free = 0,
    Cleaning = 1,
    Feeding = 2,
    Drinking = 3,
};

template <> struct EnumNames<HeroState> {
    static constexpr EnumNameTable<HeroState, 4> Table{0, {"Free", "Cleaning", "Feeding", "Drinking"}};
};

} // namespace game
