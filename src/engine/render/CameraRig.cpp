/*
 * Chooses one virtual camera per LateUpdate and moves the real camera to its pose, at once or
 * through a timed blend. A change of choice stores the real camera's current pose as the start,
 * and later frames mix from there towards the live camera's freshly updated pose. A zero
 * _blendDuration means no blend is running.
 */
#include "engine/render/CameraRig.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

void CameraRigRegistry::Add(VirtualCamera& c) {
    // A second Add of the same camera changes nothing, so the list holds no duplicates.
    for (VirtualCamera* v : _cameras)
        if (v == &c) return;
    _cameras.push_back(&c);
}

float CameraRig::BlendProgress() const {
    if (!IsBlending()) return 1.0f;
    return Clamp01(_blendTime / _blendDuration);
}

VirtualCamera* CameraRig::PickLive() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : CameraRigRegistry::Of(GetWorld()).Cameras()) {
        if (!v->IsActiveAndEnabled()) continue;
        // At equal priority the higher activation stamp wins; if the stamps are equal too, the
        // earlier entry stays.
        if (!best || v->Priority > best->Priority ||
            (v->Priority == best->Priority && v->ActivationStamp() > best->ActivationStamp()))
            best = v;
    }
    return best;
}

Camera* CameraRig::Driven() const {
    if (Camera* c = TargetCamera.Get()) return c;
    return Owner().GetComponent<Camera>();
}

void CameraRig::Snap() {
    _blendDuration = 0;
    _blendTime = 0;
    VirtualCamera* live = _live.Get();
    Camera* cam = Driven();
    if (!live || !cam) return;
    live->UpdatePose();
    cam->GetTransform().SetPositionAndRotation(live->PosePosition(), live->PoseRotation());
    cam->FieldOfView = live->FieldOfView;
}

void CameraRig::LateUpdate() {
    Camera* cam = Driven();
    if (!cam) return;
    VirtualCamera* next = PickLive();
    // With no enabled virtual camera the real one stays where it is, and a running blend does not
    // advance.
    if (!next) return;
    Transform& ct = cam->GetTransform();
    if (!_hasLive || !_live) {
        // The first live camera (or the old one died): no blend from an unrelated pose.
        _live.Reset(next);
        _hasLive = true;
        Snap();
        LiveCameraChanged.Raise();
        return;
    }
    if (next != _live.Get()) {
        // Taken from the real camera, so a switch in the middle of a blend continues from the pose
        // on screen without a jump.
        _fromPosition = ct.Position();
        _fromRotation = ct.Rotation();
        _fromFov = cam->FieldOfView;
        _blendDuration = std::max(0.0f, DefaultBlend);
        _blendTime = 0;
        _live.Reset(next);
        if (_blendDuration == 0) Snap();
        LiveCameraChanged.Raise();
        if (_blendDuration == 0) return;
    }
    VirtualCamera* live = _live.Get();
    live->UpdatePose();
    if (!IsBlending()) {
        ct.SetPositionAndRotation(live->PosePosition(), live->PoseRotation());
        cam->FieldOfView = live->FieldOfView;
        return;
    }
    _blendTime += GetWorld().GetTime().DeltaTime();
    // Once the time reaches the duration, BlendProgress gives 1, so the last step uses the ease's
    // end value. Halfway, with e at 0.5, a change from 50 to 30 degrees shows 40.
    const float e = Evaluate(BlendEase, BlendProgress());
    ct.SetPositionAndRotation(glm::mix(_fromPosition, live->PosePosition(), e),
                              Slerp(_fromRotation, live->PoseRotation(), e));
    cam->FieldOfView = Lerp(_fromFov, live->FieldOfView, e);
    if (!IsBlending()) _blendDuration = 0;
}

} // namespace engine
