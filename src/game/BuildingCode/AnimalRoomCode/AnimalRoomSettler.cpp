/*
 * Carries animals from a leader's line into a room and from there on to visitors. A body entering
 * the zone leads to the stand-by list, which Update polls, to the waiting queue when someone is
 * already served, or straight to StartServing. SettleRoutine then passes one animal at a time to
 * Settle, which books the animal and its place at take-off, and the end of the flight calls
 * Activate. Each end of serving bumps _serveGeneration and, except on disable, looks for the next
 * leader in the queue. SpawnAnimal reaches the same end state without a leader or a flight.
 */
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomSettler.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/Animals/AnimalData.h"
#include "game/Animals/SettledAnimal.h"
#include "game/Animals/WildAnimal.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomSettlerSettings.h"
#include "game/Extensions/NavExtensions.h"
#include "game/Logic/TriggerListener.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Services/HapticService.h"
#include "game/Services/ParkTally.h"
#include "game/Services/ServiceLocator.h"
#include "game/Services/SfxPlayService.h"
#include "game/Units/HeroCode/Hero.h"
#include "game/Units/UnitLeader.h"

#include <algorithm>

namespace game {

namespace {

// Only the leader's own body counts: the zones a leader carries on child objects (the keeper's money
// pull reaches 3.5 m) would otherwise settle from far off, and into two rooms at once.
UnitLeader* LeaderOf(engine::Collider& body) {
    return body.Owner().GetComponent<UnitLeader>();
}

} // namespace

// Settle tests both services before use, so a room still takes animals in when either is null.
void AnimalRoomSettler::Awake() {
    _sfx = ServiceLocator::Get<SfxPlayService>();
    _haptics = ServiceLocator::Get<HapticService>();
}

void AnimalRoomSettler::OnEnable() {
    if (!_settleZone) return;
    _entered = _settleZone->Entered.Subscribe([this](engine::Collider& c) { OnEntered(c); });
    _canceled = _settleZone->Canceled.Subscribe([this](engine::Collider& c) { OnCanceled(c); });
}

// The handlers capture `this`, so they are taken off the zone here with the tokens kept by
// OnEnable.
void AnimalRoomSettler::OnDisable() {
    if (_settleZone) {
        _settleZone->Entered.Unsubscribe(_entered);
        _settleZone->Canceled.Unsubscribe(_canceled);
    }
    // The routine died with the disable: nobody is being served any more.
    _currentLeader = nullptr;
    _settleRoutine = {};
    // Makes the check in StartServing fail if the disable happens during a routine's first pass,
    // so a dead handle is not stored afterwards.
    ++_serveGeneration;
}

const std::vector<AnimalType>& AnimalRoomSettler::Kinds() const {
    // Gives the reference something lasting to point at when there is no room.
    static const std::vector<AnimalType> none;
    return _animalRoom ? _animalRoom->SettleAnimalTypes : none;
}

// Both halves are needed: a destroyed leader empties _currentLeader while his routine may still be
// waiting out its delay, and a second routine must not start beside it.
bool AnimalRoomSettler::Serving() const {
    return static_cast<bool>(_currentLeader) ||
           (_settleRoutine && Owner().GetWorld().Routines().IsRunning(_settleRoutine));
}

void AnimalRoomSettler::OnEntered(engine::Collider& body) {
    UnitLeader* leader = LeaderOf(body);
    if (!leader || !leader->Settle) return;
    if (!leader->CanGive(Kinds())) {
        StandBy(*leader);
        return;
    }
    Arrive(*leader);
}

void AnimalRoomSettler::Arrive(UnitLeader& leader) {
    if (Serving()) {
        const bool waiting =
            std::any_of(_leadersInZone.begin(), _leadersInZone.end(),
                        [&leader](const engine::Ref<UnitLeader>& l) { return l.Get() == &leader; });
        // A leader is queued once at most, and not while he is the one being served, so entering
        // again does not give him a second turn.
        if (!waiting && _currentLeader.Get() != &leader) _leadersInZone.emplace_back(leader);
        return;
    }
    StartServing(leader);
}

void AnimalRoomSettler::StandBy(UnitLeader& leader) {
    const bool known =
        std::any_of(_standingBy.begin(), _standingBy.end(),
                    [&leader](const engine::Ref<UnitLeader>& l) { return l.Get() == &leader; });
    if (!known) _standingBy.emplace_back(leader);
}

void AnimalRoomSettler::Update() {
    if (_standingBy.empty()) return;
    // A leader who came with nothing for the room, or gave all he had, may have caught more while standing.
    std::vector<engine::Ref<UnitLeader>> ready;
    // Leaders are only collected here and passed to Arrive after the erase. Arrive can run a
    // routine's first pass at once, and that pass may call StandBy, which would add to _standingBy
    // in the middle of the erase.
    std::erase_if(_standingBy, [this, &ready](const engine::Ref<UnitLeader>& l) {
        if (!l) return true;
        if (!l->CanGive(Kinds())) return false;
        ready.push_back(l);
        return true;
    });
    for (const engine::Ref<UnitLeader>& l : ready)
        if (UnitLeader* leader = l.Get()) Arrive(*leader);
}

void AnimalRoomSettler::OnCanceled(engine::Collider& body) {
    UnitLeader* leader = LeaderOf(body);
    if (!leader) return;
    // Dead references are dropped along with the leader who left.
    std::erase_if(_standingBy,
                  [leader](const engine::Ref<UnitLeader>& l) { return !l || l.Get() == leader; });
    if (_currentLeader.Get() == leader) {
        StopServing();
        return;
    }
    std::erase_if(_leadersInZone,
                  [leader](const engine::Ref<UnitLeader>& l) { return !l || l.Get() == leader; });
}

void AnimalRoomSettler::StartServing(UnitLeader& leader) {
    _currentLeader = leader;
    const std::uint64_t generation = ++_serveGeneration;
    // The first pass runs at once and may already have finished serving (and started the next leader).
    engine::RoutineHandle handle = StartRoutine(SettleRoutine(engine::Ref<UnitLeader>(leader), generation));
    // If that first pass ended serving, the generation has moved on, and storing this handle would
    // overwrite the handle of the next leader or bring back a finished one.
    if (_serveGeneration == generation) _settleRoutine = handle;
}

// Leader and handle are cleared before the queue is searched, because TryStartSettlingFromZone
// returns at once while Serving() is true.
void AnimalRoomSettler::StopServing() {
    _currentLeader = nullptr;
    if (_settleRoutine) StopRoutine(_settleRoutine);
    _settleRoutine = {};
    ++_serveGeneration;
    TryStartSettlingFromZone();
}

void AnimalRoomSettler::TryStartSettlingFromZone() {
    if (Serving() || !IsActiveAndEnabled()) return;
    // With dead references gone, the loop below can use each pointer without a null test.
    std::erase_if(_leadersInZone, [](const engine::Ref<UnitLeader>& l) { return !l; });
    for (std::size_t i = 0; i < _leadersInZone.size(); ++i) {
        UnitLeader* leader = _leadersInZone[i].Get();
        // A leader who has nothing for the room at the moment is passed over but keeps his place
        // in the queue.
        if (!leader->CanGive(Kinds())) continue;
        // Erased before serving starts, since the first pass may come back into this method and
        // change the list. For the same reason the loop ends right after StartServing.
        _leadersInZone.erase(_leadersInZone.begin() + static_cast<std::ptrdiff_t>(i));
        StartServing(*leader);
        return;
    }
}

// Each pass looks the leader up again, as he may have been destroyed during the delay. A full room
// does not end serving: the leader stays current, his listener is told on every pass, and settling
// resumes on the first pass that finds space.
engine::Routine AnimalRoomSettler::SettleRoutine(engine::Ref<UnitLeader> leader, std::uint64_t generation) {
    const float delay = _settings ? _settings->SettleDelay : 0.5f;
    for (;;) {
        UnitLeader* l = leader.Get();
        IRoomSettleListener* listener = l ? l->Owner().GetComponent<IRoomSettleListener>() : nullptr;
        if (!l || !l->CanGive(Kinds()) || _currentLeader.Get() != l) {
            // A listener is only found through a living leader, so `l` is not null here.
            if (listener && !l->CanGive(Kinds())) listener->OnSettleCurrentRoom();
            // Only the routine that still owns the serving may reset the shared state. The first
            // leader runs as generation 1, the end of his serving makes it 2 and the next start 3,
            // so a leftover routine holding 1 changes nothing.
            if (_serveGeneration == generation) {
                // Gave all he had for the room, and still stands in the zone.
                if (l && _currentLeader.Get() == l) StandBy(*l);
                _currentLeader = nullptr;
                // The handle is cleared while this routine is still running its last lines;
                // otherwise Serving() could stay true and block the next leader.
                _settleRoutine = {};
                ++_serveGeneration;
                TryStartSettlingFromZone();
            }
            co_return;
        }
        AnimalRoom* room = _animalRoom.Get();
        // Settle relies on these tests: it uses the room and the closest point without checking
        // them for null.
        if (room && !room->IsFull() && room->SettlePoints && room->SettlePoints->HasAvailable()) {
            if (Animal* animal = l->Give(Kinds())) {
                l->Remove(*animal);
                Settle(*animal, *l);
            }
        } else if (listener) {
            listener->OnSettleCurrentRoom();
        }
        co_await engine::WaitForSeconds{delay};
    }
}

// The animal has already left the leader's line here. It joins the room and takes its place before
// the flight, so the next pass works with up-to-date numbers while this one is still in the air.
void AnimalRoomSettler::Settle(Animal& animal, UnitLeader& leader) {
    AnimalRoom& room = *_animalRoom;
    const bool byKeeper = leader.Owner().GetComponent<Hero>() != nullptr;
    if (byKeeper) {
        if (_haptics) _haptics->PlayGiveHaptic();
        if (_sfx && _sfx->SfxData) _sfx->Play(_sfx->SfxData->Give);
    }
    SettledAnimal* settled = animal.Owner().GetComponent<SettledAnimal>();
    if (!settled) {
        // Every animal template carries its settled part; one without it cannot live in a room.
        animal.Owner().Destroy();
        return;
    }
    room.AddAnimal(*settled);
    ParkTally::Settled(Owner().GetWorld(), byKeeper);
    AnimalSettled.Raise(room);
    if (auto* wild = animal.Owner().GetComponent<WildAnimal>()) {
        wild->OnSettle(&room);
        wild->SetEnabled(false);
        Owner().GetWorld().Destroy(*wild);
    }
    // Measured from the leader, not from the animal, which may be further back in the line.
    Point* point = room.SettlePoints->GetClosestPoint(leader.GetTransform().Position());
    point->Take();
    engine::Transform& t = animal.GetTransform();
    t.SetParent(nullptr, true);
    // A tween left over from following the leader would pull against the flight started below.
    engine::Tweens::Kill(t);
    // An animal that cannot move gets its final facing from the point; one that can move has its
    // landing spot put on the navigation mesh instead.
    if (!settled->CanMove()) t.SetLocalEulerAngles(point->TargetRotation);
    engine::Vector3 destination = point->Position();
    if (settled->CanMove()) destination = NavExtensions::GetNavMeshSampledPosition(destination);
    // Settler, animal and point are held as references because each may be destroyed during the
    // flight; Activate checks the animal and the room again.
    auto land = [self = engine::Ref<AnimalRoomSettler>(this), a = engine::Ref<SettledAnimal>(settled),
                 p = engine::Ref<Point>(point)] {
        if (AnimalRoomSettler* settler = self.Get()) settler->Activate(a, p);
    };
    // Missing settings mean a jump with default values, so the other branch can use _settings
    // without a test.
    if (!_settings || _settings->MoveAnimalByJump) {
        const JumpSettings s = _settings ? _settings->AnimalJumpSettings : JumpSettings{};
        engine::Tweens::Jump(t, destination, s.Height, s.JumpsNumber, s.Duration)
            .SetEase(s.Ease)
            .OnComplete(land);
    } else {
        const MoveSettings& s = _settings->AnimalMoveSettings;
        engine::Tweens::Move(t, destination, s.Duration).SetEase(s.Ease).OnComplete(land);
    }
}

// Runs on landing. If the animal or the room is gone by then, nothing is enabled and no event is
// raised.
void AnimalRoomSettler::Activate(const engine::Ref<SettledAnimal>& animal, const engine::Ref<Point>& point) {
    SettledAnimal* s = animal.Get();
    AnimalRoom* room = _animalRoom.Get();
    if (!s || !room) return;
    s->SetEnabled(true);
    s->SetPoint(point.Get());
    const engine::Bounds zone = room->RoomZoneCollider ? room->RoomZoneCollider->Bounds()
                                                       : engine::Bounds(GetTransform().Position(), {4, 2, 4});
    s->Settle(zone, *room, room->WorkerSettlePoint ? &room->WorkerSettlePoint->GetTransform() : nullptr);
    s->Owner().SetName("Settled-" + s->Owner().Name());
    AnimalActivated.Raise(*s);
}

// Skips the tally and AnimalSettled, since a re-created animal is not a new arrival; only
// AnimalActivated is raised.
bool AnimalRoomSettler::SpawnAnimal(AnimalType type) {
    AnimalRoom* room = _animalRoom.Get();
    const engine::Template* templ = _settings && _settings->BringingAnimalsData
                                        ? _settings->BringingAnimalsData->GetAnimalTemplate(type)
                                        : nullptr;
    if (!room || !templ || !room->SettlePoints) return false;
    Point* point = room->SettlePoints->GetPoint();
    if (!point) return false;
    // Taken before the object exists, so the failure path below has to release it again.
    point->Take();
    engine::World& world = Owner().GetWorld();
    engine::SceneObject& object = world.Instantiate(*templ, point->Position());
    SettledAnimal* settled = object.GetComponent<SettledAnimal>();
    if (auto* wild = object.GetComponent<WildAnimal>()) {
        wild->SetEnabled(false);
        world.Destroy(*wild);
    }
    if (!settled) {
        object.Destroy();
        point->Release();
        return false;
    }
    if (settled->CanMove())
        object.GetTransform().SetPosition(NavExtensions::GetNavMeshSampledPosition(point->Position()));
    object.GetTransform().SetLocalEulerAngles(point->TargetRotation);
    // _settings needs no test here: without it there would be no template and the method would
    // have returned.
    if (_settings->ColoredAnimalsData && _settings->ColoredAnimalsData->HasDifferentColors(settled->Type))
        settled->SetMaterial(_settings->ColoredAnimalsData->GetRandomColorMaterial(settled->Type));
    room->AddAnimal(*settled);
    const engine::Vector3 extents =
        room->RoomZoneCollider ? room->RoomZoneCollider->Bounds().Extents : engine::Vector3(2, 1, 2);
    // Extents are half sizes and are doubled to a full size: the fallback (2, 1, 2) gives a 4 by 2
    // by 4 box, the same size as the fallback in Activate.
    _bounds = engine::Bounds(GetTransform().Position(), extents * 2.0f);
    settled->SetEnabled(true);
    settled->SetPoint(point);
    settled->Settle(_bounds, *room,
                    room->WorkerSettlePoint ? &room->WorkerSettlePoint->GetTransform() : nullptr);
    object.SetName("Settled-" + object.Name());
    AnimalActivated.Raise(*settled);
    return true;
}

bool AnimalRoomSettler::CanGiveAnimal() const {
    if (!_animalRoom) return false;
    for (const auto& a : _animalRoom->SettledAnimals)
        if (a && a->Available() && a->IsActiveAndEnabled() && !a->HasOwner()) return true;
    return false;
}

// Uses the same filter as CanGiveAnimal. The chosen animal stays in the room's list, marked as
// owned, until TakeAnimal hands it over.
SettledAnimal* AnimalRoomSettler::GiveAnimal() {
    if (!_animalRoom) return nullptr;
    std::vector<SettledAnimal*> free;
    for (const auto& a : _animalRoom->SettledAnimals)
        if (a && a->Available() && a->IsActiveAndEnabled() && !a->HasOwner()) free.push_back(a.Get());
    if (free.empty()) return nullptr;
    SettledAnimal* chosen =
        free[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
    chosen->StopMovement();
    chosen->SetOwner();
    return chosen;
}

void AnimalRoomSettler::TakeAnimal(SettledAnimal& animal) {
    animal.OnPickUp();
    if (_animalRoom) _animalRoom->HandOverAnimal(animal);
}

} // namespace game
