#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Logic/TriggerListener.h"

namespace game {

/// The keeper's wide money zone: collectable money inside it starts sliding toward him. Every 0.2 s it
/// looks over what is inside again, so money that lands inside the zone is pulled too.
class MoneyAttractor : public engine::Component {
public:
    static constexpr float CheckPeriod = 0.2f; ///< seconds

    void SetZone(TriggerListener& zone);

    void OnEnable() override;
    void OnDisable() override;

private:
    void TryAttract(engine::Collider& body);
    engine::Routine CheckZone();

    engine::Ref<TriggerListener> _attractZone;
    engine::EventToken _entered;
};

} // namespace game
