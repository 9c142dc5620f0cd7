#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class UnitAnimator;

/// On every unit model template: its animation driver and the points things are attached to.
class UnitModel : public engine::Component {
public:
    engine::Ref<UnitAnimator> Animator;
    engine::Ref<engine::Transform> CustomerHoldingPoint;
    engine::Ref<engine::Transform> BringerHoldingPoint;

    /// What is held keeps its own size whatever the model's scale.
    void Awake() override;
};

} // namespace game
