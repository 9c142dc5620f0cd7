#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/Animals/Spawner.h"

#include <vector>

namespace engine {
class BoxCollider;
}

namespace game {

class Butterfly;
class DefaultPointsStorage;
class NavMeshService;

/// Keeps up to a number of butterflies over its meadow, one more on a free place after every pause.
class ButterfliesSpawner : public Spawner {
public:
    struct References {
        Range SpawnDelay{2.0f, 4.0f};
        // Upper limit on living butterflies, checked before each spawn; zero or less lets none
        // appear.
        int MaxAmount = 5;
        engine::BoxCollider* AnimalsMoveZone = nullptr;
        engine::Template ButterflyTemplate;
        DefaultPointsStorage* SpawnPoints = nullptr;
    };
    void SetReferences(References references);

    std::vector<Butterfly*> Butterflies() const;
    /// Every butterfly it has placed.
    int Placed() const { return _placed; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    void OnSpawn() override;

private:
    References _refs;
    engine::Ref<engine::BoxCollider> _animalsMoveZone;
    engine::Ref<DefaultPointsStorage> _spawnPointsStorage;
    engine::Ref<NavMeshService> _navMeshService;
    std::vector<std::pair<engine::Ref<Butterfly>, engine::EventToken>> _butterflies;
    engine::EventToken _navInitialized;
    bool _started = false;
    int _placed = 0;
};

} // namespace game
