/*
 * Chooses one virtual camera, then switches enabled flags to match and leaves the blending to the
 * rig.
 */
#include "engine/render/StateDrivenCamera.h"

#include "engine/anim/Animator.h"
#include "engine/render/CameraRig.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

void StateDrivenCamera::SetDefaultBlend(float seconds) {
    if (CameraRig* rig = Rig.Get()) rig->DefaultBlend = seconds;
}

float StateDrivenCamera::DefaultBlend() const {
    const CameraRig* rig = Rig.Get();
    return rig ? rig->DefaultBlend : 0.0f;
}

VirtualCamera* StateDrivenCamera::ChosenCamera() const {
    // An instruction with an empty camera is skipped even while its parameter is on.
    if (const Animator* animator = AnimatedTarget.Get())
        for (const Instruction& i : Instructions)
            if (i.Camera && animator->GetBool(i.Parameter)) return i.Camera.Get();
    return DefaultCamera.Get();
}

void StateDrivenCamera::Apply() {
    VirtualCamera* chosen = ChosenCamera();
    auto set = [chosen](VirtualCamera* c) {
        if (!c) return;
        // Compares cameras, not instructions, so one that is listed twice or is also the default
        // gets the same state each time.
        const bool on = c == chosen;
        if (c->IsEnabled() != on) c->SetEnabled(on);
    };
    for (const Instruction& i : Instructions)
        set(i.Camera.Get());
    set(DefaultCamera.Get());
}

} // namespace engine
