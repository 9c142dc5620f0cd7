#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class TriggerListener;

/// Switches off the effects of wild animals that walk into its zone (near the building, where sparkles
/// would only clutter the view).
class DisableAnimalVfxZone : public engine::Component {
public:
    void SetZone(TriggerListener& zone) { _zone = zone; }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<TriggerListener> _zone;
    engine::EventToken _entered;
};

} // namespace game
