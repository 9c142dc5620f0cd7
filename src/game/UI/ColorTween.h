#pragma once

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"

#include <memory>

namespace game {

/// Tweens the colour of anything with GetColor()/SetColor(Color) (texts, images), keyed by that target;
/// the start colour is read when the tween starts.
template <class T> engine::TweenHandle TweenColor(T& target, const engine::Color& to, float duration) {
    struct From {
        engine::Color value{1};
    };
    auto from = std::make_shared<From>();
    engine::TweenManager::Spec spec;
    spec.target = &target;
    spec.duration = duration;
    spec.onStart = [from, &target] { from->value = target.GetColor(); };
    spec.apply = [from, &target, to](float, float e) {
        target.SetColor(engine::LerpColor(from->value, to, e));
    };
    return engine::World::Current().Tweens().Create(std::move(spec));
}

} // namespace game
