#pragma once

#include <cstdint>
#include <string_view>

namespace game {

/// What the keeper is busy with. The integers are fixed: other code compares and stores them.
enum class HeroState : std::int32_t {
    Free = 0,
    Cleaning = 1,
    Feeding = 2,
    Drinking = 3,
};

/// The enumerator's name ("Free"); "" for a value that is not an enumerator.
constexpr std::string_view ToString(HeroState state) {
    switch (state) {
    case HeroState::Free:
        return "Free";
    case HeroState::Cleaning:
        return "Cleaning";
    case HeroState::Feeding:
        return "Feeding";
    case HeroState::Drinking:
        return "Drinking";
    }
    return "";
}

} // namespace game
