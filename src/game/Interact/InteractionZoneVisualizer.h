#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Logic/TriggerListener.h"
#include "game/Settings/UniformScaleSettings.h"

namespace engine {
class Transform;
}

namespace game {

/// Enlarges a zone's marker while the keeper stands in the zone and shrinks it back when he leaves.
class InteractionZoneVisualizer : public engine::Component {
public:
    /// `settings` is a shared asset that outlives the component. The marker's current local scale is the
    /// one it returns to.
    void Setup(TriggerListener& zone, engine::Transform& visualizer, const UniformScaleSettings& settings);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ScaleTo(const engine::Vector3& scale);

    engine::Ref<TriggerListener> _zone;
    engine::Ref<engine::Transform> _visualizer;
    const UniformScaleSettings* _scaleSettings = nullptr;
    engine::Vector3 _defaultScale{1};
    engine::EventToken _entered;
    engine::EventToken _canceled;
};

} // namespace game
