#pragma once

#include "engine/core/SceneObject.h"
#include "game/Logic/UniqueId.h"
#include "game/Points/Point.h"
#include "game/Types/AnimalType.h"

#include <string>

namespace game {

/// A spawn spot of one animal kind in a wild area. Held while its animal lives (wild, led or carried).
class AnimalSpawnPoint final : public Point {
public:
    AnimalSpawnPoint() = default;
    explicit AnimalSpawnPoint(game::AnimalType type) : _animalType(type) {}

    game::AnimalType AnimalType() const { return _animalType; }
    /// The UniqueId of the same object, looked up on creation.
    const std::string& Id() const { return _id; }

    void Awake() override {
        if (auto* id = GetComponent<UniqueId>()) _id = id->Id;
    }

private:
    game::AnimalType _animalType = game::AnimalType::Fox;
    std::string _id;
};

} // namespace game
