/*
 * Computes a virtual camera's pose from its optional targets and registers the camera with its
 * world's rig registry while enabled. The stamps come from that shared registry, so they can be
 * compared between cameras.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/CameraRig.h"

namespace engine {

void VirtualCamera::Prioritize() {
    _stamp = CameraRigRegistry::Of(GetWorld()).NextStamp();
}

void VirtualCamera::OnEnable() {
    auto& r = CameraRigRegistry::Of(GetWorld());
    _stamp = r.NextStamp();
    r.Add(*this);
}

void VirtualCamera::OnDisable() {
    CameraRigRegistry::Of(GetWorld()).Remove(*this);
}

Vector3 VirtualCamera::PosePosition() const {
    if (const Transform* f = Follow.Get()) return f->Position() + FollowOffset;
    return GetTransform().Position();
}

Quaternion VirtualCamera::PoseRotation() const {
    if (const Transform* l = LookAt.Get()) {
        // Aims from the computed position, since the transform may still hold the last pose.
        const Vector3 dir = l->Position() + AimOffset - PosePosition();
        // With the target practically at the camera there is no direction to look along, so the
        // current rotation stays.
        if (glm::length(dir) > 1e-5f) return LookRotation(dir);
    }
    return GetTransform().Rotation();
}

void VirtualCamera::UpdatePose() {
    GetTransform().SetPositionAndRotation(PosePosition(), PoseRotation());
}

} // namespace engine
