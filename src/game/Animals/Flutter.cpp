/*
 * Animates a butterfly model with endless tweens set up once in Start: a slow bob of the whole
 * model and a quick flap of both wings.
 */
#include "game/Animals/Flutter.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

namespace {

void FlapWings(engine::Transform& model) {
    // One period for both wings keeps them beating together.
    const float period = engine::Random::Range(0.14f, 0.2f);
    for (const char* name : {"WingLPivot", "WingRPivot"}) {
        engine::Transform* pivot = model.Find(name);
        if (!pivot) continue;
        // The fifth letter of the name picks the side, mirroring the angles: left swings from -25
        // to 55, right from 25 to -55.
        const float side = name[4] == 'L' ? 1.0f : -1.0f;
        pivot->SetLocalEulerAngles({0, 0, -25.0f * side});
        engine::Tweens::LocalRotate(*pivot, engine::Vector3(0, 0, 55.0f * side), period)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

} // namespace

void Flutter::Start() {
    engine::Transform& t = GetTransform();
    const engine::Vector3 at = t.LocalPosition();
    engine::Tweens::LocalMove(t, at + engine::Vector3(0, 0.35f, 0), engine::Random::Range(0.6f, 0.9f))
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    FlapWings(t);
}

} // namespace game
