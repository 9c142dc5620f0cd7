#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace game {

class TriggerListener;

/// A zone at the park's exit: a visitor that walks in once it is on its way out is removed.
class UnitsDestroyer : public engine::Component {
public:
    void SetZone(TriggerListener& zone);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnEntered(engine::Collider& body);

    engine::Ref<TriggerListener> _destroyZone;
    engine::EventToken _token;
};

} // namespace game
