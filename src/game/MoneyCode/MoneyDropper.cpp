/*
 * Spawns rings of money around a component and sends each piece jumping outward to its own place.
 * Ring() does the work for both components: it makes an object, sets its worth, hands it to the
 * caller's callback and then starts the jump, whose end calls OnLand(). The dropper's callback
 * stores a reference for DestroyAll(), while the spawner's does nothing.
 */
#include "game/MoneyCode/MoneyDropper.h"

#include "engine/core/Assert.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/MoneyCode/Money.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace game {

namespace {

void Ring(engine::World& world, const engine::Vector3& origin, const MoneySpawnerSettings& settings,
          const std::function<void(Money&)>& made) {
    ZOO_ASSERT(static_cast<bool>(settings.Template), "money drop settings without a money template");
    // Number is a float, so 2.5 makes three pieces; at 0 the loop never runs and the division
    // below is not reached.
    for (int i = 0; static_cast<float>(i) < settings.Number; ++i) {
        engine::SceneObject& object = world.Instantiate(settings.Template, origin);
        Money* money = object.GetComponent<Money>();
        ZOO_ASSERT(money != nullptr, "the money template holds no Money");
        money->SetAmount(settings.AmountPerOne);
        made(*money);
        // With Number 4 the angles are 0, 90, 180 and 270 degrees, in radians.
        const float theta = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / settings.Number;
        const engine::Vector3 target =
            origin + engine::Vector3(std::cos(theta) * settings.Radius, 0, std::sin(theta) * settings.Radius);
        engine::Tweens::Jump(object.GetTransform(), target, settings.MoveArcRadius, 1, settings.MoveDuration)
            .SetEase(settings.MoveType)
            .OnComplete([landed = engine::Ref<Money>(*money)] {
                // The piece may be destroyed in mid-jump, so the callback holds a reference and
                // checks it.
                if (Money* m = landed.Get()) m->OnLand();
            });
    }
}

} // namespace

void MoneyDropper::Drop() {
    ZOO_ASSERT(_settings != nullptr, "MoneyDropper without settings");
    Ring(GetWorld(), GetTransform().Position(), *_settings,
         [this](Money& money) { _money.emplace_back(money); });
}

void MoneyDropper::DestroyAll() {
    for (const auto& ref : _money)
        if (Money* m = ref.Get()) GetWorld().Destroy(m->Owner());
    _money.clear();
}

void MoneySpawner::Spawn() {
    ZOO_ASSERT(_settings != nullptr, "MoneySpawner without settings");
    Ring(GetWorld(), GetTransform().Position(), *_settings, [](Money&) {});
}

} // namespace game
