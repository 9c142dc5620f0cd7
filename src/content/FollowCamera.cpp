/*
 * Places the camera at the target plus Offset and turns it along aim minus position, (0, -14, 11)
 * with the defaults.
 */
#include "content/FollowCamera.h"

#include "engine/core/Transform.h"

namespace content {

void FollowCamera::Follow() {
    const engine::Transform* target = Target.Get();
    // Without a target the camera stays where it is.
    if (!target) return;
    const engine::Vector3 aim = target->Position() + AimOffset;
    const engine::Vector3 position = target->Position() + Offset;
    GetTransform().SetPositionAndRotation(position, engine::LookRotation(aim - position));
}

} // namespace content
