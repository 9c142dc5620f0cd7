/*
 * Lays out a block of slots on Awake and lets derived storages look for a free one. Awake asks
 * NextPosition for each slot's local position; that method keeps the last position and a row
 * counter between calls, so it must be called with 0, 1, 2 and so on. The search returns the first
 * slot that still exists and is available, without taking it.
 */
#include "game/Storage/StorageBase.h"

#include "engine/core/Assert.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Extensions/Extensions.h"

#include <algorithm>
#include <cmath>

namespace game {

void StorageBase::Setup(engine::Transform& startPoint, const Layout& layout) {
    ZOO_ASSERT(!_generated, "a storage is set up before its slots are made");
    _startPoint = startPoint;
    _layout = layout;
}

void StorageBase::Awake() {
    if (_generated) return;
    _generated = true;
    engine::Transform* start = _startPoint.Get();
    if (!start) start = &GetTransform();
    const float capacity = _layout.MaxRowsNumber * _layout.RowSize * _layout.MaxFloorsNumber;
    for (int n = 0; static_cast<float>(n) < capacity; ++n) {
        auto& slot = GetWorld().CreateObject("Point", start);
        slot.GetTransform().SetLocalPosition(NextPosition(n));
        auto& point = slot.AddComponent<Point>();
        point.Release();
        _points.emplace_back(point);
    }
}

engine::Vector3 StorageBase::NextPosition(int index) {
    const float n = static_cast<float>(index);
    // r is the row counted over the whole block, p the place in that row and q the row within its
    // floor. With 4 slots per row and 2 rows per floor, n = 9 gives r = 2, p = 1, q = 0.
    const float r = std::floor(n / _layout.RowSize);
    const float p = std::floor(n - _layout.RowSize * std::max(r, 0.0f));
    const float q = std::floor(r - _layout.MaxRowsNumber * std::floor(r / _layout.MaxRowsNumber));
    engine::Vector3 position(0);
    if (_lastPosition) {
        if (p != 0.0f) {
            position = *_lastPosition + Extensions::GetVector(_layout.RowsDirection) * _layout.RowGap;
        } else {
            ++_columnGapMultiplier;
            position = Extensions::GetVector(_layout.ColumnsDirection) *
                       (_layout.ColumnGap * static_cast<float>(_columnGapMultiplier));
        }
    }
    if (r >= _layout.MaxRowsNumber && q == 0.0f && p == 0.0f) {
        // First slot of a new floor: back over the first one.
        position = engine::Vector3(0);
        // In that layout n = 8 has just raised the multiplier to 2; the reset puts the floor's
        // second row, from n = 12, one column gap out again.
        _columnGapMultiplier = 0;
    }
    if (r >= _layout.MaxRowsNumber) position.y = _layout.VerticalGap * std::floor(r / _layout.MaxRowsNumber);
    _lastPosition = position;
    return position;
}

bool StorageBase::AnyAvailable() const {
    return FirstAvailable() != nullptr;
}

Point* StorageBase::FirstAvailable() const {
    for (const auto& ref : _points)
        if (Point* p = ref.Get(); p && p->Available()) return p;
    return nullptr;
}

} // namespace game
