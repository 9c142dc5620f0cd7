/*
 * Reads the animals' JSON files into one AnimalContent, keeps it as a system of the world and
 * feeds the opened-animals data of the settings from it. Load calls Read, which takes the shared
 * file first, then one file per park, and finally combines the two by giving each wild area its
 * own spawner settings. The small readers at the top check single values and stop at the first bad
 * one through ContentFile::Fail, whose return they do not expect. ProvideState publishes live
 * counts of animals, and the destructor withdraws them.
 */
#include "content/AnimalContent.h"

#include "game/Animals/Butterfly.h"

#include "content/ContentFile.h"
#include "engine/core/Scene.h"
#include "engine/platform/StateOut.h"
#include "game/Animals/WildAnimal.h"
#include "game/Infrastructure/Settings.h"
#include "game/Units/UnitCatcher.h"

#include <fmt/format.h>
#include <set>

namespace content {

namespace {

using nlohmann::json;

// Turns a JSON string into an animal type. The string test comes first because get<std::string>
// would throw its own error on another JSON type, without the field's path.
game::AnimalType Kind(const ContentFile& file, const json& v, const std::string& path) {
    if (!v.is_string()) file.Fail(path, "must be the name of an animal kind");
    const auto type = game::ParseEnum<game::AnimalType>(v.get<std::string>());
    if (!type) file.Fail(path, fmt::format("unknown animal kind \"{}\"", v.get<std::string>()));
    return *type;
}

// Order and repeats in the list are kept as written. Each entry gets its own path, such as
// StartAnimals[2], for the message.
std::vector<game::AnimalType> Kinds(const ContentFile& file, const json& object, const char* field) {
    const json& list = file.List(object, field, field);
    std::vector<game::AnimalType> out;
    for (std::size_t i = 0; i < list.size(); ++i)
        out.push_back(Kind(file, list[i], fmt::format("{}[{}]", field, i)));
    return out;
}

// Both ends must lie between 0 and 3600. Equal ends are allowed and give a fixed value; [5, 3] is
// refused.
game::Range RangeOf(const ContentFile& file, const json& object, const char* field, const std::string& path) {
    const json& v = file.Field(object, field, path);
    if (!v.is_array() || v.size() != 2) file.Fail(path, "must be a list of two numbers [min, max]");
    game::Range r{file.Number(v[0], path, 0, 3600), file.Number(v[1], path, 0, 3600)};
    if (r.Max < r.Min) file.Fail(path, "max must not be below min");
    return r;
}

int Int(const ContentFile& file, const json& object, const char* field, const std::string& path, int min,
        int max) {
    const float f = file.Number(object, field, path, static_cast<float>(min), static_cast<float>(max));
    if (f != static_cast<float>(static_cast<int>(f))) file.Fail(path, "must be a whole number");
    return static_cast<int>(f);
}

// Reads the rules both parks share and the table of animal kinds. The order of the blocks is free
// except where one field is checked against another.
void ReadSharedAnimals(const std::filesystem::path& dir, AnimalContent& c) {
    ContentFile file(dir, "Shared/Animals.json");
    const json& root = file.Root();
    const json& catchJ = file.Object(root, "Catch", "Catch");
    c.Catch.CatchTime = file.Number(catchJ, "CatchTime", "Catch.CatchTime", 0, 60);
    c.Catch.BigAnimalCatchTimeMultiplier =
        file.Number(catchJ, "BigAnimalCatchTimeMultiplier", "Catch.BigAnimalCatchTimeMultiplier", 0, 20);
    c.Catch.AbortDelay = file.Number(catchJ, "AbortDelay", "Catch.AbortDelay", 0, 60);
    const json& leader = file.Object(root, "Leader", "Leader");
    c.Leader.AnimalsAmount = Int(file, leader, "AnimalsAmount", "Leader.AnimalsAmount", 1, 32);
    c.Leader.FollowSpeed = file.Number(leader, "FollowSpeed", "Leader.FollowSpeed", 0.1f, 50);
    c.FollowPlaces = Int(file, leader, "FollowPlaces", "Leader.FollowPlaces", 1, 64);
    // With AnimalsAmount 8 and FollowPlaces 6, two followers would have nowhere to walk, so the
    // file is refused; equal numbers pass.
    if (c.FollowPlaces < c.Leader.AnimalsAmount)
        file.Fail("Leader.FollowPlaces", "must be at least AnimalsAmount (every follower needs a place)");
    c.RingRadius = file.Number(file.Object(root, "Ring", "Ring"), "Radius", "Ring.Radius", 0.5f, 20);
    const json& wild = file.Object(root, "Wild", "Wild");
    c.Wild.CooldownTime = file.Number(wild, "CooldownTime", "Wild.CooldownTime", 0, 600);
    c.Wild.MinMoveDistance = file.Number(wild, "MinMoveDistance", "Wild.MinMoveDistance", 0, 100);
    c.Wild.MaxMoveDistance = file.Number(wild, "MaxMoveDistance", "Wild.MaxMoveDistance", 0, 100);
    c.Wild.ChangePositionDelay = RangeOf(file, wild, "ChangePositionDelay", "Wild.ChangePositionDelay");
    c.Wild.HideCatchClosedUIDelay =
        file.Number(wild, "HideCatchClosedUIDelay", "Wild.HideCatchClosedUIDelay", 0, 60);
    // These are the common spawner settings. The delays reach each area as they are, but
    // StartAnimalsAmount is replaced there by the area's own StartAmount at the end of Read.
    const json& spawner = file.Object(root, "Spawner", "Spawner");
    c.Spawner.StartAnimalsAmount =
        Int(file, spawner, "StartAnimalsAmount", "Spawner.StartAnimalsAmount", 0, 200);
    c.Spawner.StartSpawnDelay = RangeOf(file, spawner, "StartSpawnDelay", "Spawner.StartSpawnDelay");
    c.Spawner.SpawnDelayRange = RangeOf(file, spawner, "SpawnDelayRange", "Spawner.SpawnDelayRange");
    const json& shiny = file.Object(root, "ShinySpawner", "ShinySpawner");
    c.ShinySpawner.CheckDelay = file.Number(shiny, "CheckDelay", "ShinySpawner.CheckDelay", 0.1f, 3600);
    c.ShinySpawner.SpawnChance = Int(file, shiny, "SpawnChance", "ShinySpawner.SpawnChance", 0, 100);
    const json& butterfly = file.Object(root, "Butterfly", "Butterfly");
    c.Butterfly.MinMoveDistance =
        file.Number(butterfly, "MinMoveDistance", "Butterfly.MinMoveDistance", 0, 100);
    c.Butterfly.ChangePositionDelay =
        RangeOf(file, butterfly, "ChangePositionDelay", "Butterfly.ChangePositionDelay");
    c.ButterflySpeed = file.Number(butterfly, "Speed", "Butterfly.Speed", 0.1f, 20);

    // The keys of this object are the animal names themselves. The key is wrapped in a JSON value
    // so that Kind can check it like any other name.
    const json& kinds = file.Object(root, "Kinds", "Kinds");
    for (auto it = kinds.begin(); it != kinds.end(); ++it) {
        const std::string path = "Kinds." + it.key();
        AnimalKind k;
        k.Type = Kind(file, json(it.key()), path);
        if (!it.value().is_object()) file.Fail(path, "must be an object");
        k.Model = file.Text(it.value(), "Model", path + ".Model");
        k.Coat = file.Color(file.Field(it.value(), "Coat", path + ".Coat"), path + ".Coat");
        k.Speed = file.Number(it.value(), "Speed", path + ".Speed", 0.1f, 20);
        k.EscapeSpeed = file.Number(it.value(), "EscapeSpeed", path + ".EscapeSpeed", 0.1f, 30);
        // A value that is not a string becomes an empty optional, so a wrong type and an unknown
        // word end in the same message listing the accepted names.
        const json& lead = file.Field(it.value(), "Lead", path + ".Lead");
        const auto leadType = lead.is_string()
                                  ? game::ParseEnum<game::CustomerMoveType>(lead.get<std::string>())
                                  : std::nullopt;
        if (!leadType) file.Fail(path + ".Lead", "must be \"InHands\", \"Follow\" or \"Ride\"");
        k.Lead = *leadType;
        // Optional fields leave the kind at its defaults when absent, but one that is present with
        // the wrong type is still an error.
        if (const json* big = file.Optional(it.value(), "Big")) {
            if (!big->is_boolean()) file.Fail(path + ".Big", "must be true or false");
            k.Big = big->get<bool>();
        }
        // The colours are stored twice: with the kind itself, and in the shared Colors table under
        // its type. A missing or empty list adds no row to that table, so code that looks a type
        // up there must cope with finding none.
        if (const json* variants = file.Optional(it.value(), "Variants")) {
            if (!variants->is_array()) file.Fail(path + ".Variants", "must be a list of colours");
            game::AnimalTypeColors colors{k.Type, {}};
            for (std::size_t i = 0; i < variants->size(); ++i)
                colors.Materials.push_back(
                    file.Color((*variants)[i], fmt::format("{}.Variants[{}]", path, i)));
            k.Variants = colors.Materials;
            if (!colors.Materials.empty()) c.Colors.Data.push_back(colors);
        }
        // The kind is stored after all its fields have passed, keyed by its type.
        c.Kinds[k.Type] = k;
    }
    // Walks the whole enum, so later lookups by type can count on an entry. A new animal type
    // therefore needs a row under Kinds before the content loads again; the first one missing is
    // named.
    for (int i = 0; i < game::AnimalTypeCount; ++i)
        if (!c.Kinds.count(static_cast<game::AnimalType>(i)))
            file.Fail("Kinds",
                      fmt::format("\"{}\" is missing", game::ToString(static_cast<game::AnimalType>(i))));
}

// Reads one park's animals: the two lists of kinds, the wild areas, and the optional shiny spots
// and butterfly meadow. Areas and ShinyAnimals have to be read before Shiny, which refers to both.
ParkAnimals ReadParkAnimals(const std::filesystem::path& dir, const std::string& park) {
    ContentFile file(dir, park + "/Animals.json");
    const json& root = file.Root();
    ParkAnimals p;
    p.StartAnimals = Kinds(file, root, "StartAnimals");
    p.ShinyAnimals = Kinds(file, root, "ShinyAnimals");
    // Each key is an area's name, and Shiny entries refer to an area by that same key.
    const json& areas = file.Object(root, "Areas", "Areas");
    for (auto it = areas.begin(); it != areas.end(); ++it) {
        const std::string path = "Areas." + it.key();
        if (!it.value().is_object()) file.Fail(path, "must be an object");
        WildAreaAnimals a;
        const json& spawns = file.List(it.value(), "Spawns", path + ".Spawns");
        // An area has to offer something to spawn, so an empty list is refused even when
        // StartAmount is 0.
        if (spawns.empty()) file.Fail(path + ".Spawns", "must hold at least one kind");
        for (std::size_t i = 0; i < spawns.size(); ++i) {
            const std::string sp = fmt::format("{}.Spawns[{}]", path, i);
            if (!spawns[i].is_object()) file.Fail(sp, "must be an object with Type and Count");
            WildAreaAnimals::Spawn s;
            s.Type = Kind(file, file.Field(spawns[i], "Type", sp + ".Type"), sp + ".Type");
            s.Count = Int(file, spawns[i], "Count", sp + ".Count", 1, 50);
            a.Spawns.push_back(s);
        }
        // This is kept beside the spawns for now; Read copies it into the area's spawner settings
        // once the shared file and both parks are in.
        a.StartAmount = Int(file, it.value(), "StartAmount", path + ".StartAmount", 0, 200);
        p.Areas[it.key()] = a;
    }
    // A park may leave this out and then has no shiny spots.
    if (const json* shiny = file.Optional(root, "Shiny")) {
        if (!shiny->is_array()) file.Fail("Shiny", "must be a list");
        for (std::size_t i = 0; i < shiny->size(); ++i) {
            const std::string sp = fmt::format("Shiny[{}]", i);
            if (!(*shiny)[i].is_object()) file.Fail(sp, "must be an object with Type and Area");
            ShinySpot s;
            s.Type = Kind(file, file.Field((*shiny)[i], "Type", sp + ".Type"), sp + ".Type");
            s.Area = file.Text((*shiny)[i], "Area", sp + ".Area");
            // Catches a misspelt area here, while the message can still name the entry, such as
            // Shiny[1].Area.
            if (!p.Areas.count(s.Area))
                file.Fail(sp + ".Area", fmt::format("no area \"{}\" under Areas", s.Area));
            // A spot for a kind outside the park's shiny list would contradict that list, so both
            // places in the file must be kept in step.
            if (std::find(p.ShinyAnimals.begin(), p.ShinyAnimals.end(), s.Type) == p.ShinyAnimals.end())
                file.Fail(sp + ".Type", "must be listed in ShinyAnimals");
            p.Shiny.push_back(s);
        }
    }
    // Without this field p.Butterflies keeps its default. The meadow is filled in a local first
    // and assigned after all four fields have been read.
    if (const json* b = file.Optional(root, "Butterflies")) {
        if (!b->is_object()) file.Fail("Butterflies", "must be an object");
        ButterflyMeadow m;
        m.Center = file.Vec2(file.Field(*b, "Center", "Butterflies.Center"), "Butterflies.Center");
        m.Size = file.Vec2(file.Field(*b, "Size", "Butterflies.Size"), "Butterflies.Size", 1);
        m.MaxAmount = Int(file, *b, "MaxAmount", "Butterflies.MaxAmount", 0, 50);
        m.SpawnDelay = RangeOf(file, *b, "SpawnDelay", "Butterflies.SpawnDelay");
        p.Butterflies = m;
    }
    return p;
}

} // namespace

// The shared file goes first, and the areas are completed last, since they need the shared spawner
// as well as both parks.
std::unique_ptr<AnimalContent> AnimalContent::Read(const std::filesystem::path& contentDir,
                                                   std::string* error) {
    return ReadAll<AnimalContent>(error, [&](AnimalContent& c) {
        ReadSharedAnimals(contentDir, c);
        c.Game = ReadParkAnimals(contentDir, "Game");
        c.GameDinosaurs = ReadParkAnimals(contentDir, "GameDinosaurs");
        // Each area fills itself with its own start amount; the pauses are the shared ones.
        for (ParkAnimals* park : {&c.Game, &c.GameDinosaurs})
            for (auto& [name, area] : park->Areas) {
                // The whole shared spawner is copied before the one amount is overwritten; the
                // other way round the copy would undo it. With a shared amount of 10 and an area's
                // StartAmount of 3, the area starts with 3 and keeps the shared delays.
                area.Spawner = c.Spawner;
                area.Spawner.StartAnimalsAmount = area.StartAmount;
            }
    });
}

// The files are read once per world, but the settings are filled on each successful call, so new
// settings can be given to a world that already has its content. If reading fails, the function
// returns before the settings are touched.
bool AnimalContent::Load(engine::World& world, const std::filesystem::path& contentDir,
                         game::Settings& settings, std::string* error) {
    AnimalContent* c = Of(world);
    if (!c) {
        std::unique_ptr<AnimalContent> read = Read(contentDir, error);
        if (!read) return false;
        c = &world.AddSystem<AnimalContent>(std::move(*read));
    }
    // Both parks are filled, whichever one is being played. Reset comes after the two lists are in
    // place, so it works on the new lists and not on the old ones.
    for (game::GameType type : {game::GameType::Default, game::GameType::Dinosaurs}) {
        game::OpenedAnimalsData& data = settings.Park(type).OpenedAnimals;
        data.StartAnimals = c->Park(type).StartAnimals;
        data.ShinyAnimals = c->Park(type).ShinyAnimals;
        data.Reset();
    }
    return true;
}

// The providers hold a pointer to the world, so they must go when the content does. The three
// names have to match those in ProvideState, and the StateOut must outlive this object.
AnimalContent::~AnimalContent() {
    if (_stateOut) {
        _stateOut->UnregisterProvider("wild");
        _stateOut->UnregisterProvider("catches");
        _stateOut->UnregisterProvider("butterflies");
    }
}

// Registers three live counts and remembers the StateOut for the destructor. The world is captured
// by address and searched at each call, so the numbers follow the scene without any bookkeeping
// here.
void AnimalContent::ProvideState(engine::StateOut& stateOut, engine::World& world) {
    _stateOut = &stateOut;
    stateOut.RegisterProvider("wild", [w = &world]() -> nlohmann::json {
        nlohmann::json out = nlohmann::json::object();
        for (const game::WildAnimal* a : w->Scenes().FindAll<game::WildAnimal>(true)) {
            // Animals already caught, or on their way to being destroyed, may still be found in
            // the scene but are no longer wild.
            if (a->IsCaught() || a->Owner().IsDestroying()) continue;
            const std::string kind(game::ToString(a->Type));
            // The count starts from 0 when the kind is not in the object yet, so three animals of
            // one kind and one of another give two entries, 3 and 1. A kind with none left is
            // absent instead of being listed as 0.
            out[kind] = out.value(kind, 0) + 1;
        }
        return out;
    });
    // Gives a bare number instead of an object, with the same two exclusions as the wild animals.
    stateOut.RegisterProvider("butterflies", [w = &world]() -> nlohmann::json {
        int n = 0;
        for (const game::Butterfly* b : w->Scenes().FindAll<game::Butterfly>(true))
            n += b->IsCaught() || b->Owner().IsDestroying() ? 0 : 1;
        return n;
    });
    // Adds up what the catchers hold at the moment: two of them with 2 and 1 animals give 3. It is
    // no running total, so it falls again when a catcher's list shrinks.
    stateOut.RegisterProvider("catches", [w = &world]() -> nlohmann::json {
        int n = 0;
        for (const game::UnitCatcher* c : w->Scenes().FindAll<game::UnitCatcher>(true))
            n += static_cast<int>(c->CaughtAnimals().size());
        return n;
    });
}

} // namespace content
