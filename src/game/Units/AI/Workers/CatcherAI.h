#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomSettler.h"
#include "game/Types/AnimalType.h"
#include "game/Types/BuildingRoomType.h"
#include "game/Units/AI/StateMachineCode/IState.h"
#include "game/Units/AI/Workers/WorkerAI.h"

#include <functional>

namespace game {

class AnimalRoom;
class CatcherAI;
class CoroutineService;
class OpenedAnimalsData;
class UnitLeader;
class WildAnimal;
class WildAnimalsMonitor;
struct CatcherAISettings;

/// Waits at the spawn point; goes catching or settling as soon as there is something to do.
class CatcherWaitingState final : public IState {
public:
    explicit CatcherWaitingState(CatcherAI& catcher) : _catcher(catcher) {}
    void Enter() override;
    void Update() override {}
    void OnMoveComplete(const engine::Vector3& reachedPosition) override;
    void Exit() override;

private:
    void WalkToSpawnPoint();
    engine::Routine SettleCheck();

    CatcherAI& _catcher;
    engine::RoutineHandle _check;
    engine::EventToken _added;
    bool _walkingHome = false;
};

/// Chases the closest catchable animal of its area until the line is full or nothing is left.
class CatcherCatchingState final : public IState {
public:
    explicit CatcherCatchingState(CatcherAI& catcher) : _catcher(catcher) {}
    void Enter() override { ChooseTarget(); }
    void Update() override;
    void OnMoveComplete(const engine::Vector3&) override {}
    void Exit() override;

    WildAnimal* Target() const { return _target.Get(); }

private:
    void ChooseTarget();
    void Forget();

    CatcherAI& _catcher;
    engine::Ref<WildAnimal> _target;
    engine::EventToken _caught;
};

/// Takes the line to the first room that accepts one of its animals and stands at its worker place while
/// the room's settler takes them in.
class CatcherSettleState final : public IState {
public:
    explicit CatcherSettleState(CatcherAI& catcher) : _catcher(catcher) {}
    void Enter() override;
    void Update() override {}
    void OnMoveComplete(const engine::Vector3& reachedPosition) override;
    void Exit() override;

    AnimalRoom* TargetRoom() const { return _room.Get(); }

private:
    void TryMoveToRoom();
    void StopListeningToPoint();

    CatcherAI& _catcher;
    engine::Ref<AnimalRoom> _room;
    engine::Ref<Point> _point;
    engine::EventToken _settled, _pointMoved;
};

/// A worker that catches the wild animals of its wing's area and settles them in the building's rooms.
/// The room's settler finds it as its settle listener and reports when it has taken all it can.
class CatcherAI final : public WorkerAI, public IRoomSettleListener {
public:
    /// Whether a room takes animals of a kind (the rooms' authored kinds).
    using RoomAccepts = std::function<bool(const AnimalRoom&, AnimalType)>;

    struct References {
        game::BuildingRoomType BuildingRoomType = game::BuildingRoomType::MainRoom;
        UnitLeader* Leader = nullptr;
        const CatcherAISettings* Settings = nullptr;
        WildAnimalsMonitor* Monitor = nullptr; ///< the wild area that feeds this wing
        RoomAccepts Accepts;
        /// Which wing a room stands in; without it no room is this catcher's own.
        std::function<game::BuildingRoomType(const AnimalRoom&)> WingOf;
        /// Opened and shiny kinds; without it every kind counts as opened and none as shiny.
        const OpenedAnimalsData* OpenedAnimals = nullptr;
    };
    void SetReferences(const References& refs);

    /// The room's settler has nothing more to take from this catcher there.
    engine::Event<> CurrentRoomSettled;
    void OnSettleCurrentRoom() override { CurrentRoomSettled.Raise(); }

    UnitLeader* Leader() const { return _leader.Get(); }
    WildAnimalsMonitor* Monitor() const { return _monitor.Get(); }
    const CatcherAISettings& Settings() const;
    CoroutineService* Coroutines() const { return _coroutines; }
    BuildingRoomType WingType() const { return _buildingRoomType; }

    /// Space in the line and a catchable animal that some room still has a place for.
    bool CanCatch() const;
    bool CanSettle() const { return FindRoom() != nullptr; }
    /// Some room takes the kind and has more free places than all the lines on their way (this one, the
    /// keeper's, the other catchers') already bring it.
    bool Wants(AnimalType kind) const;
    /// Whether this catcher goes for the animal: free, opened and wanted; a shiny one only when its room
    /// stands in this catcher's wing. Its catch ring takes no other.
    bool MayCatch(const WildAnimal& animal) const;
    /// The same, given how many more of its kind the rooms want.
    bool MayCatch(const WildAnimal& animal, int wanted) const;
    /// The catchable wanted animal of the area whose room is emptiest, the nearest among those; or nullptr.
    WildAnimal* ClosestWanted() const;
    /// The first room of the building that has space and takes one of the led animals, or nullptr.
    AnimalRoom* FindRoom() const;

    void GoToSettle();
    void GoToCatch();
    void GoToWait();

    void OnEnable() override;
    void OnDisable() override;
    void Init() override;
    void Update() override;

    /// Seconds a walking catcher may stand in one place before it is put back on the mesh and sent again.
    static constexpr double HeldUpSeconds = 5.0;
    /// Seconds a catcher leads animals that no room has a place for before it lets them go.
    static constexpr double LetGoAfterSeconds = 30.0;
    /// Its catch ring is still catching some animal.
    bool CatchesInProgress() const;
    /// Lets the led animals that no room has a free place for go back to the wild; how many it let go.
    int LetGoUnplaceable();

private:
    void WatchTheWay();
    void WatchTheLine();
    engine::Vector3 _stillAt{0};
    double _stillSince = -1;
    double _lineLookedAt = -1e9;
    double _unplaceableSince = -1; ///< game time since its line holds an animal no room can take

    BuildingRoomType _buildingRoomType = BuildingRoomType::MainRoom;
    engine::Ref<UnitLeader> _leader;
    const CatcherAISettings* _settings = nullptr;
    engine::Ref<WildAnimalsMonitor> _monitor;
    RoomAccepts _accepts;
    std::function<game::BuildingRoomType(const AnimalRoom&)> _wingOf;
    const OpenedAnimalsData* _openedAnimals = nullptr;
    CoroutineService* _coroutines = nullptr;
    engine::EventToken _moveToken;
};

} // namespace game
