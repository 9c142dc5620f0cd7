#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace content {

/// Keeps the camera at a fixed offset from the keeper (above and behind him), looking at him. The camera
/// states take over from it once they exist in the park.
class FollowCamera : public engine::Component {
public:
    engine::Ref<engine::Transform> Target;
    engine::Vector3 Offset{0, 15, -11};
    engine::Vector3 AimOffset{0, 1, 0}; ///< the point looked at, from the target's origin

    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }

private:
    void Follow();
};

} // namespace content
