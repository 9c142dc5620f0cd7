#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Logic/TriggerListener.h"

namespace game {

/// An area where catching is possible: a catcher whose body enters is enabled, leaving disables it.
/// Other bodies are ignored.
class CatchZone : public engine::Component {
public:
    void SetZone(TriggerListener& zone);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<TriggerListener> _catchZone;
    engine::EventToken _entered;
    engine::EventToken _canceled;
};

} // namespace game
