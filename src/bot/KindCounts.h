#pragma once

#include "game/Types/AnimalType.h"

#include <array>
#include <cstdint>
#include <map>

namespace bot {

/// A number per animal kind that starts at 0 for every kind, like a map filled on first use, kept in a
/// flat table: activities count free places and followers by kind every frame. Kinds past the table (not
/// enumerators) are counted aside.
class KindCounts {
public:
    int& operator[](game::AnimalType kind) {
        const auto i = static_cast<std::int32_t>(kind);
        if (i >= 0 && i < game::AnimalTypeCount) return _counts[static_cast<std::size_t>(i)];
        return _others[kind];
    }

private:
    std::array<int, game::AnimalTypeCount> _counts{};
    std::map<game::AnimalType, int> _others;
};

} // namespace bot
