#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Layout of an interface element inside its parent's rectangle, in canvas units ("reference pixels",
/// see Canvas). Coordinates grow right and up; (0, 0) is the parent's bottom-left corner, (1, 1) its top
/// right. Works like the rect transforms of common engines:
///   size  = (AnchorMax - AnchorMin) * parentSize + SizeDelta
///   pivot = parentMin + lerp(AnchorMin, AnchorMax, Pivot) * parentSize + AnchoredPosition
/// The object's Transform adds on top: local position x/y moves the element (canvas units), local scale
/// x/y scales it about the pivot, and the rotation about z turns it, so position / scale / punch tweens
/// work on interface elements too. An element without a UIRect fills its parent.
class UIRect final : public Component {
public:
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};      ///< 0..1 inside the element's own rectangle
    Vector2 AnchoredPosition{0, 0}; ///< canvas units from the anchor reference point to the pivot
    Vector2 SizeDelta{100, 100};    ///< canvas units added to the anchored size

    /// Anchors and pivot at the same point of the parent (e.g. {1, 1} = top-right corner), fixed size.
    UIRect& Place(Vector2 anchor, Vector2 position, Vector2 size) {
        AnchorMin = AnchorMax = Pivot = anchor;
        AnchoredPosition = position;
        SizeDelta = size;
        return *this;
    }
    /// Stretches over the parent with margins (canvas units) on each side.
    UIRect& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0) {
        AnchorMin = {0, 0};
        AnchorMax = {1, 1};
        Pivot = {0.5f, 0.5f};
        AnchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
        SizeDelta = {-(left + right), -(bottom + top)};
        return *this;
    }

    /// Size of the element inside a parent of `parentSize`.
    Vector2 SizeIn(Vector2 parentSize) const { return (AnchorMax - AnchorMin) * parentSize + SizeDelta; }
    /// Pivot point inside a parent whose rectangle runs from `parentMin` over `parentSize`.
    Vector2 PivotIn(Vector2 parentMin, Vector2 parentSize) const {
        return parentMin + glm::mix(AnchorMin, AnchorMax, Pivot) * parentSize + AnchoredPosition;
    }
};

} // namespace engine
