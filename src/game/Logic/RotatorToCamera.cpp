/*
 * Turns the object in each late update to the camera's horizontal heading, plus an optional
 * offset. The quaternion is kept and worked out again only when the heading or the offset changes.
 * Start looks up the main camera only if none was set before.
 */
#include "game/Logic/RotatorToCamera.h"

#include "engine/core/Transform.h"

#include <cstring>

namespace game {

void RotatorToCamera::Start() {
    if (!_camera) _camera.Reset(engine::Camera::Main(GetWorld()));
}

engine::Quaternion RotatorToCamera::FacingFor(const engine::Vector3& cameraForward,
                                              const OffsetSettings* settings) {
    // Dropping y leaves a pure turn about the vertical: a forward of (0.6, -0.8, 0) is used as
    // (0.6, 0, 0).
    engine::Quaternion facing = engine::LookRotation(engine::Vector3(cameraForward.x, 0.0f, cameraForward.z));
    if (settings) facing = facing * engine::EulerToQuaternion(settings->Offset);
    return facing;
}

void RotatorToCamera::LateUpdate() {
    if (!_camera) return;
    const engine::Vector3 forward = _camera->GetTransform().Forward();
    const engine::Vector3 offset = _settings ? _settings->Offset : engine::Vector3(0);
    // Bit for bit the same direction and offset give the same facing.
    if (!_facingKept || std::memcmp(&forward, &_keptForward, sizeof forward) != 0 ||
        std::memcmp(&offset, &_keptOffset, sizeof offset) != 0) {
        _keptFacing = FacingFor(forward, _settings);
        _keptForward = forward;
        _keptOffset = offset;
        _facingKept = true;
    }
    GetTransform().SetRotation(_keptFacing);
}

} // namespace game
