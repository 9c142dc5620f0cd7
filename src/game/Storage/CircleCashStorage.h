#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Points/Point.h"
#include "game/Storage/ICashStorage.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

/// Cash slots on stacked circles round a centre, each facing along its circle (made on creation).
class CircleCashStorage final : public engine::Component, public ICashStorage {
public:
    struct Layout {
        float Radius = 1.0f;
        float FloorOffset = 0.15f; ///< height between circles
        float PointsInCircle = 8;
        float MaxFloorsNumber = 3;
    };
    /// Before creation; `startPoint` is the centre and the parent of the slots.
    void Setup(engine::Transform& startPoint, const Layout& layout);

    bool CanStoreNew() const override;
    Point* GetAvailablePoint() const override;
    const std::vector<engine::Ref<Point>>& Points() const { return _points; }
    /// Removes every slot at once.
    void Clear();

    void Awake() override;

private:
    Layout _layout;
    engine::Ref<engine::Transform> _startPoint;
    std::vector<engine::Ref<Point>> _points;
    bool _generated = false;
};

} // namespace game
