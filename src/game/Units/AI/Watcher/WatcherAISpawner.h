#pragma once

#include "engine/core/Event.h"
#include "game/Units/AI/VisitorSpawner.h"

namespace game {

class AnimalRoom;
class WatcherAI;

/// Sends watchers on foot to the watching rooms that hold animals and have a free place along their
/// fence, one every SpawnDelay. It keeps no count: the free places are the only bound.
/// Of the settings, SpawnDelay and Template are used.
class WatcherAISpawner : public VisitorSpawner {
public:
    /// Creates one watcher for `room` (a taker with `taker`).
    WatcherAI* Spawn(AnimalRoom& room, bool taker = false);
    /// The room a spawn attempt would pick now, or nullptr.
    AnimalRoom* PickRoom() const;

    void Start() override;
    void OnDestroy() override;

protected:
    void OnSpawn() override;

private:
    bool IsWatchingRoom(const AnimalRoom& room) const;
    /// Starts the periodic routine once a watching room stands (until then there is nobody to send).
    void TryStartSpawning();

    bool _spawning = false;
    engine::EventToken _initializedToken, _settledToken;
};

} // namespace game
