#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Types/CurrencyType.h"

namespace engine {
class Transform;
}

namespace game {

class PickableAnimator;

/// A pick-up worth Amount of one currency: dropped in a ring, pulled toward the keeper by his attract
/// zone and credited by his collect zone, which removes it. Idles (spin, pulse, bob) while it waits.
class Money : public engine::Component {
public:
    /// The currency it pays; fixed by its template.
    game::CurrencyType CurrencyType = game::CurrencyType::Dollar;
    /// Whether the keeper may attract and collect it; a dropped one becomes collectable when it lands.
    bool CanBeCollected = true;
    int Amount = 1;
    float _moveSpeed = 12.0f; ///< units per second toward an attractor

    void SetAmount(int amount) { Amount = amount; }
    /// The drop jump has ended: idle from here and become collectable.
    void OnLand();
    /// Slides toward `attractor` every frame at its own height until something removes it. A pull
    /// toward the same attractor that is already under way goes on as it is.
    void OnAttractionZoneEnter(engine::Transform& attractor);
    /// Being pulled toward an attractor.
    bool Attracted() const { return static_cast<bool>(_attractor); }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<PickableAnimator> _animator;
    engine::Ref<engine::Transform> _attractor;
};

} // namespace game
