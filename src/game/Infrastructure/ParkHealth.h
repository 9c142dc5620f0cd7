#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Types/BuildingRoomType.h"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

class Animal;
class AnimalRoom;
class Building;
class Cashier;
class SettledAnimal;
class UnitAI;

/// Watches the park's own life, so a stalled park shows: each worker's state, the jobs it did and the time
/// since its last one; each room's animals and how long it has been empty; how many animals each spawner
/// placed; and every unit that has stayed in one state for over StuckSeconds while it had work to do.
class ParkHealth : public engine::Component {
public:
    static constexpr double StuckSeconds = 120.0;
    /// How often the park is looked at; the figures are as exact as this.
    static constexpr double LookEvery = 0.5;
    /// A led animal this far from its leader has lost its line.
    static constexpr float LostFromLine = 8.0f;
    /// A wild animal this far outside its area's bounds has strayed.
    static constexpr float OutOfAreaMargin = 1.0f;

    engine::Ref<Building> _building; ///< set by the scene builder
    /// The wing a room stands in (set by the scene builder; without it every room is the main wing's).
    std::function<BuildingRoomType(const AnimalRoom&)> _wingOf;

    /// {"workers": [...], "rooms": {...}, "spawners": {...}, "stuck": [...], "stuckEver": [...]} as
    /// --state-out writes it: "stuck" holds the units stuck now, "stuckEver" the longest stretch each kind of
    /// unit spent stuck in each state during the whole run.
    nlohmann::json Report() const;
    /// The same figures as short lines for the developer overlay.
    std::vector<std::string> Lines() const;

    void Update() override;
    void OnDestroy() override;

private:
    struct UnitTrack {
        engine::Ref<UnitAI> Unit;
        const void* State = nullptr;
        double Since = 0;    ///< game time of the last change of state (or of its line)
        int Line = -1;       ///< a catcher's led animals at the last look
        int JobsDone = 0;    ///< animals settled, or payments taken at the desk
        double LastJob = -1; ///< game time of the last job, -1 for none yet
        double HiredAt = 0;
    };
    struct RoomTrack {
        engine::Ref<AnimalRoom> Room;
        double Bought = 0;            ///< game time it was first seen
        double LastHeld = -1;         ///< game time it last held an animal, -1 for never
        double FirstAnimalAfter = -1; ///< seconds from its purchase to its first animal, -1 for none yet
        double EmptySince = -1;       ///< while empty and its wing has a catcher: since when
        double LongestEmptyWithCatcher = 0;
    };

    /// A wild or settled animal in a state that should pass (being caught, led but lost from its line,
    /// out of its area, promised to a visitor) and since when.
    struct AnimalTrack {
        engine::Ref<Animal> Unit;
        std::string State;
        double Since = 0;
    };

    void Look(double now);
    void LookAtAnimals(double now);
    void NoteStuck(const std::string& kind, const std::string& state, double seconds);
    bool HasWork(const UnitTrack& track) const;
    bool WingHasCatcher(const AnimalRoom& room) const;

    double _lastLook = -1e9;
    double _now = 0;
    std::map<const UnitAI*, UnitTrack> _units;
    std::map<const AnimalRoom*, RoomTrack> _rooms;
    std::map<const Animal*, AnimalTrack> _animals;
    /// The longest stretch stuck seen so far, by kind of unit and state.
    std::map<std::pair<std::string, std::string>, double> _stuckEver;
    engine::Ref<Cashier> _desk;
    engine::EventToken _paid;
};

} // namespace game
