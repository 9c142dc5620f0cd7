#include "game/Logic/RotatorToCamera.h"

#include "engine/core/Transform.h"

namespace game {

void RotatorToCamera::Start() {
    if (!_camera) _camera.Reset(engine::Camera::Main(GetWorld()));
}

engine::Quaternion RotatorToCamera::FacingFor(const engine::Vector3& cameraForward,
                                              const OffsetSettings* settings) {
    engine::Quaternion facing = engine::LookRotation(engine::Vector3(cameraForward.x, 0.0f, cameraForward.z));
    if (settings) facing = facing * engine::EulerToQuaternion(settings->Offset);
    return facing;
}

void RotatorToCamera::LateUpdate() {
    if (!_camera) return;
    GetTransform().SetRotation(FacingFor(_camera->GetTransform().Forward(), _settings));
}

} // namespace game
