#include "game/Units/UnitPoseAnimator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/AnimatorCode/UnitAnimator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace game {

namespace {
// Hashed once: every unit reads these every frame.
constexpr int kIsRunning = engine::Animator::StringToHash(UnitAnimator::IsRunning);
constexpr int kInventoryHasSomething = engine::Animator::StringToHash(UnitAnimator::InventoryHasSomething);
constexpr int kIsCaught = engine::Animator::StringToHash(UnitAnimator::IsCaught);
constexpr int kCleaning = engine::Animator::StringToHash(UnitAnimator::Cleaning);
constexpr int kHealing = engine::Animator::StringToHash(UnitAnimator::Healing);
constexpr int kEntertain = engine::Animator::StringToHash(UnitAnimator::Entertain);
constexpr int kRide = engine::Animator::StringToHash(UnitAnimator::Ride);
constexpr int kRunSpeed = engine::Animator::StringToHash(UnitAnimator::RunSpeed);
} // namespace

void UnitPoseAnimator::Setup(engine::Animator& animator, engine::Transform& model) {
    _animator = animator;
    _model = model;
    _basePosition = model.LocalPosition();
    _baseRotation = model.LocalRotation();
    _hasBase = true;
    _rotationSetOn = nullptr;
}

void UnitPoseAnimator::Start() {
    if (_model && !_hasBase) {
        _basePosition = _model->LocalPosition();
        _baseRotation = _model->LocalRotation();
        _hasBase = true;
        _rotationSetOn = nullptr;
    }
}

void UnitPoseAnimator::LateUpdate() {
    engine::Animator* a = _animator.Get();
    engine::Transform* model = _model.Get();
    if (!a || !model) return;
    const auto& time = GetWorld().GetTime();
    const float dt = time.DeltaTime();
    const float t = static_cast<float>(time.TimeSinceStart());
    const float step = BlendSpeed * dt;
    // engine::MoveTowards written out: six calls a unit a frame.
    auto blend = [step](float& w, bool on) {
        const float to = on ? 1.0f : 0.0f;
        w = std::abs(to - w) <= step ? to : w + (to > w ? step : -step);
    };
    if (_slotsFor != a->SlotStamp()) {
        constexpr int ids[SlotCount] = {
            kIsRunning, kInventoryHasSomething, kIsCaught, kCleaning, kHealing, kEntertain, kRide, kRunSpeed};
        for (int i = 0; i < SlotCount; ++i)
            _slots[i] = a->ParameterSlot(ids[i]);
        _slotsFor = a->SlotStamp();
        _motionName = nullptr;
    }
    blend(_run, a->BoolAt(_slots[Running]));
    blend(_carry, a->BoolAt(_slots[Carrying]));
    blend(_caught, a->BoolAt(_slots[Caught]));
    blend(_clean, a->BoolAt(_slots[Cleaning]));
    blend(_cheer, a->BoolAt(_slots[Healing]) || a->BoolAt(_slots[Entertaining]));
    blend(_ride, a->BoolAt(_slots[Riding]));

    const float runSpeed = _slots[RunSpeed] >= 0 ? a->FloatAt(_slots[RunSpeed]) : 1.0f;
    _phase += static_cast<double>(dt) * engine::Pi * StepsPerSecond * std::max(0.25f, runSpeed);
    const float twoPi = 2.0f * engine::Pi;

    // A movement whose weight is 0 adds exactly nothing, so its sines are not worked out (the pose
    // starts at +0 and a sum never turns into -0, so leaving out a +-0 term changes no bit).
    engine::Vector3 offset{0};
    engine::Vector3 euler{0}; // pitch (lean forward +), yaw, roll
    // Running: a step bob, a forward lean and a little side sway; carrying halves the bob and leans back.
    if (_run != 0) {
        const float s = static_cast<float>(std::sin(_phase));
        offset.y += _run * std::abs(s) * BobHeight * (1.0f - 0.5f * _carry) * (1.0f - _ride);
        euler.z += _run * s * 4.0f;
    }
    euler.x += _run * 8.0f * (1.0f - _ride) - _carry * 6.0f;
    // Caught: lifted a little and wriggling.
    if (_caught != 0) {
        offset.y += _caught * 0.15f;
        euler.z += _caught * std::sin(t * twoPi * 3.0f) * 14.0f;
        euler.y += _caught * std::sin(t * twoPi * 2.3f) * 10.0f;
    }
    // Cleaning sways from side to side; healing and entertaining hop.
    if (_clean != 0) euler.y += _clean * std::sin(t * twoPi * 1.5f) * 18.0f;
    if (_cheer != 0) offset.y += _cheer * std::abs(std::sin(t * twoPi * 1.4f)) * 0.18f;
    // Riding sits lower and still.
    offset.y -= _ride * 0.1f;

    const std::string& motion = a->CurrentMotion();
    if (&motion != _motionName) {
        _motionName = &motion;
        _motion = motion == "jump"          ? Motion::Jump
                  : motion == "fall"        ? Motion::Fall
                  : motion == "standing-up" ? Motion::StandingUp
                  : motion == "drop"        ? Motion::Drop
                                            : Motion::Other;
    }
    if (_motion != Motion::Other) {
        const float n = std::clamp(a->CurrentStateInfo().NormalizedTime, 0.0f, 1.0f);
        if (_motion == Motion::Jump) {
            offset.y += 4.0f * n * (1.0f - n) * JumpHeight;
        } else if (_motion == Motion::Fall) {
            euler.x += 80.0f * std::min(1.0f, n * 1.5f);
        } else if (_motion == Motion::StandingUp) {
            euler.x += 80.0f * (1.0f - n);
        } else {
            const float dip = std::sin(engine::Pi * n);
            offset.y -= dip * 0.1f;
            euler.x += dip * 20.0f;
        }
    }

    _offset = offset;
    _euler = euler;
    model->SetLocalPosition(_basePosition + offset);
    // Bit for bit the same angles give the same rotation.
    if (!_turnKept || std::memcmp(&euler, &_lastEuler, sizeof euler) != 0) {
        // engine::EulerToQuaternion from its three turns, each kept while its angle stays: a runner's lean
        // and heading stay while only its sway changes.
        for (int axis = 0; axis < 3; ++axis)
            if (!_turnKept || std::memcmp(&euler[axis], &_lastEuler[axis], sizeof(float)) != 0) {
                engine::Vector3 unit(0);
                unit[axis] = 1;
                _axisTurns[axis] = engine::AxisTurn(euler[axis], unit);
            }
        _lastEuler = euler;
        _turnKept = true;
        _lastTurn = glm::normalize(_axisTurns[1] * _axisTurns[0] * _axisTurns[2]);
        _rotationSetOn = nullptr;
    }
    const engine::Quaternion now = model->LocalRotation();
    if (_rotationSetOn != model || std::memcmp(&now, &_setRotation, sizeof now) != 0) {
        model->SetLocalRotation(_baseRotation * _lastTurn);
        _setRotation = model->LocalRotation();
        _rotationSetOn = model;
    }
}

} // namespace game
