#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace game {

class GameLoop;
class GameTarget;

/// While the current target's pointer is off screen, an arrow pinned to the screen's edge points at it,
/// so the way on is never a guess. It keeps inside the window's safe edges and clear of the HUD widgets
/// above and below it.
class EdgePointer : public engine::Component {
public:
    /// Where the arrow stands for a point at `viewport` (x, y from 0 to 1, z its depth) inside the safe
    /// rectangle (screen pixels, y up): on the rectangle's edge, on the line from its centre toward the
    /// point (mirrored when the point is behind the camera), turned to point along that line.
    struct Placement {
        bool Shown = false;
        engine::Vector2 Screen{0};
        float AngleDegrees = 0; ///< of the pointing direction, counter-clockwise from +x
    };
    static Placement Place(const engine::Vector3& viewport, engine::Vector2 screenSize,
                           engine::Vector2 safeMin, engine::Vector2 safeMax);

    // Set up by the builder before the object wakes.
    GameLoop* _gameLoop = nullptr;
    engine::Ref<engine::SceneObject> _visual; ///< the arrow, drawn pointing up; a child of this object
    /// HUD widgets the arrow keeps clear of (those in the upper half bound it from above, the others from
    /// below).
    std::vector<engine::Ref<engine::Transform>> KeepClear;
    float Inset = 90; ///< canvas units from the window's edges to the arrow's centre
    float Gap = 100;  ///< canvas units between a kept-clear widget and the arrow's centre

    const Placement& Current() const { return _current; }

    void LateUpdate() override;

private:
    Placement _current;
    engine::Vector2 _keptScreen{0}; // the screen the kept bounds below were found on
    float _keptMin = 0, _keptMax = 0;
};

} // namespace game
