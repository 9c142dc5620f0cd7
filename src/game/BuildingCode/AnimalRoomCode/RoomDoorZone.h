#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace game {

class TriggerListener;

/// A visitor that wants to know when it has walked through a room's door (a customer starts looking for
/// its animal then). Told once: EnteredRoom stays true.
class IRoomDoorVisitor {
public:
    virtual ~IRoomDoorVisitor() = default;
    bool EnteredRoom = false;
    virtual void OnRoomEnter() = 0;
};

/// The door of a room: tells each visitor once that it has come in.
class RoomDoorZone : public engine::Component {
public:
    // Set up by the template before the object wakes.
    engine::Ref<TriggerListener> _zone;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventToken _entered;
};

} // namespace game
