#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Color.h"

namespace engine {
class SceneObject;
}

namespace game {

class Interactable;
struct ScaleSettings;

/// Builds the usual look of a stand-and-wait zone under its object: a world-space canvas hanging above
/// the zone with a faint ring and a radial progress fill over it, and the
/// Interactable that drives them. The zone's owner adds its trigger and listener.
class InteractionFillBuilder {
public:
    struct Look {
        engine::Vector3 Offset{0, 0.05f, 0}; ///< canvas position above the zone's origin
        float Diameter = 1.6f;               ///< world units
        engine::Color Ring = engine::Rgb(0xffffff, 0.35f);
        engine::Color Fill = engine::Rgb(0x7ee04a);
        bool ShowVisualOnStart = true;        ///< the ring stays visible when idle
        const ScaleSettings* Scale = nullptr; ///< grows the ring while interacting (optional)
    };

    static Interactable& Build(engine::SceneObject& zone, const Look& look);
    static Interactable& Build(engine::SceneObject& zone) { return Build(zone, Look{}); }
};

} // namespace game
