/*
 * Animates values over time. A factory packs a start hook and an apply step into a Spec, Create
 * stores it, and Tick advances each tween by scaled or unscaled time. Handles hold only an id and
 * look the tween up on each call, so they do nothing once it is over. Finish takes a tween out of
 * the id map at once, but its data stays in _tweens until the end of Tick, which lets callbacks
 * kill or create tweens in the middle of a pass.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

// ---- handle ----

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* d = _manager ? _manager->Find(_id) : nullptr) d->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto* d = _manager ? _manager->Find(_id) : nullptr) {
        // 0 counts as a single pass; a negative number loops until the tween is killed or its
        // target dies.
        d->loops = loops == 0 ? 1 : loops;
        d->loopType = type;
    }
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto* d = _manager ? _manager->Find(_id) : nullptr) d->delay = std::max(0.0f, seconds);
    return *this;
}
TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (auto* d = _manager ? _manager->Find(_id) : nullptr) d->unscaled = unscaled;
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto* d = _manager ? _manager->Find(_id) : nullptr) d->onComplete = std::move(callback);
    return *this;
}
void TweenHandle::Kill(bool complete) {
    auto* d = _manager ? _manager->Find(_id) : nullptr;
    if (!d) return;
    if (complete && _manager->TargetAlive(*d)) {
        // A tween killed during its delay has not read its start value yet, and apply would work
        // from the placeholder.
        if (!d->started) {
            d->started = true;
            if (d->onStart) d->onStart();
        }
        // A yoyo with an even number of passes ends where it began: 2 loops finish at 0 and 3 at
        // 1. An endless one has no last pass and completes at 1.
        const bool backwards = d->loopType == LoopType::Yoyo && d->loops > 0 && d->loops % 2 == 0;
        d->apply(backwards ? 0.0f : 1.0f, backwards ? 0.0f : 1.0f);
        _manager->Finish(*d, true);
    } else {
        _manager->Finish(*d, false);
    }
}
bool TweenHandle::IsActive() const {
    return _manager && _manager->Find(_id) != nullptr;
}

// ---- manager ----

TweenHandle TweenManager::Create(Spec spec) {
    // Each Data has its own heap block, so the pointers in _byId and the references held by Tick
    // stay valid when _tweens grows.
    auto d = std::make_unique<Data>();
    d->id = ++_nextId;
    d->target = spec.target;
    if (spec.target) d->life = spec.target->Life();
    d->duration = std::max(0.0f, spec.duration);
    d->onStart = std::move(spec.onStart);
    d->apply = std::move(spec.apply);
    _byId[d->id] = d.get();
    _tweens.push_back(std::move(d));
    return TweenHandle(this, _nextId);
}

TweenManager::Data* TweenManager::Find(std::uint64_t id) const {
    auto it = _byId.find(id);
    // A tween whose target has died is over, though Tick has not dropped it yet.
    return it == _byId.end() || it->second->dead || !TargetAlive(*it->second) ? nullptr : it->second;
}

bool TweenManager::TargetAlive(const Data& d) const {
    // Asks the life record kept by the tween instead of the target pointer, which may dangle by
    // now. A tween without a target always counts as alive.
    return !d.target || d.life->alive;
}

void TweenManager::Finish(Data& d, bool runCallback) {
    if (d.dead) return;
    // Marked dead and unmapped before the callback runs, so a callback that kills the same tween
    // finds nothing and cannot finish it twice.
    d.dead = true;
    _byId.erase(d.id);
    if (runCallback && d.onComplete) {
        auto cb = std::move(d.onComplete);
        cb();
    }
}

void TweenManager::Tick(float scaledDelta, float unscaledDelta) {
    // Tweens created by callbacks in this pass get their first step in the next Tick.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Data& d = *_tweens[i];
        if (d.dead) continue;
        if (!TargetAlive(d)) {
            Finish(d, false);
            continue;
        }
        float dt = d.unscaled ? unscaledDelta : scaledDelta;
        if (d.delay > 0) {
            d.delay -= dt;
            if (d.delay > 0) continue;
            // Time left over after the delay goes into the tween: a delay of 0.05 with a dt of 0.2
            // leaves 0.15 to play.
            dt = -d.delay;
            d.delay = 0;
        }
        // The start value is read only now, after the delay, so changes made to the target in the
        // meantime count.
        if (!d.started) {
            d.started = true;
            if (d.onStart) d.onStart();
            // The start hook may have killed the tween or destroyed its target.
            if (d.dead || !TargetAlive(d)) continue;
        }
        d.elapsed += dt;
        bool finished = false;
        // One long frame can close several passes: with duration 1, elapsed 2.5 and 3 loops, two
        // passes are counted and 0.5 remains for the third. With 2 loops the tween finishes here
        // instead.
        while (!d.dead && (d.duration <= 0 || d.elapsed >= d.duration)) {
            // Read before the count goes up, so it describes the pass that is just ending; odd
            // passes, counted from 0, run backwards.
            const bool backwards = d.loopType == LoopType::Yoyo && d.loopsDone % 2 == 1;
            ++d.loopsDone;
            if (d.loops >= 0 && d.loopsDone >= d.loops) {
                // The end value is applied exactly, without going through the ease curve.
                d.apply(backwards ? 0.0f : 1.0f, backwards ? 0.0f : 1.0f);
                Finish(d, true);
                finished = true;
                break;
            }
            if (d.duration <= 0) break; // an endless zero-length tween just holds its value
            d.elapsed -= d.duration;
        }
        if (finished || d.dead) continue;
        float t = d.duration > 0 ? std::clamp(d.elapsed / d.duration, 0.0f, 1.0f) : 1.0f;
        // Time is mirrored before easing, so the way back retraces the way out. With OutQuad, a
        // quarter into the return t is 0.75 and the eased value is 0.9375.
        if (d.loopType == LoopType::Yoyo && d.loopsDone % 2 == 1) t = 1 - t;
        // The step gets both raw and eased progress, because jumps need the two separately.
        d.apply(t, Evaluate(d.ease, t));
    }
    std::erase_if(_tweens, [](const std::unique_ptr<Data>& d) { return d->dead; });
}

int TweenManager::Kill(const Object& target, bool complete) {
    int n = 0;
    // Collect first: completion callbacks may start new tweens on the same target.
    std::vector<std::uint64_t> ids;
    // Only live targets match: a new object may sit where a destroyed one was.
    for (auto& d : _tweens)
        if (!d->dead && d->target == &target && TargetAlive(*d)) ids.push_back(d->id);
    for (auto id : ids) {
        // A callback of an earlier id may already have ended this one; it is then not counted.
        if (!Find(id)) continue;
        TweenHandle(this, id).Kill(complete);
        ++n;
    }
    return n;
}

void TweenManager::KillAll() {
    for (auto& d : _tweens)
        Finish(*d, false); // the next Tick drops them; this may run inside a callback
}

std::size_t TweenManager::Count() const {
    std::size_t n = 0;
    // Finished tweens have left the map already, so only those whose target has died need
    // filtering out.
    for (const auto& [id, d] : _byId)
        n += TargetAlive(*d);
    return n;
}

bool TweenManager::IsTweening(const Object& target) const {
    for (auto& d : _tweens)
        if (!d->dead && d->target == &target && TargetAlive(*d)) return true;
    return false;
}

// ---- factories ----

namespace Tweens {
namespace {
TweenManager& M() {
    return World::Current().Tweens();
}

struct Vec3State {
    Vector3 from{0};
};
struct QuatState {
    Quaternion from{1, 0, 0, 0};
};

// The getter, setter and path are the factories' own lambdas, called straight from the one stored step
// (each tween steps every frame; std::function calls inside it would triple the calls through pointers).
template <class Get, class Set, class At>
TweenHandle Vec3Tween(Transform& t, float duration, Get get, Set set, At at) {
    // The start hook and the step are separate closures, so the start value sits in a shared block
    // that both can reach.
    auto st = std::make_shared<Vec3State>();
    TweenManager::Spec s;
    // Naming t as the target makes the manager drop the tween when t dies, which the captured
    // references to t rely on.
    s.target = &t;
    s.duration = duration;
    s.onStart = [st, &t, get] { st->from = get(t); };
    s.apply = [st, &t, set, at](float lt, float e) { set(t, at(st->from, lt, e)); };
    return M().Create(std::move(s));
}

float HopArc(float t, int jumps) {
    if (jumps <= 0 || t <= 0 || t >= 1) return 0;
    // Each hop is a parabola that peaks at 1. With 2 jumps, t 0.25 gives f 0.5 and height 1, while
    // t 0.5 gives f 0, a landing between the hops.
    const float u = t * static_cast<float>(jumps);
    const float f = u - std::floor(u);
    return 4 * f * (1 - f);
}
} // namespace

TweenHandle Move(Transform& t, const Vector3& to, float duration) {
    return Vec3Tween(
        t, duration, [](Transform& x) { return x.Position(); },
        [](Transform& x, Vector3 v) { x.SetPosition(v); },
        [to](Vector3 from, float, float e) { return from + (to - from) * e; });
}
TweenHandle LocalMove(Transform& t, const Vector3& to, float duration) {
    return Vec3Tween(
        t, duration, [](Transform& x) { return x.LocalPosition(); },
        [](Transform& x, Vector3 v) { x.SetLocalPosition(v); },
        [to](Vector3 from, float, float e) { return from + (to - from) * e; });
}
TweenHandle Jump(Transform& t, const Vector3& to, float height, int jumps, float duration) {
    return Vec3Tween(
        t, duration, [](Transform& x) { return x.Position(); },
        [](Transform& x, Vector3 v) { x.SetPosition(v); },
        [to, height, jumps](Vector3 from, float lt, float e) {
            // The path follows eased progress but the hops follow raw time, so each hop lasts
            // equally long whatever the ease.
            return from + (to - from) * e + Vector3(0, height * HopArc(lt, jumps), 0);
        });
}
TweenHandle LocalJump(Transform& t, const Vector3& to, float height, int jumps, float duration) {
    return Vec3Tween(
        t, duration, [](Transform& x) { return x.LocalPosition(); },
        [](Transform& x, Vector3 v) { x.SetLocalPosition(v); },
        [to, height, jumps](Vector3 from, float lt, float e) {
            return from + (to - from) * e + Vector3(0, height * HopArc(lt, jumps), 0);
        });
}

static TweenHandle QuatTween(Transform& t, const Quaternion& to, float duration, bool local) {
    auto st = std::make_shared<QuatState>();
    TweenManager::Spec s;
    s.target = &t;
    s.duration = duration;
    s.onStart = [st, &t, local] { st->from = local ? t.LocalRotation() : t.Rotation(); };
    s.apply = [st, &t, to, local](float, float e) {
        Quaternion target = to;
        // A quaternion and its negative are the same rotation, so a target 270 degrees away is
        // reached by turning 90 degrees the other way, and a full turn shows no motion.
        if (glm::dot(st->from, target) < 0) target = -target; // shortest way round
        const Quaternion q = glm::normalize(glm::slerp(st->from, target, e));
        if (local)
            t.SetLocalRotation(q);
        else
            t.SetRotation(q);
    };
    return M().Create(std::move(s));
}
TweenHandle Rotate(Transform& t, const Vector3& e, float d) {
    return QuatTween(t, EulerToQuaternion(e), d, false);
}
TweenHandle Rotate(Transform& t, const Quaternion& q, float d) {
    return QuatTween(t, q, d, false);
}
TweenHandle LocalRotate(Transform& t, const Vector3& e, float d) {
    return QuatTween(t, EulerToQuaternion(e), d, true);
}
TweenHandle LocalRotate(Transform& t, const Quaternion& q, float d) {
    return QuatTween(t, q, d, true);
}

TweenHandle Scale(Transform& t, const Vector3& to, float duration) {
    return Vec3Tween(
        t, duration, [](Transform& x) { return x.LocalScale(); },
        [](Transform& x, Vector3 v) { x.SetLocalScale(v); },
        [to](Vector3 from, float, float e) { return from + (to - from) * e; });
}

TweenHandle PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    const float swings = static_cast<float>(std::max(1, vibrato));
    const float el = std::clamp(elasticity, 0.0f, 1.0f);
    return Vec3Tween(
        t, duration, [](Transform& x) { return x.LocalScale(); },
        [](Transform& x, Vector3 v) { x.SetLocalScale(v); },
        [punch, swings, el](Vector3 from, float, float e) {
            // Eases that overshoot pass 1, where the fade factor would turn negative and start the
            // swing again.
            if (e >= 1) return from;
            float s = std::sin(Pi * swings * e);
            if (s < 0) s *= el;
            return from + punch * (1 - e) * s;
        });
}

TweenHandle Float(const Object& target, float from, float to, float duration,
                  std::function<void(float)> setter) {
    TweenManager::Spec s;
    // The target only ties the tween to a lifetime and lets Kill find it; the value itself goes
    // through the setter.
    s.target = &target;
    s.duration = duration;
    s.apply = [from, to, setter = std::move(setter)](float, float e) { setter(from + (to - from) * e); };
    return M().Create(std::move(s));
}

TweenHandle To(const Object& target, std::function<float()> getter, float to, float duration,
               std::function<void(float)> setter) {
    auto from = std::make_shared<float>(0.0f);
    TweenManager::Spec s;
    s.target = &target;
    s.duration = duration;
    // The getter runs when the tween starts, not when it is created, so a delayed tween sets off
    // from the value at that moment.
    s.onStart = [from, getter = std::move(getter)] { *from = getter(); };
    s.apply = [from, to, setter = std::move(setter)](float, float e) { setter(*from + (to - *from) * e); };
    return M().Create(std::move(s));
}

int Kill(const Object& target, bool complete) {
    return M().Kill(target, complete);
}
} // namespace Tweens

} // namespace engine
