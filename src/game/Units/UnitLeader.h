#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Types/AnimalType.h"

#include <vector>

namespace game {

class Animal;
class DefaultPointsStorage;
class Point;
struct LeaderSettings;

/// The line of animals that follow a unit (the keeper, a catcher worker, a visitor). It gives each
/// follower a place from its follow places, limits how many it may lead and hands animals over; the
/// followers walk to their places themselves.
class UnitLeader : public engine::Component {
public:
    /// Whether animal rooms may take this leader's followers.
    bool Settle = true;
    /// Its followers keep their bodies apart (the keeper's line); others' walk as they always did.
    bool SpacedFollowers = false;

    void Setup(LeaderSettings& settings, DefaultPointsStorage& followPoints, bool settle = true);

    /// The followers in order of pick-up (a removal moves the last one into the gap).
    std::vector<Animal*> Animals() const;
    int Count() const { return static_cast<int>(_animals.size()); }
    /// AnimalsAmount - count; negative when the capacity was lowered below the count.
    int RemainingSpace() const;
    float FollowSpeed() const;
    bool CanAddNewAnimal() const;
    bool CanGive(const std::vector<AnimalType>& types) const;
    bool CanGive(AnimalType type) const;
    /// The earliest matching follower (not removed), or nullptr.
    Animal* Give(const std::vector<AnimalType>& types) const;
    Animal* Give(AnimalType type) const;

    /// Makes the animal a follower: its own place, the follow speed, physics layer 0. Capacity is the
    /// caller's business.
    virtual void PickUp(Animal& animal);
    /// Stops leading the animal without leaving a hole: the last follower takes its place. The removed
    /// animal itself is not told anything.
    virtual void Remove(Animal& animal);

    DefaultPointsStorage* FollowPoints() const { return _followPoints.Get(); }
    LeaderSettings* Settings() const { return _settings; }

protected:
    /// Drops followers that no longer exist (destroyed while led), freeing their places.
    void Prune();
    /// Forgets the follower at index i (no place is released).
    void EraseAt(std::size_t i);
    std::vector<engine::Ref<Animal>> _animals;
    /// The place each follower holds, beside _animals, so a follower destroyed while led frees its place.
    std::vector<engine::Ref<Point>> _places;
    LeaderSettings* _settings = nullptr;
    engine::Ref<DefaultPointsStorage> _followPoints;
};

} // namespace game
