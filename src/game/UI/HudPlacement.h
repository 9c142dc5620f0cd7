#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <optional>

namespace game {

/// Puts a top-centred HUD element in the top row when the screen is wide enough to keep it clear of the
/// corner widgets on both sides, and lower down (under them) when it is not, e.g. a phone held upright.
/// When a point it must not cover (what the current target points at) would lie under it there, it goes
/// to the bottom edge instead.
class HudPlacement : public engine::Component {
public:
    float WideTop = -40;      ///< canvas units from the top edge on a wide screen
    float NarrowTop = -290;   ///< on a narrow one
    float WideSideRoom = 500; ///< canvas units each side must keep free for the corner widgets
    float BottomGap = 40;     ///< canvas units from the bottom edge when it makes way
    float Margin = 60;        ///< canvas units kept clear round the point to avoid
    /// A screen point (pixels, y up) to keep uncovered; none: nothing to avoid.
    std::optional<engine::Vector2> AvoidPoint;

    /// Whether an element `width` canvas units wide fits the top row of a canvas `canvasWidth` wide.
    bool IsWide(float width, float canvasWidth) const { return width + 2.0f * WideSideRoom <= canvasWidth; }
    /// True while it sits at the bottom edge to keep AvoidPoint clear.
    bool AtBottom() const { return _atBottom; }

    void LateUpdate() override;

private:
    bool _atBottom = false;
};

} // namespace game
