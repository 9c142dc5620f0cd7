/*
 * Divides the holding point's local scale by the model's on waking: 1 under a model at 2 becomes
 * 0.5, and a zero axis divides by 1.
 */
#include "game/Units/AI/UnitModel.h"

#include "engine/core/Transform.h"

namespace game {

void UnitModel::Awake() {
    engine::Transform* holding = CustomerHoldingPoint.Get();
    if (!holding) return;
    const engine::Vector3 own = GetTransform().LocalScale();
    const engine::Vector3 s = holding->LocalScale();
    auto safe = [](float v) { return v == 0.0f ? 1.0f : v; };
    holding->SetLocalScale({s.x / safe(own.x), s.y / safe(own.y), s.z / safe(own.z)});
}

} // namespace game
