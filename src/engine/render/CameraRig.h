#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class VirtualCamera;

/// The virtual cameras of a world (they add themselves while enabled).
class CameraRigRegistry final : public System {
public:
    static CameraRigRegistry& Of(World& world) { return world.GetOrAddSystem<CameraRigRegistry>(); }
    const std::vector<VirtualCamera*>& Cameras() const { return _cameras; }
    void Add(VirtualCamera& c);
    void Remove(VirtualCamera& c) { std::erase(_cameras, &c); }
    std::uint64_t NextStamp() { return ++_stamp; }

private:
    std::vector<VirtualCamera*> _cameras;
    std::uint64_t _stamp = 0;
};

/// Drives a real Camera from the virtual cameras: in LateUpdate it picks the live one (highest priority,
/// ties to the latest enabled or prioritised) and, when that changes, blends position, rotation and field
/// of view from wherever the camera is (also mid-blend) to the new live pose over DefaultBlend seconds of
/// game time; the new pose keeps following its targets during the blend. A DefaultBlend of 0 cuts.
class CameraRig final : public Component {
public:
    float DefaultBlend = 1.0f; ///< seconds; read when a blend starts
    Ease BlendEase = Ease::InOutSine;
    /// The camera to drive; empty means the Camera on the rig's own object.
    Ref<Camera> TargetCamera;

    VirtualCamera* LiveCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blendDuration > 0 && _blendTime < _blendDuration; }
    /// 0 at the start of the running blend, 1 when done (1 when not blending).
    float BlendProgress() const;
    /// Raised after the live camera changed (the blend has just started).
    Event<> LiveCameraChanged;

    /// Jumps to the live camera's pose now, ending any blend.
    void Snap();

    void LateUpdate() override;

private:
    VirtualCamera* PickLive() const;
    Camera* Driven() const;

    Ref<VirtualCamera> _live;
    bool _hasLive = false;
    Vector3 _fromPosition{0};
    Quaternion _fromRotation{1, 0, 0, 0};
    float _fromFov = 50.0f;
    float _blendTime = 0;
    float _blendDuration = 0;
};

} // namespace engine
