#pragma once

namespace game {

/// A minimum and a maximum; random draws go from Min to Max + 1.
struct Range {
    float Min = 0.0f;
    float Max = 0.0f;
};

} // namespace game
