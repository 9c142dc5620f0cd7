#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
}

namespace game {

/// Sits on one size look of a room: while the look is on, the room's wander zone is its own floor, so
/// settled animals never pick a spot beyond the fence of a small room (and walk out through the gate).
class RoomZoneFitter final : public engine::Component {
public:
    struct References {
        engine::BoxCollider* Zone = nullptr;
        engine::Vector3 Size{1}; ///< the zone's size for this look; it stands on the floor
    };
    /// Set up by the template before the object wakes.
    void SetReferences(const References& references);

    void OnEnable() override;

private:
    engine::Ref<engine::BoxCollider> _zone;
    engine::Vector3 _size{1};
};

} // namespace game
