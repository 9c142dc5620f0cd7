#pragma once

namespace engine {
class Transform;
}

namespace game {
struct ParkSettings;
class GoalLine;
class EdgePointer;
} // namespace game

namespace content {

/// The screen overlay's own widgets beside the wallet and the settings corner.
class HudBuilder {
public:
    /// The goal line under the top edge: the current target in words, its progress and, while it waits
    /// for money, how money is earned.
    static game::GoalLine& BuildGoalLine(engine::Transform& hud, game::ParkSettings& park);
    /// The arrow pinned to the screen's edge while the current target is off screen; it keeps clear of
    /// the wallet and the goal line (add the other widgets to its KeepClear).
    static game::EdgePointer& BuildEdgePointer(engine::Transform& hud, game::ParkSettings& park);
};

} // namespace content
