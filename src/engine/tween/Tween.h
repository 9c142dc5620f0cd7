#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Transform;
class TweenManager;
class World;

enum class LoopType {
    Restart, ///< every loop starts again from the start value
    Yoyo,    ///< every other loop runs backwards
};

/// Handle of a tween: configure it right after creation; every call on a finished tween is a no-op.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenManager* m, std::uint64_t id) : _manager(m), _id(id) {}

    TweenHandle& SetEase(Ease ease);
    /// `loops` is the number of runs (1 = no repeat); -1 loops for ever.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetDelay(float seconds);
    /// Uses real time instead of game time (keeps running at time scale 0).
    TweenHandle& SetUnscaled(bool unscaled = true);
    /// Called once, after the last loop (or when killed with completion).
    TweenHandle& OnComplete(std::function<void()> callback);
    /// Stops the tween; with `complete` it jumps to its end value and runs OnComplete first.
    void Kill(bool complete = false);
    bool IsActive() const;
    std::uint64_t Id() const { return _id; }

private:
    TweenManager* _manager = nullptr;
    std::uint64_t _id = 0;
};

/// Runs every tween once per frame (after routines). Tweens are keyed by their target object, so
/// "stop every tween on this transform" is one call; a tween whose target is destroyed dies silently.
class TweenManager {
public:
    struct Spec {
        const Object* target = nullptr;
        float duration = 0;
        /// Captures the start values (called when the tween starts, after its delay).
        std::function<void()> onStart;
        /// Applies linear progress `t` and eased progress `e` (both 0 at the start, 1 at the end value).
        std::function<void(float t, float e)> apply;
    };

    explicit TweenManager(World& world) : _world(world) {}
    TweenHandle Create(Spec spec);
    void Tick(float scaledDelta, float unscaledDelta);
    /// Every tween of `target`; with `complete` they jump to their end values and run OnComplete.
    int Kill(const Object& target, bool complete = false);
    void KillAll();
    std::size_t Count() const;
    bool IsTweening(const Object& target) const;

private:
    friend class TweenHandle;
    struct Data {
        std::uint64_t id;
        const Object* target;
        // Held, not watched: reading the flag each frame costs no atomic lock, and the object clears it
        // when it dies.
        std::shared_ptr<const LifeState> life;
        float duration;
        float delay = 0;
        float elapsed = 0;
        Ease ease = Ease::OutQuad;
        int loops = 1;
        int loopsDone = 0;
        LoopType loopType = LoopType::Restart;
        bool unscaled = false;
        bool started = false;
        bool dead = false;
        std::function<void()> onStart;
        std::function<void(float, float)> apply;
        std::function<void()> onComplete;
    };
    Data* Find(std::uint64_t id) const;
    void Finish(Data& d, bool runCallback);
    bool TargetAlive(const Data& d) const;

    World& _world;
    std::vector<std::unique_ptr<Data>> _tweens;
    std::unordered_map<std::uint64_t, Data*> _byId;
    std::uint64_t _nextId = 0;
};

/// The tweens the game uses, on the current world's tween manager.
namespace Tweens {
TweenHandle Move(Transform& t, const Vector3& to, float duration);
TweenHandle LocalMove(Transform& t, const Vector3& to, float duration);
/// Moves to `to` along `jumps` arcs of `height`; the horizontal motion follows the ease, the arcs do not.
TweenHandle Jump(Transform& t, const Vector3& to, float height, int jumps, float duration);
TweenHandle LocalJump(Transform& t, const Vector3& to, float height, int jumps, float duration);
/// Shortest-path rotation to the given Euler angles (degrees) or rotation.
TweenHandle Rotate(Transform& t, const Vector3& eulerDegrees, float duration);
TweenHandle Rotate(Transform& t, const Quaternion& to, float duration);
TweenHandle LocalRotate(Transform& t, const Vector3& eulerDegrees, float duration);
TweenHandle LocalRotate(Transform& t, const Quaternion& to, float duration);
TweenHandle Scale(Transform& t, const Vector3& to, float duration);
/// Adds `punch` to the scale at the peak, then vibrates back to the start scale. `vibrato` is the number
/// of swings; `elasticity` (0..1) how far each swing goes past the start scale. Ends exactly at the start.
TweenHandle PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                       float elasticity = 1.0f);
/// A float from `from` to `to`, handed to `setter`, keyed by `target`.
TweenHandle Float(const Object& target, float from, float to, float duration,
                  std::function<void(float)> setter);
/// A float from the getter's value when the tween starts (after its delay) to `to`.
TweenHandle To(const Object& target, std::function<float()> getter, float to, float duration,
               std::function<void(float)> setter);
/// Alpha of anything with Alpha()/SetAlpha(float) (images, texts, groups).
template <class T> TweenHandle Fade(T& target, float to, float duration) {
    return To(
        target, [&target] { return target.Alpha(); }, to, duration,
        [&target](float v) { target.SetAlpha(v); });
}
/// Fill amount of anything with FillAmount()/SetFillAmount(float).
template <class T> TweenHandle Fill(T& target, float to, float duration) {
    return To(
        target, [&target] { return target.FillAmount(); }, to, duration,
        [&target](float v) { target.SetFillAmount(v); });
}
int Kill(const Object& target, bool complete = false);
} // namespace Tweens

} // namespace engine
