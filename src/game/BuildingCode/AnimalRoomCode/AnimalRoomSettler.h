#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Bounds.h"
#include "game/Types/AnimalType.h"

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
}

namespace game {

class Animal;
class AnimalRoom;
class HapticService;
class Point;
class SettledAnimal;
class SfxPlayService;
class TriggerListener;
class UnitLeader;
struct AnimalRoomSettlerSettings;

/// A leader that wants to know when a room has nothing more to take from it (a catcher worker then goes
/// elsewhere). The keeper does not care: he simply keeps standing.
class IRoomSettleListener {
public:
    virtual ~IRoomSettleListener() = default;
    virtual void OnSettleCurrentRoom() = 0;
};

/// Moves animals into a room and out of it. While a leader stands in the settle zone, one animal of the
/// room's kinds leaves its line every SettleDelay, as long as the room has room and a free settle place,
/// and jumps (or glides) to the free place nearest the leader; on landing it becomes a settled animal.
/// One leader is served at a time; the others wait in order of arrival. A leader standing in the zone
/// with nothing for the room is kept in mind, and served once his line brings something for it. Also
/// re-creates saved animals and hands animals to visitors.
class AnimalRoomSettler : public engine::Component {
public:
    // Set up by the template before the object wakes.
    engine::Ref<AnimalRoom> _animalRoom;
    engine::Ref<TriggerListener> _settleZone;
    const AnimalRoomSettlerSettings* _settings = nullptr;

    /// An animal from a leader joined the room (raised before it lands).
    engine::Event<AnimalRoom&> AnimalSettled;
    /// An animal landed (or was re-created) and is now a settled animal.
    engine::Event<SettledAnimal&> AnimalActivated;

    /// Serves the first waiting leader that has something for the room, unless someone is served.
    void TryStartSettlingFromZone();
    /// Re-creates one settled animal of that kind (loading). False when no settle place is free.
    bool SpawnAnimal(AnimalType type);
    /// Some animal of the room has landed and is not promised to anybody.
    bool CanGiveAnimal() const;
    /// A random one of those, stopped and promised; nullptr when there is none.
    SettledAnimal* GiveAnimal();
    /// A visitor takes the animal: it stops, frees its place and leaves the room's list.
    void TakeAnimal(SettledAnimal& animal);

    UnitLeader* CurrentLeader() const { return _currentLeader.Get(); }
    std::size_t WaitingLeaders() const { return _leadersInZone.size(); }
    /// Leaders standing in the zone with nothing for the room (yet).
    std::size_t StandingBy() const { return _standingBy.size(); }
    bool IsSettling() const { return static_cast<bool>(_settleRoutine); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnEntered(engine::Collider& body);
    /// A leader in the zone with something for the room: served now, or waits his turn.
    void Arrive(UnitLeader& leader);
    void StandBy(UnitLeader& leader);
    void OnCanceled(engine::Collider& body);
    void StartServing(UnitLeader& leader);
    void StopServing();
    engine::Routine SettleRoutine(engine::Ref<UnitLeader> leader, std::uint64_t generation);
    bool Serving() const;
    void Settle(Animal& animal, UnitLeader& leader);
    void Activate(const engine::Ref<SettledAnimal>& animal, const engine::Ref<Point>& point);
    const std::vector<AnimalType>& Kinds() const;

    std::vector<engine::Ref<UnitLeader>> _leadersInZone;
    std::vector<engine::Ref<UnitLeader>> _standingBy;
    engine::Ref<UnitLeader> _currentLeader;
    engine::RoutineHandle _settleRoutine;
    std::uint64_t _serveGeneration =
        0; // bumped whenever serving ends, so a finished routine keeps its hands off
    engine::Bounds _bounds;
    engine::EventToken _entered, _canceled;
    SfxPlayService* _sfx = nullptr;
    HapticService* _haptics = nullptr;
};

} // namespace game
