#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {

class Transform;

/// One way of looking at the world. The CameraRig puts the real camera where the live virtual camera is:
/// the enabled one with the highest Priority (ties: the one enabled or prioritised last).
/// With a Follow target the position is the target's position plus FollowOffset (world axes); without
/// one it is the object's own position. With a LookAt target it aims at the target's position plus
/// AimOffset; without one it keeps the object's own rotation. The object's transform is moved to the
/// computed pose, so it can be inspected like any other object.
class VirtualCamera final : public Component {
public:
    int Priority = 10;
    Ref<Transform> Follow;
    Ref<Transform> LookAt;
    Vector3 FollowOffset{0, 10, -9};
    Vector3 AimOffset{0, 0, 0};
    float FieldOfView = 50.0f; ///< degrees, vertical

    /// Makes this camera win ties against others of its priority.
    void Prioritize();
    /// Computes the pose from the targets and moves the object there.
    void UpdatePose();
    Vector3 PosePosition() const;
    Quaternion PoseRotation() const;

    std::uint64_t ActivationStamp() const { return _stamp; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t _stamp = 0;
};

} // namespace engine
