#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {

class Animator;
class CameraRig;
class VirtualCamera;

/// Picks one virtual camera from the bool parameters of an animator: the camera of the first instruction
/// whose parameter is on is enabled and every other one is off, so the rig blends to it; with no parameter
/// on, the default camera is live. Applied every frame and at once through Apply().
class StateDrivenCamera final : public Component {
public:
    struct Instruction {
        std::string Parameter;
        Ref<VirtualCamera> Camera;
    };

    Ref<Animator> AnimatedTarget;
    Ref<CameraRig> Rig;
    std::vector<Instruction> Instructions; ///< earlier ones win when several parameters are on
    Ref<VirtualCamera> DefaultCamera;

    /// The rig's blend time for the next change of camera.
    void SetDefaultBlend(float seconds);
    float DefaultBlend() const;

    /// Enables the camera the parameters ask for now.
    void Apply();
    /// The camera the parameters ask for (the default one when none is on).
    VirtualCamera* ChosenCamera() const;

    void Update() override { Apply(); }
};

} // namespace engine
