#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Extensions/VectorDirection.h"
#include "game/Points/Point.h"

#include <optional>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

/// A block of slots in rows, columns and floors, made once when the component is created: slot n lies
/// at (n mod rowSize) row gaps along the row direction, its row on the floor in column gaps along the
/// column direction, and its floor in vertical gaps up. Slots are objects named "Point" under the start
/// point, each with a free Point.
class StorageBase : public engine::Component {
public:
    struct Layout {
        float RowSize = 4;         ///< slots per row
        float MaxRowsNumber = 2;   ///< rows per floor
        float MaxFloorsNumber = 4; ///< floors
        float RowGap = 0.5f;       ///< between neighbouring slots of a row
        float ColumnGap = 0.8f;    ///< between neighbouring rows
        float VerticalGap = 0.15f; ///< height of a floor
        VectorDirection RowsDirection = VectorDirection::Right;
        VectorDirection ColumnsDirection = VectorDirection::Forward;
    };
    /// Before creation (inside the template's build).
    void Setup(engine::Transform& startPoint, const Layout& layout);

    const std::vector<engine::Ref<Point>>& Points() const { return _points; }

    void Awake() override;

protected:
    bool AnyAvailable() const;
    Point* FirstAvailable() const;

private:
    engine::Vector3 NextPosition(int n);

    Layout _layout;
    engine::Ref<engine::Transform> _startPoint;
    std::vector<engine::Ref<Point>> _points;
    std::optional<engine::Vector3> _lastPosition;
    int _columnGapMultiplier = 0;
    bool _generated = false;
};

} // namespace game
