#pragma once

#include "game/Points/AnimalSpawnPoint.h"
#include "game/Points/PointsStorage.h"
#include "game/Types/OpenedAnimalsData.h"

#include <utility>

namespace game {

/// The spawn points of a wild area. A point counts as opened when the player has opened its kind.
class AnimalSpawnPointsStorage final : public PointsStorage<AnimalSpawnPoint> {
public:
    void SetOpenedAnimalsData(const OpenedAnimalsData& data) { _openedAnimalsData = &data; }

    bool HasOpenedAnimalPoints() const { return GetOpenedAnimalsAvailablePointsAmount() > 0; }
    /// Some point has that kind, available or not.
    bool HasAnimalPoints(game::AnimalType type) const { return GetAnimalPoint(type) != nullptr; }
    int GetOpenedAnimalsAvailablePointsAmount() const {
        int n = 0;
        for (const auto& p : Points)
            n += p && p->Available() && IsOpened(*p);
        return n;
    }
    /// The first available point in list order (not a random one: areas fill in their authored order).
    AnimalSpawnPoint* GetRandomPoint() const override { return GetPoint(); }
    /// The first point of that kind, available or not.
    AnimalSpawnPoint* GetAnimalPoint(game::AnimalType type) const {
        for (const auto& p : Points)
            if (p && p->AnimalType() == type) return p.Get();
        return nullptr;
    }
    /// A random point among the available, opened ones (nullptr when there is none).
    AnimalSpawnPoint* GetPointWithOpenedAnimal() const {
        std::vector<AnimalSpawnPoint*> copy;
        for (const auto& p : Points)
            if (p) copy.push_back(p.Get());
        for (std::size_t i = copy.size(); i > 1; --i)
            std::swap(copy[i - 1],
                      copy[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(i)))]);
        for (AnimalSpawnPoint* p : copy)
            if (p->Available() && IsOpened(*p)) return p;
        return nullptr;
    }

private:
    bool IsOpened(const AnimalSpawnPoint& p) const {
        return _openedAnimalsData && _openedAnimalsData->IsOpened(p.AnimalType());
    }
    const OpenedAnimalsData* _openedAnimalsData = nullptr;
};

} // namespace game
