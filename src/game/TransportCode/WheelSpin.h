#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

/// Turns the wheels of a model by the distance its owner has travelled along its facing, so a car rolls
/// instead of sliding. Sideways and vertical motion turn nothing.
class WheelSpin final : public engine::Component {
public:
    struct References {
        std::vector<engine::Transform*> Wheels;
        float Radius = 0.46f; ///< world units
    };
    /// Set up by the template before the object wakes.
    void SetReferences(const References& references);

    /// The wheels' turn about their x axis, in degrees from 0 to 360.
    float Angle() const { return _angle; }

    void Start() override;
    void LateUpdate() override;

private:
    std::vector<engine::Ref<engine::Transform>> _wheels;
    float _radius = 0.46f;
    engine::Vector3 _last{0};
    float _angle = 0;
};

} // namespace game
