#include "game/Units/AI/Workers/CatcherAI.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/Tween.h"
#include "game/Animals/Animal.h"
#include "game/Animals/WildAnimal.h"
#include "game/Animals/WildAnimalsMonitor.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomScaler.h"
#include "game/BuildingCode/Building.h"
#include "game/Extensions/NavExtensions.h"
#include "game/Logging/MyDebug.h"
#include "game/Points/Point.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/ServiceLocator.h"
#include "game/Types/OpenedAnimalsData.h"
#include "game/Units/AI/Workers/CatcherAISettings.h"
#include "game/Units/UnitCatcher.h"
#include "game/Units/UnitLeader.h"

#include <algorithm>
#include <array>
#include <limits>

namespace game {

namespace {
const CatcherAISettings& DefaultSettings() {
    static const CatcherAISettings s;
    return s;
}

std::size_t KindIndex(AnimalType kind) {
    const auto i = static_cast<std::int32_t>(kind);
    return i >= 0 && i < AnimalTypeCount ? static_cast<std::size_t>(i) : 0;
}

// What the rooms still ask for, kind by kind: their free places, the animals already on their way to them
// (led by any unit that settles, or inside a catch ring), and whether a room of the kind stands empty.
struct Demand {
    std::array<int, AnimalTypeCount> Free{}, Coming{};
    std::array<bool, AnimalTypeCount> EmptyRoom{};
    int Wanted(AnimalType kind) const { return Free[KindIndex(kind)] - Coming[KindIndex(kind)]; }
    bool Empty(AnimalType kind) const { return EmptyRoom[KindIndex(kind)] && Coming[KindIndex(kind)] == 0; }
};

Demand DemandOf(const Building& building, const CatcherAI::RoomAccepts& accepts,
                const engine::SceneManager& scenes) {
    Demand d;
    for (const auto& ref : building.Rooms) {
        const AnimalRoom* room = ref.Get();
        if (!room || !room->Scaler) continue;
        for (AnimalType kind : room->SettleAnimalTypes)
            if (accepts(*room, kind)) {
                d.Free[KindIndex(kind)] += std::max(0, room->Scaler->Size - room->Count());
                if (room->Count() == 0) d.EmptyRoom[KindIndex(kind)] = true;
            }
    }
    for (const UnitLeader* leader : scenes.FindAll<UnitLeader>())
        if (leader->Settle)
            for (const Animal* a : leader->Animals())
                if (a) ++d.Coming[KindIndex(a->Type)];
    for (const UnitCatcher* catcher : scenes.FindAll<UnitCatcher>())
        for (const WildAnimal* a : catcher->CaughtAnimals())
            if (!a->IsCaught()) ++d.Coming[KindIndex(a->Type)];
    return d;
}
} // namespace

// ---- waiting

void CatcherWaitingState::Enter() {
    // Settling wins over catching even when the line still has space. Each return matters: the
    // catcher has already changed state, so the routine and subscription below would otherwise
    // start for a state that has been left.
    if (_catcher.CanSettle()) {
        _catcher.GoToSettle();
        return;
    }
    if (_catcher.CanCatch()) {
        _catcher.GoToCatch();
        return;
    }
    WalkToSpawnPoint();
    // The monitor's event only announces new animals, so a room that gains space is noticed by
    // polling, up to CheckFrequency seconds later.
    _check = _catcher.StartRoutine(SettleCheck());
    if (WildAnimalsMonitor* monitor = _catcher.Monitor())
        _added = monitor->AnimalAdded.Subscribe([this] {
            if (_catcher.CanCatch())
                _catcher.GoToCatch();
            else
                WalkToSpawnPoint();
        });
}

void CatcherWaitingState::WalkToSpawnPoint() {
    Point* spawn = _catcher.SpawnPoint();
    if (!spawn) return;
    // GoToWait sets no stopping distance, so the one left from a chase is replaced here.
    _catcher.SetStoppingDistance(_catcher.Settings().SettleStoppingDistance);
    _walkingHome = true;
    _catcher.MoveToPoint(*spawn);
}

void CatcherWaitingState::OnMoveComplete(const engine::Vector3&) {
    // Only a walk started by WalkToSpawnPoint ends in the turn, and clearing the flag makes it
    // turn once per walk.
    if (!_walkingHome) return;
    _walkingHome = false;
    if (Point* spawn = _catcher.SpawnPoint()) {
        engine::Transform& t = _catcher.GetTransform();
        engine::Tweens::Kill(t);
        engine::Tweens::Rotate(t, spawn->TargetRotation, _catcher.Settings().RotationTime);
    }
}

engine::Routine CatcherWaitingState::SettleCheck() {
    for (;;) {
        if (_catcher.CanSettle()) {
            _catcher.GoToSettle();
            co_return;
        }
        // A room that had no place when the catcher came home may have sold an animal since.
        if (_catcher.CanCatch()) {
            _catcher.GoToCatch();
            co_return;
        }
        co_await engine::WaitForSeconds{_catcher.Settings().CheckFrequency};
    }
}

// Without this, the routine or the event could pull the catcher out of a later chase or settling
// walk.
void CatcherWaitingState::Exit() {
    _walkingHome = false;
    _catcher.StopRoutine(_check);
    _check = {};
    if (WildAnimalsMonitor* monitor = _catcher.Monitor()) monitor->AnimalAdded.Unsubscribe(_added);
}

// ---- catching

void CatcherCatchingState::ChooseTarget() {
    Forget();
    WildAnimalsMonitor* monitor = _catcher.Monitor();
    UnitLeader* leader = _catcher.Leader();
    WildAnimal* next = monitor ? _catcher.ClosestWanted() : nullptr;
    if (!leader || leader->RemainingSpace() <= 0) {
        _catcher.GoToWait();
        return;
    }
    if (!next) {
        // Its ring may still be busy with the last animal the rooms asked for: it waits for that catch.
        if (!_catcher.CatchesInProgress()) _catcher.GoToWait();
        return;
    }
    _target = *next;
    _caught = next->Caught.Subscribe([this] { ChooseTarget(); });
}

void CatcherCatchingState::Forget() {
    // We stop listening as soon as the animal is no longer our target, so a later catch of it cannot
    // pull the catcher out of whatever it is doing by then.
    if (WildAnimal* old = _target.Get()) old->Caught.Unsubscribe(_caught);
    _target = nullptr;
}

void CatcherCatchingState::Update() {
    UnitLeader* leader = _catcher.Leader();
    if (!leader || leader->RemainingSpace() <= 0) {
        _catcher.GoToWait();
        return;
    }
    if (WildAnimal* target = _target.Get()) {
        // Its room filled up meanwhile (the keeper brought some): another kind may still be wanted.
        if (!_catcher.Wants(target->Type)) {
            ChooseTarget();
            return;
        }
        _catcher.MoveTo(target->GetTransform().Position());
    } else if (!_catcher.CatchesInProgress()) {
        // The animal vanished without being caught (taken back by its spawner), or the ring has finished
        // its last catch: look again.
        _caught = {};
        ChooseTarget();
    }
}

void CatcherCatchingState::Exit() {
    Forget();
}

// ---- settling

void CatcherSettleState::Enter() {
    // Subscribed before the first attempt, since that attempt may already leave the state, and
    // Exit needs the token to unsubscribe.
    _settled = _catcher.CurrentRoomSettled.Subscribe([this] { TryMoveToRoom(); });
    TryMoveToRoom();
}

// Runs on entry and again each time a room's settler reports that it is done. If the first room
// filled up while animals are left over, FindRoom now yields the next accepting room; with an
// empty line it yields none and the catcher goes to wait.
void CatcherSettleState::TryMoveToRoom() {
    StopListeningToPoint();
    AnimalRoom* room = _catcher.FindRoom();
    if (!room || !room->WorkerSettlePoint) {
        _room = nullptr;
        _catcher.GoToWait();
        return;
    }
    _room = *room;
    _point = room->WorkerSettlePoint;
    _catcher.MoveToPoint(*_point);
    // The room's worker place can be moved during the walk, so the walk is then issued again.
    _pointMoved = _point->PositionChanged.Subscribe([this] {
        if (_point) _catcher.MoveToPoint(*_point);
    });
}

void CatcherSettleState::StopListeningToPoint() {
    if (Point* p = _point.Get()) p->PositionChanged.Unsubscribe(_pointMoved);
    _point = nullptr;
}

void CatcherSettleState::OnMoveComplete(const engine::Vector3&) {
    // Standing in the settle zone now: the room's settler takes over and reports back.
    StopListeningToPoint();
}

void CatcherSettleState::Exit() {
    StopListeningToPoint();
    _catcher.CurrentRoomSettled.Unsubscribe(_settled);
}

// ---- the catcher

void CatcherAI::SetReferences(const References& refs) {
    _buildingRoomType = refs.BuildingRoomType;
    _leader.Reset(refs.Leader);
    _settings = refs.Settings;
    _monitor.Reset(refs.Monitor);
    _accepts = refs.Accepts;
    _wingOf = refs.WingOf;
    _openedAnimals = refs.OpenedAnimals;
    // The ring takes only what this catcher goes for, so a line never fills with animals no room wants.
    if (auto* ring = GetComponent<UnitCatcher>())
        ring->SetAccepts([this](const WildAnimal& animal) { return MayCatch(animal); });
}

const CatcherAISettings& CatcherAI::Settings() const {
    return _settings ? *_settings : DefaultSettings();
}

void CatcherAI::Init() {
    WorkerAI::Init();
    _coroutines = ServiceLocator::Get<CoroutineService>();
    MyDebug::Log(fmt::format("{} = _wildAnimalsMonitor({})", Owner().Name(),
                             _monitor ? _monitor->Owner().Name() : std::string("none")),
                 DebugColor::green);
    // A repeated Init keeps the existing states; the waiting state stands for all three, as they
    // are added together.
    if (!HasState<CatcherWaitingState>()) {
        AddState<CatcherWaitingState>(*this);
        AddState<CatcherCatchingState>(*this);
        AddState<CatcherSettleState>(*this);
    }
    Enter<CatcherWaitingState>();
}

void CatcherAI::OnEnable() {
    WorkerAI::OnEnable();
    // The states do not subscribe to movement themselves; whichever is active at arrival gets the
    // call.
    _moveToken = MoveCompleted.Subscribe([this](const engine::Vector3& reached) {
        if (IState* state = ActiveState()) state->OnMoveComplete(reached);
    });
}

void CatcherAI::OnDisable() {
    MoveCompleted.Unsubscribe(_moveToken);
    WorkerAI::OnDisable();
}

void CatcherAI::Update() {
    WorkerAI::Update();
    WatchTheWay();
    WatchTheLine();
}

void CatcherAI::WatchTheLine() {
    // Animals that no room has a place for any more (the keeper filled it first, say) would ride along for
    // good, taking places in the line while other rooms empty: after a while they go back to the wild.
    const double now = GetWorld().GetTime().TimeSinceStart();
    if (now - _lineLookedAt < 1.0) return;
    _lineLookedAt = now;
    const UnitLeader* leader = _leader.Get();
    const game::Building* building = Building();
    bool unplaceable = false;
    if (leader && building && _accepts)
        for (const Animal* a : leader->Animals()) {
            bool placeable = false;
            for (const auto& ref : building->Rooms)
                if (const AnimalRoom* room = ref.Get())
                    placeable = placeable || (!room->IsFull() && _accepts(*room, a->Type));
            unplaceable = unplaceable || !placeable;
        }
    if (!unplaceable) {
        _unplaceableSince = -1;
    } else if (_unplaceableSince < 0) {
        _unplaceableSince = now;
    } else if (now - _unplaceableSince >= LetGoAfterSeconds) {
        _unplaceableSince = -1;
        LetGoUnplaceable();
    }
}

void CatcherAI::WatchTheWay() {
    // A catcher on its way that has not moved for seconds has been pressed off its path (by animals and
    // visitors crowding a gate, say) and would stand there for good: back onto the mesh and off again.
    const std::optional<engine::Vector3>& goal = TargetPosition();
    engine::NavMeshAgent* agent = Agent();
    const engine::Vector3 at = GetTransform().Position();
    const double now = GetWorld().GetTime().TimeSinceStart();
    if (!goal || !agent || engine::Distance(at, *goal) <= agent->StoppingDistance + 0.5f) {
        _stillSince = -1;
        return;
    }
    if (_stillSince < 0 || engine::Distance(at, _stillAt) > 0.3f) {
        _stillAt = at;
        _stillSince = now;
        return;
    }
    if (now - _stillSince < HeldUpSeconds) return;
    const engine::Vector3 to = *goal;
    agent->Warp(NavExtensions::GetNavMeshSampledPosition(at));
    MoveTo(to);
    _stillAt = GetTransform().Position();
    _stillSince = now;
}

bool CatcherAI::CanCatch() const {
    const UnitLeader* leader = _leader.Get();
    return leader && leader->RemainingSpace() > 0 && ClosestWanted() != nullptr;
}

bool CatcherAI::Wants(AnimalType kind) const {
    const game::Building* building = Building();
    if (!building || !_accepts) return false;
    return DemandOf(*building, _accepts, GetWorld().Scenes()).Wanted(kind) > 0;
}

bool CatcherAI::MayCatch(const WildAnimal& animal) const {
    const game::Building* building = Building();
    if (!building || !_accepts) return false;
    return MayCatch(animal, DemandOf(*building, _accepts, GetWorld().Scenes()).Wanted(animal.Type));
}

bool CatcherAI::MayCatch(const WildAnimal& animal, int wanted) const {
    if (wanted <= 0 || animal.IsCaught() || animal.IsCatching() || animal.InCooldown()) return false;
    if (!_openedAnimals) return true;
    if (!_openedAnimals->IsOpened(animal.Type)) return false;
    if (!_openedAnimals->IsShinyAnimal(animal.Type)) return true;
    // Rare animals are this wing's business only when their room stands in it.
    const game::Building* building = Building();
    if (!building || !_accepts || !_wingOf) return false;
    for (const auto& ref : building->Rooms)
        if (const AnimalRoom* room = ref.Get())
            if (_accepts(*room, animal.Type) && _wingOf(*room) == _buildingRoomType) return true;
    return false;
}

WildAnimal* CatcherAI::ClosestWanted() const {
    // Only animals some room has a place for: a line full of kinds whose rooms are full would stand at the
    // spawn point while the other rooms of the wing stay empty. A kind whose room stands empty comes first.
    const WildAnimalsMonitor* monitor = _monitor.Get();
    const game::Building* building = Building();
    if (!monitor || !building || !_accepts) return nullptr;
    const Demand demand = DemandOf(*building, _accepts, GetWorld().Scenes());
    const engine::Vector3 at = GetTransform().Position();
    WildAnimal* best = nullptr;
    bool bestEmpty = false;
    float bestDistance = std::numeric_limits<float>::max();
    for (WildAnimal* a : monitor->Animals()) {
        if (!a || !MayCatch(*a, demand.Wanted(a->Type))) continue;
        const bool empty = demand.Empty(a->Type);
        const float d = engine::Distance(a->GetTransform().Position(), at);
        if ((empty && !bestEmpty) || (empty == bestEmpty && d < bestDistance)) {
            best = a;
            bestEmpty = empty;
            bestDistance = d;
        }
    }
    return best;
}

bool CatcherAI::CatchesInProgress() const {
    const auto* ring = GetComponent<UnitCatcher>();
    if (!ring) return false;
    for (const WildAnimal* a : ring->CaughtAnimals())
        if (!a->IsCaught()) return true;
    return false;
}

int CatcherAI::LetGoUnplaceable() {
    UnitLeader* leader = _leader.Get();
    const game::Building* building = Building();
    if (!leader || !building || !_accepts) return 0;
    int let = 0;
    for (Animal* a : leader->Animals()) {
        bool placeable = false;
        for (const auto& ref : building->Rooms)
            if (const AnimalRoom* room = ref.Get())
                placeable = placeable || (!room->IsFull() && _accepts(*room, a->Type));
        auto* wild = a->Owner().GetComponent<WildAnimal>();
        if (placeable || !wild) continue;
        wild->OnRelease(); // frees its follow place and goes back to its area
        leader->Remove(*a);
        ++let;
    }
    return let;
}

AnimalRoom* CatcherAI::FindRoom() const {
    const UnitLeader* leader = _leader.Get();
    const game::Building* building = Building();
    if (!leader || !building || leader->Count() == 0) return nullptr;
    const std::vector<Animal*> animals = leader->Animals();
    // Building order decides, not distance or the order of the line. With the first room full, the
    // second accepting none of the led kinds and the third accepting one, the third is returned.
    // Without an _accepts function no room qualifies.
    for (const auto& ref : building->Rooms) {
        AnimalRoom* room = ref.Get();
        if (!room || room->IsFull()) continue;
        for (const Animal* a : animals)
            if (a && (_accepts ? _accepts(*room, a->Type) : false)) return room;
    }
    return nullptr;
}

void CatcherAI::GoToSettle() {
    // Set before Enter, because entering the state already issues the walk.
    SetStoppingDistance(Settings().SettleStoppingDistance);
    Enter<CatcherSettleState>();
}

void CatcherAI::GoToCatch() {
    SetStoppingDistance(Settings().CatchStoppingDistance);
    Enter<CatcherCatchingState>();
}

void CatcherAI::GoToWait() {
    Enter<CatcherWaitingState>();
}

} // namespace game
