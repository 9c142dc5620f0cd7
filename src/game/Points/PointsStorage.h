#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "game/Points/Point.h"

#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

/// An ordered set of points with the queries units use to pick one. No query takes the point it returns:
/// the caller takes and releases it. Index 0 is the first point (the head of a queue) and ties go to the
/// earlier point. Queries return nullptr when nothing qualifies (callers check HasAvailable first).
/// Points that have been destroyed read as empty and never qualify.
template <class T> class PointsStorage : public engine::Component {
    static_assert(std::is_base_of_v<Point, T>, "a storage holds points");

public:
    /// Filled by the scene builder; order matters.
    std::vector<engine::Ref<T>> Points;

    /// Raised for every release of a point the storage listened to when it was enabled.
    engine::Event<> PointReleased;
    /// Raised after PointReleased when the released point is Points[0].
    engine::Event<> FirstPointReleased;

    /// Appends a point (rooms that grow). It raises storage events only after the storage is re-enabled.
    void AddPoint(T& point) { Points.emplace_back(point); }

    /// Tells every point, in list order, that it has moved.
    void OnPointPositionsChange() {
        for (auto& p : Points)
            if (p) p->OnPositionChange();
    }

    bool HasAvailable() const {
        for (const auto& p : Points)
            if (p && p->Available()) return true;
        return false;
    }

    int GetAvailablePointsAmount() const {
        int n = 0;
        for (const auto& p : Points)
            n += p && p->Available();
        return n;
    }

    /// The first available point in list order.
    T* GetPoint() const {
        for (const auto& p : Points)
            if (p && p->Available()) return p.Get();
        return nullptr;
    }

    /// The first `amount` available points in list order (fewer when fewer are free).
    std::vector<T*> GetPoints(int amount) const {
        std::vector<T*> out;
        for (const auto& p : Points) {
            if (static_cast<int>(out.size()) >= amount) break;
            if (p && p->Available()) out.push_back(p.Get());
        }
        return out;
    }

    /// The point one place ahead of `point` when that one is free, otherwise `point` itself. It never
    /// skips over a taken place; a point that is not in the list is returned as it is.
    T* TryToGetCloserPoint(T& point) const {
        for (std::size_t i = 0; i < Points.size(); ++i) {
            if (Points[i].Get() != &point) continue;
            if (i > 0 && Points[i - 1] && Points[i - 1]->Available()) return Points[i - 1].Get();
            return &point;
        }
        return &point;
    }

    /// One of the available points, each with the same chance.
    virtual T* GetRandomPoint() const {
        const std::vector<T*> available = AvailablePoints();
        if (available.empty()) return nullptr;
        return available[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(available.size())))];
    }

    /// The available point nearest to `to`; with none available, Points[0] whether free or not.
    T* GetClosestPoint(const engine::Vector3& to) const {
        return Best(to, std::numeric_limits<float>::max(), [](float d, float best) { return d < best; });
    }

    /// The available point farthest from `to`; with none available, Points[0] whether free or not.
    T* GetFarPoint(const engine::Vector3& to) const {
        return Best(to, -std::numeric_limits<float>::max(), [](float d, float best) { return d > best; });
    }

    /// Points[0], whether available or not.
    T* GetFirstPoint() const { return Points.empty() ? nullptr : Points.front().Get(); }

    void OnEnable() override {
        for (auto& p : Points) {
            if (!p) continue;
            engine::EventToken token =
                p->Released.Subscribe([this](Point& released) { OnReleased(released); });
            _subscriptions.push_back({engine::Ref<Point>(p.Get()), token});
        }
    }

    void OnDisable() override {
        for (auto& [point, token] : _subscriptions)
            if (point) point->Released.Unsubscribe(token);
        _subscriptions.clear();
    }

protected:
    PointsStorage() = default;

    std::vector<T*> AvailablePoints() const {
        std::vector<T*> out;
        for (const auto& p : Points)
            if (p && p->Available()) out.push_back(p.Get());
        return out;
    }

private:
    template <class Better> T* Best(const engine::Vector3& to, float start, Better better) const {
        T* result = GetFirstPoint();
        float best = start;
        for (T* p : AvailablePoints()) {
            const float d = engine::Distance(p->Position(), to);
            if (better(d, best)) {
                result = p;
                best = d;
            }
        }
        return result;
    }

    void OnReleased(Point& released) {
        PointReleased.Raise();
        if (!Points.empty() && static_cast<Point*>(Points.front().Get()) == &released)
            FirstPointReleased.Raise();
    }

    std::vector<std::pair<engine::Ref<Point>, engine::EventToken>> _subscriptions;
};

} // namespace game
