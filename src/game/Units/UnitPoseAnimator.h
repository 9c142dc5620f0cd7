#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>

namespace engine {
class Transform;
}

namespace game {

/// Shows a unit's animation without skeletons: moves and turns the model's transform (a child of the
/// unit) from the animator's parameters and one-shot states. Running bobs and leans forward, carrying
/// leans back, a caught animal wiggles, cleaning sways, healing and entertaining hop, and the "jump",
/// "fall", "standing-up" and "drop" states play their moves. Poses blend in and out over a few frames.
class UnitPoseAnimator : public engine::Component {
public:
    void Setup(engine::Animator& animator, engine::Transform& model);

    float BobHeight = 0.12f;     ///< world units of the run bob
    float StepsPerSecond = 2.4f; ///< run bob cycles per second at RunSpeed 1
    float JumpHeight = 0.5f;     ///< world units of the one-shot jump
    float BlendSpeed = 8.0f;     ///< pose weight change per second

    void Start() override;
    void LateUpdate() override;

    /// The model's offset from its rest pose this frame (for tests and debugging).
    engine::Vector3 PositionOffset() const { return _offset; }
    engine::Vector3 EulerOffset() const { return _euler; }

private:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Transform> _model;
    engine::Vector3 _basePosition{0};
    engine::Quaternion _baseRotation{1, 0, 0, 0};
    bool _hasBase = false;
    float _run = 0, _carry = 0, _caught = 0, _clean = 0, _cheer = 0, _ride = 0;
    double _phase = 0;
    // Slots of the parameters read every frame, valid while the animator's slot stamp is _slotsFor.
    enum Slot { Running, Carrying, Caught, Cleaning, Healing, Entertaining, Riding, RunSpeed, SlotCount };
    int _slots[SlotCount] = {};
    std::uint64_t _slotsFor = 0;
    // The kind of the current motion, known while the animator's motion name is `_motionName`
    // (under slot stamp `_slotsFor`: a controller's names never change).
    enum class Motion : std::uint8_t { Other, Jump, Fall, StandingUp, Drop };
    const std::string* _motionName = nullptr;
    Motion _motion = Motion::Other;
    // The last pose turned into a rotation: most animals stand still in it for many frames.
    engine::Vector3 _lastEuler{0};
    engine::Quaternion _lastTurn{1, 0, 0, 0};
    engine::Quaternion _axisTurns[3]; // of _lastEuler's angles about x, y and z
    bool _turnKept = false;
    // The model's local rotation as this last set it from the base and the kept turn: while both and the
    // model's rotation stay, setting it again would change nothing.
    engine::Quaternion _setRotation{1, 0, 0, 0};
    const engine::Transform* _rotationSetOn = nullptr;
    engine::Vector3 _offset{0};
    engine::Vector3 _euler{0};
};

} // namespace game
