/*
 * Samples the park's units, animals and rooms at intervals of game time and turns the samples into
 * a JSON report and short text lines. Update keeps the clock and calls Look, which compares what
 * it finds with the tracks of the look before; Report and Lines then read those tracks beside the
 * live objects. Tracks are keyed by address, but the Ref inside each one tells whether its object
 * still exists, so code checks the Ref and does not follow the key. Units count as stuck when they
 * have stayed unchanged too long and HasWork agrees; animals need no such check, since they are
 * tracked just while in a state that should pass.
 */
#include "game/Infrastructure/ParkHealth.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Animals/AnimalsSpawner.h"
#include "game/Animals/ButterfliesSpawner.h"
#include "game/Animals/SettledAnimal.h"
#include "game/Animals/ShinyAnimalSpawner.h"
#include "game/Animals/WildAnimal.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomScaler.h"
#include "game/BuildingCode/Building.h"
#include "game/MoneyCode/Cashier.h"
#include "game/Units/AI/UnitAI.h"
#include "game/Units/AI/Workers/CatcherAI.h"
#include "game/Units/AI/Workers/WorkerAI.h"
#include "game/Units/UnitLeader.h"

#include <algorithm>
#include <cmath>
#include <cxxabi.h>
#include <fmt/format.h>
#include <memory>
#include <typeinfo>

namespace game {

namespace {

using nlohmann::json;

// "game::CatcherWaitingState" -> "CatcherWaitingState".
std::string StateName(const IState* state) {
    if (!state) return "none";
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free. If demangling
    // fails, the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(*state).name(), nullptr, nullptr, &status), std::free);
    std::string out = status == 0 && name ? name.get() : typeid(*state).name();
    if (const auto colon = out.rfind("::"); colon != std::string::npos) out = out.substr(colon + 2);
    return out;
}

std::string KindOf(const UnitAI& unit) {
    // Workers are named by their Type value, so the name does not depend on their class.
    if (const auto* worker = dynamic_cast<const WorkerAI*>(&unit)) return std::string(ToString(worker->Type));
    // A visitor: its class says what it is (CustomerAI, WatcherAI, ...).
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(unit).name(), nullptr, nullptr, &status), std::free);
    std::string out = status == 0 && name ? name.get() : typeid(unit).name();
    if (const auto colon = out.rfind("::"); colon != std::string::npos) out = out.substr(colon + 2);
    return out;
}

double Round1(double v) {
    // Tenths are enough for the report: 12.34 becomes 123.4, rounds to 123 and gives 12.3.
    return std::round(v * 10.0) / 10.0;
}

} // namespace

void ParkHealth::OnDestroy() {
    // The payment handler captures this component, so it must not stay on a desk that outlives it.
    // A desk that is already gone needs nothing.
    if (Cashier* desk = _desk.Get()) desk->Paid.Unsubscribe(_paid);
}

void ParkHealth::Update() {
    // The clock moves on every update, even when no look is due, because the payment handler and
    // Report read it between looks.
    _now = GetWorld().GetTime().TimeSinceStart();
    // The far negative start value of _lastLook makes the first update look at once.
    if (_now - _lastLook < LookEvery) return;
    _lastLook = _now;
    Look(_now);
}

// Reads the unit tracks, so Look refreshes those before it comes to the rooms.
bool ParkHealth::WingHasCatcher(const AnimalRoom& room) const {
    const BuildingRoomType type = _wingOf ? _wingOf(room) : BuildingRoomType::MainRoom;
    for (const auto& [unit, track] : _units)
        if (const auto* catcher = dynamic_cast<const CatcherAI*>(track.Unit.Get()))
            if (catcher->WingType() == type) return true;
    return false;
}

// Tells a unit that is stalled from one that is idle for a good reason: a catcher with nothing to
// catch or settle may wait for as long as it likes without being reported.
bool ParkHealth::HasWork(const UnitTrack& track) const {
    const UnitAI* unit = track.Unit.Get();
    if (!unit) return false;
    // A catcher in its settling state with animals still in line has work even when CanCatch and
    // CanSettle both say no; otherwise one blocked halfway through settling would go unnoticed.
    if (const auto* catcher = dynamic_cast<const CatcherAI*>(unit))
        return catcher->CanCatch() || catcher->CanSettle() ||
               (dynamic_cast<const CatcherSettleState*>(catcher->ActiveState()) && catcher->Leader() &&
                catcher->Leader()->Count() > 0);
    if (dynamic_cast<const WorkerAI*>(unit)) {
        // The cashier's work is the desk: it has work while it is not standing at it.
        const Building* building = _building.Get();
        // Without a building or a desk there is nowhere to go, so the worker counts as having no
        // work.
        return building && building->Cashier && !building->Cashier->IsWorkerInZone();
    }
    return true; // a visitor always has somewhere to be
}

// Takes one sample. Units come before rooms because the rooms ask which wings have a catcher, and
// tracks of vanished objects are erased before new ones are added.
void ParkHealth::Look(double now) {
    engine::SceneManager& scenes = GetWorld().Scenes();
    Building* building = _building.Get();
    if (building && building->Cashier && _desk.Get() != building->Cashier.Get()) {
        // The old desk is released before _paid is overwritten, since the token is what ends that
        // subscription.
        if (Cashier* old = _desk.Get()) old->Paid.Unsubscribe(_paid);
        _desk = building->Cashier;
        // Runs at the moment of payment, between looks, hence _now and not the look's own time.
        // Each payment adds one job to the tracked cashiers while a worker stands in the zone; the
        // event's number is not used.
        _paid = _desk->Paid.Subscribe([this](int) {
            for (auto& [unit, track] : _units)
                if (const auto* worker = dynamic_cast<const WorkerAI*>(track.Unit.Get());
                    worker && worker->Type == WorkerType::Cashier && _desk && _desk->IsWorkerInZone()) {
                    ++track.JobsDone;
                    track.LastJob = _now;
                }
        });
    }

    // A new unit may be created at the address of a destroyed one. Erasing dead tracks first keeps
    // it from inheriting the old jobs and times.
    std::erase_if(_units, [](const auto& entry) { return !entry.second.Unit; });
    for (UnitAI* unit : scenes.FindAll<UnitAI>()) {
        auto [it, added] = _units.try_emplace(unit);
        UnitTrack& t = it->second;
        const IState* state = unit->ActiveState();
        const auto* catcher = dynamic_cast<const CatcherAI*>(unit);
        // -1 stands for units that lead no line, so their line never appears to change.
        const int line = catcher && catcher->Leader() ? catcher->Leader()->Count() : -1;
        // The first sight just records a baseline: animals already in line are not counted as
        // jobs, and waiting time starts here.
        if (added) {
            t.Unit = *unit;
            t.State = state;
            t.Since = now;
            t.Line = line;
            t.HiredAt = now;
            continue;
        }
        // A line that shrinks during settling means animals delivered: from 5 to 3 adds 2 jobs. A
        // line that shrinks in another state adds none. This must run before t.Line is overwritten
        // below.
        if (catcher && line < t.Line && dynamic_cast<const CatcherSettleState*>(catcher->ActiveState())) {
            t.JobsDone += t.Line - line;
            t.LastJob = now;
        }
        // A change in the line restarts the clock too, so a catcher that stays in one state but
        // keeps gaining or settling animals is not taken for stuck.
        if (state != t.State || line != t.Line) {
            t.State = state;
            t.Since = now;
            t.Line = line;
        }
    }

    // Workers and visitors: how long each has been stuck with work, for the whole run's record.
    for (const auto& [key, t] : _units)
        if (const UnitAI* unit = t.Unit.Get(); unit && now - t.Since > StuckSeconds && HasWork(t))
            NoteStuck(KindOf(*unit), StateName(unit->ActiveState()), now - t.Since);
    LookAtAnimals(now);

    std::erase_if(_rooms, [](const auto& entry) { return !entry.second.Room; });
    if (building)
        for (const auto& ref : building->Rooms) {
            AnimalRoom* room = ref.Get();
            if (!room) continue;
            auto [it, added] = _rooms.try_emplace(room);
            RoomTrack& r = it->second;
            if (added) {
                r.Room = *room;
                r.Bought = now;
            }
            if (room->Count() > 0) {
                r.LastHeld = now;
                // Set once, at the first look that finds an animal; a room already occupied when
                // first seen gets 0.
                if (r.FirstAnimalAfter < 0) r.FirstAnimalAfter = now - r.Bought;
                r.EmptySince = -1;
            } else if (WingHasCatcher(*room)) {
                // The stretch begins at the first empty look with a catcher in the wing: empty
                // since 100 and looked at again at 130 gives 30. The longest value survives when
                // the stretch ends.
                if (r.EmptySince < 0) r.EmptySince = now;
                r.LongestEmptyWithCatcher = std::max(r.LongestEmptyWithCatcher, now - r.EmptySince);
            } else {
                // Losing the wing's catcher ends the stretch, so time without one is not held
                // against the room.
                r.EmptySince = -1;
            }
        }
}

// Called at each look while a stretch lasts, with a growing time, so the maximum ends up as the
// longest stretch. A new pair starts at 0.
void ParkHealth::NoteStuck(const std::string& kind, const std::string& state, double seconds) {
    double& worst = _stuckEver[{kind, state}];
    worst = std::max(worst, seconds);
}

void ParkHealth::LookAtAnimals(double now) {
    // The state an animal should leave soon, or "" for one that is fine where it is.
    auto stateOf = [](const Animal& a) -> std::string {
        if (const auto* settled = dynamic_cast<const SettledAnimal*>(&a))
            return settled->HasOwner() ? "promised" : "";
        const auto* wild = dynamic_cast<const WildAnimal*>(&a);
        if (!wild) return "";
        // Asked before IsCaught, so an animal in the middle of a catch is reported as such
        // whatever its leader or position.
        if (wild->IsCatching()) return "being caught";
        if (const engine::Transform* leader = wild->Leader(); leader && wild->IsCaught())
            return engine::Distance(leader->Position(), wild->GetTransform().Position()) > LostFromLine
                       ? "lost from its line"
                       : "";
        // A caught animal without a leader is left out of the area test below, which is meant for
        // free ones.
        if (wild->IsCaught()) return "";
        // Only x and z count, so height does not matter. With a margin of 1 and a lower x bound of
        // 10, an animal at 9.5 is still inside and one at 8.9 is out.
        const engine::Bounds& zone = wild->MoveZone();
        const engine::Vector3 p = wild->GetTransform().Position();
        const float m = OutOfAreaMargin;
        const bool inside = p.x >= zone.Min().x - m && p.x <= zone.Max().x + m && p.z >= zone.Min().z - m &&
                            p.z <= zone.Max().z + m;
        return inside ? "" : "out of its area";
    };
    // Only the animals seen now keep their tracks: one switched off with its area starts afresh.
    std::map<const Animal*, AnimalTrack> seen;
    engine::SceneManager& scenes = GetWorld().Scenes();
    auto look = [&](Animal& a) {
        const std::string state = stateOf(a);
        if (state.empty()) return;
        auto it = _animals.find(&a);
        // The start time carries over only while the state stays the same. Going from "being
        // caught" to "lost from its line" starts again at now, as does a look at which the animal
        // was fine.
        const double since = it != _animals.end() && it->second.State == state ? it->second.Since : now;
        seen[&a] = AnimalTrack{engine::Ref<Animal>(a), state, since};
        if (now - since > StuckSeconds) NoteStuck(std::string(ToString(a.Type)), state, now - since);
    };
    for (WildAnimal* a : scenes.FindAll<WildAnimal>())
        look(*a);
    for (SettledAnimal* a : scenes.FindAll<SettledAnimal>())
        look(*a);
    // Replacing the whole map also drops destroyed animals, so no separate erasing is needed.
    _animals = std::move(seen);
}

// Changes nothing and may be called between looks: times run up to the last update, while states,
// positions and counts are read from the live objects.
nlohmann::json ParkHealth::Report() const {
    nlohmann::json out = nlohmann::json::object();
    nlohmann::json workers = nlohmann::json::array(), stuck = nlohmann::json::array();
    for (const auto& [key, t] : _units) {
        const UnitAI* unit = t.Unit.Get();
        if (!unit) continue;
        const std::string kind = KindOf(*unit);
        std::string state = StateName(unit->ActiveState());
        if (!unit->ActiveState() && dynamic_cast<const WorkerAI*>(unit)) {
            // The cashier has no states: it is at its desk or on its way there.
            const Building* building = _building.Get();
            state =
                building && building->Cashier && building->Cashier->IsWorkerInZone() ? "AtDesk" : "ToDesk";
        }
        // A worker without a job yet is timed from when it was first seen.
        if (dynamic_cast<const WorkerAI*>(unit))
            workers.push_back(
                {{"kind", kind},
                 {"state", state},
                 {"jobsDone", t.JobsDone},
                 {"secondsSinceLastJob", Round1(_now - (t.LastJob >= 0 ? t.LastJob : t.HiredAt))}});
        if (_now - t.Since > StuckSeconds && HasWork(t)) {
            const engine::Vector3 at = unit->GetTransform().Position();
            json entry = {{"kind", kind},
                          {"state", state},
                          {"seconds", Round1(_now - t.Since)},
                          {"at", {Round1(at.x), Round1(at.z)}}};
            // For a catcher stuck while settling, the room it is heading for is added when it has
            // one.
            if (const auto* settle = dynamic_cast<const CatcherSettleState*>(unit->ActiveState()))
                if (const AnimalRoom* room = settle->TargetRoom())
                    entry["room"] = std::string(ToString(room->RoomType));
            stuck.push_back(std::move(entry));
        }
    }
    // Animals: promised to a visitor who never takes it, a catch that never ends, a follower that lost its
    // line, a wild animal that cannot find its way back into its area.
    for (const auto& [key, a] : _animals)
        if (const Animal* animal = a.Unit.Get(); animal && _now - a.Since > StuckSeconds) {
            const engine::Vector3 at = animal->GetTransform().Position();
            stuck.push_back({{"kind", std::string(ToString(animal->Type))},
                             {"state", a.State},
                             {"seconds", Round1(_now - a.Since)},
                             {"at", {Round1(at.x), Round1(at.z)}}});
        }
    nlohmann::json stuckEver = nlohmann::json::array();
    for (const auto& [what, seconds] : _stuckEver)
        stuckEver.push_back({{"kind", what.first}, {"state", what.second}, {"seconds", Round1(seconds)}});
    nlohmann::json rooms = nlohmann::json::object();
    for (const auto& [key, r] : _rooms) {
        const AnimalRoom* room = r.Room.Get();
        if (!room) continue;
        // "secondsEmpty" runs from the last look that found an animal, or from first sight if none
        // ever did. "firstAnimalAfter" is null until a first animal has come.
        rooms[std::string(ToString(room->RoomType))] = {
            {"animals", room->Count()},
            {"capacity", room->Scaler ? room->Scaler->Size : 0},
            {"secondsEmpty",
             room->Count() > 0 ? 0.0 : Round1(_now - (r.LastHeld >= 0 ? r.LastHeld : r.Bought))},
            {"firstAnimalAfter",
             r.FirstAnimalAfter >= 0 ? nlohmann::json(Round1(r.FirstAnimalAfter)) : nlohmann::json()},
            {"longestEmptyWithCatcher", Round1(r.LongestEmptyWithCatcher)}};
    }
    nlohmann::json spawners = nlohmann::json::object();
    for (const AnimalsSpawner* s : GetWorld().Scenes().FindAll<AnimalsSpawner>(true))
        spawners[s->Owner().Name()] = s->Placed();
    for (const ShinyAnimalSpawner* s : GetWorld().Scenes().FindAll<ShinyAnimalSpawner>(true)) {
        const engine::Transform* area = s->GetTransform().Parent();
        // The parent's name goes in front, so a spawner "A" under "North" becomes "North.A" and
        // does not clash with an "A" under another parent.
        spawners[(area ? area->Owner().Name() + "." : std::string()) + s->Owner().Name()] = s->Placed();
    }
    for (const ButterfliesSpawner* s : GetWorld().Scenes().FindAll<ButterfliesSpawner>(true))
        spawners["Butterflies"] = s->Placed();
    // The tracks are kept by address, which differs from run to run: the lists go out in an order of
    // their own, so the same park reports the same text.
    auto byText = [](const nlohmann::json& a, const nlohmann::json& b) { return a.dump() < b.dump(); };
    // Just these two lists need sorting: "stuckEver" comes from a map ordered by its text keys,
    // and JSON objects keep their keys sorted.
    std::sort(workers.begin(), workers.end(), byText);
    std::sort(stuck.begin(), stuck.end(), byText);
    out["workers"] = std::move(workers);
    out["rooms"] = std::move(rooms);
    out["spawners"] = std::move(spawners);
    out["stuck"] = std::move(stuck);
    out["stuckEver"] = std::move(stuckEver);
    return out;
}

// Built from Report, so the overlay and the JSON cannot disagree.
std::vector<std::string> ParkHealth::Lines() const {
    const nlohmann::json r = Report();
    std::vector<std::string> out;
    for (const auto& w : r["workers"])
        out.push_back(fmt::format("{}: {}, {} jobs, last {:.0f} s ago", w["kind"].get<std::string>(),
                                  w["state"].get<std::string>(), w["jobsDone"].get<int>(),
                                  w["secondsSinceLastJob"].get<double>()));
    // A room with no animals also shows for how long, as in "X: 0/5, empty 42 s"; an occupied one
    // stops at "X: 3/5".
    for (const auto& [name, room] : r["rooms"].items())
        out.push_back(fmt::format("{}: {}/{}{}", name, room["animals"].get<int>(),
                                  room["capacity"].get<int>(),
                                  room["animals"].get<int>() > 0
                                      ? std::string()
                                      : fmt::format(", empty {:.0f} s", room["secondsEmpty"].get<double>())));
    std::string placed = "placed:";
    for (const auto& [name, n] : r["spawners"].items())
        placed += fmt::format(" {} {}", name, n.get<int>());
    // Added even when there are no spawners, leaving the bare label.
    out.push_back(placed);
    for (const auto& s : r["stuck"])
        out.push_back(fmt::format("STUCK {} in {} for {:.0f} s", s["kind"].get<std::string>(),
                                  s["state"].get<std::string>(), s["seconds"].get<double>()));
    // These records stay after the unit moves on, so a stall that has ended still shows.
    for (const auto& s : r["stuckEver"])
        out.push_back(fmt::format("was stuck: {} in {}, {:.0f} s at most", s["kind"].get<std::string>(),
                                  s["state"].get<std::string>(), s["seconds"].get<double>()));
    return out;
}

} // namespace game
