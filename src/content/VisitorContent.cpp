/*
 * Reads the settings for customers, watchers and the pay desk: one shared file for how they
 * behave, and one file per park for prices, entrance points and spawners. Load keeps the result as
 * a system of the world, reads the files only if that system does not exist yet, and then ties it
 * to the given Settings. ProvideState publishes visitor counts and the state of the desk, and the
 * destructor withdraws both.
 */
#include "content/VisitorContent.h"

#include "content/ContentFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/StateOut.h"
#include "game/BuildingCode/Building.h"
#include "game/Infrastructure/Settings.h"
#include "game/MoneyCode/Cashier.h"
#include "game/Settings/MotionSettingsJson.h"
#include "game/Units/AI/Customer/CustomerAI.h"
#include "game/Units/AI/Watcher/WatcherAI.h"
#include "game/Units/EmojiTemplates.h"

#include <fmt/format.h>

namespace content {

namespace {

using nlohmann::json;

// Reads a [min, max] pair with both ends from 0 to 3600. Equal ends are allowed, so [3, 3] gives a
// fixed value, while [5, 2] is refused.
game::Range VisitorRangeOf(const ContentFile& f, const json& o, const char* field, const std::string& path) {
    const json& v = f.Field(o, field, path);
    if (!v.is_array() || v.size() != 2) f.Fail(path, "must be a list of two numbers [min, max]");
    game::Range r{f.Number(v[0], path, 0, 3600), f.Number(v[1], path, 0, 3600)};
    if (r.Max < r.Min) f.Fail(path, "max must not be below min");
    return r;
}

// The number passes through a float, which holds whole numbers exactly up to 16777216; the largest
// limit used here is 1000000, so nothing is rounded. Casting to int and back reveals a fraction:
// 2.5 becomes 2 and no longer matches. A caller with much larger limits would need another way of
// reading.
int VisitorInt(const ContentFile& f, const json& o, const char* field, const std::string& path, int min,
               int max) {
    const float v = f.Number(o, field, path, static_cast<float>(min), static_cast<float>(max));
    if (v != static_cast<float>(static_cast<int>(v))) f.Fail(path, "must be a whole number");
    return static_cast<int>(v);
}

// Puts the file name in front of the path, since Read does not get the ContentFile. The AnimalMove
// sections of customers and watchers come through here too, so they are written as jump settings.
void Jump(const ContentFile& f, const json& o, const char* field, const std::string& path,
          game::JumpSettings& out) {
    f.Check(game::MotionSettingsJson::Read(f.Object(o, field, path), f.Name() + ": " + path, out));
}

// Names must match exactly, including capitals. A value that is not a string and a name that is
// not listed both end in the same Fail, which does not return, so no return is needed after it.
engine::Template EmojiByName(const ContentFile& f, const json& v, const std::string& path) {
    if (v.is_string()) {
        const std::string name = v.get<std::string>();
        if (name == "Happy") return game::EmojiTemplates::Happy();
        if (name == "Love") return game::EmojiTemplates::Love();
        if (name == "Angry") return game::EmojiTemplates::Angry();
        if (name == "Wonder") return game::EmojiTemplates::Wonder();
    }
    f.Fail(path, "must be one of Happy, Love, Angry, Wonder");
}

// The list must name an emote even when ShowChance is 0.
game::EmojisData Emojis(const ContentFile& f, const json& o, const char* field, const std::string& path) {
    const json& e = f.Object(o, field, path);
    game::EmojisData out;
    out.ShowChance = VisitorInt(f, e, "ShowChance", path + ".ShowChance", 0, 100);
    const json& list = f.List(e, "Emojis", path + ".Emojis");
    if (list.empty()) f.Fail(path + ".Emojis", "must name at least one emote");
    for (std::size_t i = 0; i < list.size(); ++i)
        out.Emojis.push_back(EmojiByName(f, list[i], fmt::format("{}.Emojis[{}]", path, i)));
    return out;
}

void ReadSharedVisitors(const std::filesystem::path& dir, VisitorContent& c) {
    ContentFile f(dir, "Shared/Visitors.json");
    const json& r = f.Root();

    const json& desk = f.Object(r, "Cashier", "Cashier");
    // MoneyCounter and the animal prices are not part of the shared file: the park files bring the
    // prices, and Load sets the counter.
    game::CashierSettings cashier;
    cashier.CashTemplateCost = VisitorInt(f, desk, "CashTemplateCost", "Cashier.CashTemplateCost", 0, 100000);
    cashier.TransferDelay = f.Number(desk, "TransferDelay", "Cashier.TransferDelay", 0.01f, 10);
    cashier.TransferDuration = f.Number(desk, "TransferDuration", "Cashier.TransferDuration", 0, 60);
    cashier.CashMoveSpeed = f.Number(desk, "CashMoveSpeed", "Cashier.CashMoveSpeed", 0.1f, 200);
    cashier.CashMoveDuration = f.Number(desk, "CashMoveDuration", "Cashier.CashMoveDuration", 0.05f, 10);
    Jump(f, desk, "MoveToCashier", "Cashier.MoveToCashier", cashier.MoveToCashierSettings);
    c.CashierQueueLength = VisitorInt(f, desk, "QueueLength", "Cashier.QueueLength", 1, 20);
    c.PileSlots = VisitorInt(f, desk, "PileSlots", "Cashier.PileSlots", 1, 200);
    // Each park gets a copy of its own, so prices added to one do not show up in the other. The
    // assignment replaces the park's whole Cashier, including any prices already in it.
    c.Game.Cashier = cashier;
    c.GameDinosaurs.Cashier = cashier;

    const json& cu = f.Object(r, "Customer", "Customer");
    game::CustomerAISettings& s = c.Customer;
    s.WaitingTime = f.Number(cu, "WaitingTime", "Customer.WaitingTime", 0, 3600);
    s.RotationDuration = f.Number(cu, "RotationDuration", "Customer.RotationDuration", 0, 10);
    s.PayDelay = f.Number(cu, "PayDelay", "Customer.PayDelay", 0, 60);
    s.MoveToSpawnDelay = f.Number(cu, "MoveToSpawnDelay", "Customer.MoveToSpawnDelay", 0, 60);
    // Equal delays pass, but 2 with a PayDelay of 3 fails, which keeps the walk back from being
    // timed before the payment.
    if (s.MoveToSpawnDelay < s.PayDelay) f.Fail("Customer.MoveToSpawnDelay", "must not be below PayDelay");
    s.AnimalPickUpDelay = VisitorRangeOf(f, cu, "AnimalPickUpDelay", "Customer.AnimalPickUpDelay");
    s.QueuePickUpDelay = VisitorRangeOf(f, cu, "QueuePickUpDelay", "Customer.QueuePickUpDelay");
    s.ShowTalkEmojiChance = f.Number(cu, "ShowTalkEmojiChance", "Customer.ShowTalkEmojiChance", 0, 100);
    Jump(f, cu, "AnimalMove", "Customer.AnimalMove", s.AnimalMoveSettings);
    s.EmojisOnCashier = Emojis(f, cu, "EmojisOnCashier", "Customer.EmojisOnCashier");
    s.EmojisOnRoomEnter = Emojis(f, cu, "EmojisOnRoomEnter", "Customer.EmojisOnRoomEnter");
    s.AngryEmojis = Emojis(f, cu, "AngryEmojis", "Customer.AngryEmojis");
    s.EmojisAroundAnimalRoom = Emojis(f, cu, "EmojisAroundAnimalRoom", "Customer.EmojisAroundAnimalRoom");
    // A customer leads one animal home at a stroll.
    c.CustomerLeader->AnimalsAmount = 1;
    // Both leader values are fixed in code, so the JSON cannot change them. CustomerLeader must
    // already point at an object when this runs.
    c.CustomerLeader->FollowSpeed = 3.2f;

    const json& wa = f.Object(r, "Watcher", "Watcher");
    game::WatcherAISettings& w = c.Watcher;
    w.DiamondOffset = f.Vec3(f.Field(wa, "DiamondOffset", "Watcher.DiamondOffset"), "Watcher.DiamondOffset");
    w.RotationDuration = f.Number(wa, "RotationDuration", "Watcher.RotationDuration", 0, 10);
    w.StayDuration = VisitorRangeOf(f, wa, "StayDuration", "Watcher.StayDuration");
    w.PayAmount = VisitorInt(f, wa, "PayAmount", "Watcher.PayAmount", 0, 1000000);
    w.PayDelay = f.Number(wa, "PayDelay", "Watcher.PayDelay", 0, 60);
    w.MoveToSpawnDelay = f.Number(wa, "MoveToSpawnDelay", "Watcher.MoveToSpawnDelay", 0, 60);
    // The same rule as for customers: the way back may not be timed before the payment.
    if (w.MoveToSpawnDelay < w.PayDelay) f.Fail("Watcher.MoveToSpawnDelay", "must not be below PayDelay");
    Jump(f, wa, "AnimalMove", "Watcher.AnimalMove", w.AnimalMoveSettings);
    w.EmojisData = Emojis(f, wa, "Emojis", "Watcher.Emojis");
}

// Reads all but the GameLoop pointer, which Load fills in once the settings are at hand. Zero is
// accepted for both unit counts.
game::AISpawnerSettings Spawner(const ContentFile& f, const json& o, const char* field,
                                const std::string& path) {
    const json& j = f.Object(o, field, path);
    game::AISpawnerSettings s;
    s.UnitsPerRoom = VisitorInt(f, j, "UnitsPerRoom", path + ".UnitsPerRoom", 0, 50);
    s.MaxUnitsNumber = VisitorInt(f, j, "MaxUnitsNumber", path + ".MaxUnitsNumber", 0, 500);
    s.SpawnDelay = VisitorRangeOf(f, j, "SpawnDelay", path + ".SpawnDelay");
    s.StartSpawnDelay = VisitorRangeOf(f, j, "StartSpawnDelay", path + ".StartSpawnDelay");
    const std::string before = f.Text(j, "SpawnBefore", path + ".SpawnBefore");
    // The file gives the target by name, and a misspelt one stops the load instead of leaving a
    // default in place.
    const auto type = game::ParseEnum<game::GameTargetType>(before);
    if (!type) f.Fail(path + ".SpawnBefore", fmt::format("\"{}\" is not a game target", before));
    s.SpawnBefore = *type;
    return s;
}

// At least one point is required, so code that picks from the list always has something to pick.
// An error names the point by index, such as Entrance.Spawn[2].
std::vector<engine::Vector2> Points(const ContentFile& f, const json& o, const char* field,
                                    const std::string& path) {
    const json& list = f.List(o, field, path);
    if (list.empty()) f.Fail(path, "must hold at least one [x, z]");
    std::vector<engine::Vector2> out;
    for (std::size_t i = 0; i < list.size(); ++i)
        out.push_back(f.Vec2(list[i], fmt::format("{}[{}]", path, i)));
    return out;
}

void ReadParkVisitors(const std::filesystem::path& dir, const char* park, ParkVisitors& p) {
    ContentFile f(dir, std::string(park) + "/Visitors.json");
    const json& r = f.Root();
    const json& costs = f.List(r, "AnimalCosts", "AnimalCosts");
    // Prices are added straight to the park's Cashier, which the shared pass must have filled
    // before. Each kind needs exactly one price: a repeat is refused as it is read, and the loop
    // after this one looks for gaps by casting 0 up to AnimalTypeCount - 1, so the enum's values
    // must run from 0 without holes.
    game::AnimalCostData& data = p.Cashier.AnimalCostData;
    for (std::size_t i = 0; i < costs.size(); ++i) {
        const std::string at = fmt::format("AnimalCosts[{}]", i);
        const std::string name = f.Text(costs[i], "Type", at + ".Type");
        const auto type = game::ParseEnum<game::AnimalType>(name);
        if (!type) f.Fail(at + ".Type", fmt::format("\"{}\" is not an animal kind", name));
        if (data.Has(*type)) f.Fail(at + ".Type", fmt::format("\"{}\" is priced twice", name));
        data.AnimalCosts.push_back({*type, VisitorInt(f, costs[i], "Cost", at + ".Cost", 0, 1000000)});
    }
    // A customer pays the price of the kind it takes: every kind a room can hold needs one.
    for (int i = 0; i < game::AnimalTypeCount; ++i)
        if (!data.Has(static_cast<game::AnimalType>(i)))
            f.Fail("AnimalCosts",
                   fmt::format("has no price for \"{}\"", game::ToString(static_cast<game::AnimalType>(i))));
    const json& entrance = f.Object(r, "Entrance", "Entrance");
    p.SpawnPoints = Points(f, entrance, "Spawn", "Entrance.Spawn");
    p.DestroyPoints = Points(f, entrance, "Destroy", "Entrance.Destroy");
    p.DeskId = f.Text(r, "DeskId", "DeskId");
    if (p.DeskId.empty()) f.Fail("DeskId", "must not be empty");
    p.CustomerSpawner = Spawner(f, r, "CustomerSpawner", "CustomerSpawner");
    p.WatcherSpawner = Spawner(f, r, "WatcherSpawner", "WatcherSpawner");
}

} // namespace

// A failed read gives a null pointer, which Load turns into false.
std::unique_ptr<VisitorContent> VisitorContent::Read(const std::filesystem::path& contentDir,
                                                     std::string* error) {
    return ReadAll<VisitorContent>(error, [&](VisitorContent& c) {
        // The shared file has to come first: it assigns each park's Cashier as a whole and would
        // wipe the prices if the park files had been read before it.
        ReadSharedVisitors(contentDir, c);
        ReadParkVisitors(contentDir, "Game", c.Game);
        ReadParkVisitors(contentDir, "GameDinosaurs", c.GameDinosaurs);
    });
}

bool VisitorContent::Load(engine::World& world, const std::filesystem::path& contentDir,
                          game::Settings& settings, std::string* error) {
    // A world that already has this system keeps it, so a later call neither looks at contentDir
    // nor picks up edited files.
    VisitorContent* c = Of(world);
    if (!c) {
        std::unique_ptr<VisitorContent> read = Read(contentDir, error);
        if (!read) return false;
        // The content is moved into the world, and `c` is set to the stored object, so that the
        // pointers below go into the one that stays.
        c = &world.AddSystem<VisitorContent>(std::move(*read));
    }
    // This runs on every call, also when nothing was read, so loading again with another Settings
    // object moves the pointers over to it. They point into `settings`, which must therefore
    // outlive their use.
    for (game::GameType type : {game::GameType::Default, game::GameType::Dinosaurs}) {
        ParkVisitors& p = c->Park(type);
        p.Cashier.MoneyCounter = &settings.Park(type).MoneyCounter;
        p.CustomerSpawner.GameLoop = &settings.Park(type).GameLoop;
        p.WatcherSpawner.GameLoop = &settings.Park(type).GameLoop;
    }
    return true;
}

VisitorContent::~VisitorContent() {
    // Null when ProvideState was never called, in which case there is nothing to withdraw.
    // Otherwise the StateOut must still exist at this point.
    if (_stateOut) {
        _stateOut->UnregisterProvider("visitors");
        _stateOut->UnregisterProvider("cashier");
    }
}

// The providers hold a plain pointer to the world and must not be called once it is gone; the
// destructor withdraws them for that reason. The two names have to be the same in both places.
void VisitorContent::ProvideState(engine::StateOut& stateOut, engine::World& world) {
    _stateOut = &stateOut;
    stateOut.RegisterProvider("visitors", [w = &world]() -> nlohmann::json {
        // Units already being destroyed can still turn up in the search, so they are left out of
        // the counts.
        int customers = 0, watchers = 0;
        for (const game::CustomerAI* c : w->Scenes().FindAll<game::CustomerAI>(true))
            if (!c->Owner().IsDestroying()) ++customers;
        for (const game::WatcherAI* v : w->Scenes().FindAll<game::WatcherAI>(true))
            if (!v->Owner().IsDestroying()) ++watchers;
        return {{"customers", customers}, {"watchers", watchers}};
    });
    stateOut.RegisterProvider("cashier", [w = &world]() -> nlohmann::json {
        // The park's main desk, which the building shows its visitors (rooms with a desk keep theirs).
        for (const game::Building* building : w->Scenes().FindAll<game::Building>(true)) {
            const game::Cashier* desk = building->Cashier.Get();
            // A building without a desk, or whose desk has no queue points, is passed over, and
            // the first one that has both gives the answer.
            if (!desk || !desk->QueuePoints) continue;
            // Counts the places that are taken, skipping empty references: of five points, one
            // null and three available, the queue is 1.
            int queue = 0;
            for (const auto& p : desk->QueuePoints->Points)
                if (p && !p->Available()) ++queue;
            return {{"amount", desk->Amount}, {"queue", queue}};
        }
        // With no such desk the state is a JSON null, which can be told apart from a desk with
        // amount 0 and queue 0.
        return nullptr;
    });
}

} // namespace content
