#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

/// What TriggerListener and MultipleTriggerListener share: the colliders inside a trigger volume on the
/// same object, and the Entered / Canceled events made from the physics world's trigger notices.
class TriggerListenerCore : public engine::Component {
public:
    /// Colliders that entered and have not left, in order of entry; one entry per enter, so a collider
    /// can stand in it twice. Entries of colliders destroyed inside stay until the next IsInZone or enter.
    std::vector<engine::Ref<engine::Collider>> CollidersInZone;

    engine::Event<engine::Collider&> Entered;  ///< after the collider was added to the list
    engine::Event<engine::Collider&> Canceled; ///< after its first entry was removed from the list

    /// Whether a collider of that very object is inside (a collider on a child does not count). Drops
    /// the entries of destroyed colliders first.
    bool IsInZone(const engine::SceneObject& object);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    TriggerListenerCore() = default;
};

} // namespace game
