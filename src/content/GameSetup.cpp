/*
 * Turns the content tree into a playable run. LoadContent reads and cross-checks the data and
 * leaves the settings and models in a holding system of the World; RegisterScenes takes them from
 * there, or loads them itself, and moves them into GameContent, whose references the scene
 * builders use. The park, animal, activity and visitor data stay in World systems of their own, so
 * later checks can look them up. GameContent also connects the platform's hooks to live game state
 * and disconnects them when it is destroyed. StartGame comes last, because it loads a scene
 * registered here.
 */
#include "content/GameSetup.h"

#include "content/ActivitiesContent.h"
#include "content/MoneyTemplates.h"
#include "content/ParkContent.h"
#include "content/ParkLayout.h"
#include "content/RoomParts.h"

#include "content/AnimalContent.h"
#include "content/VisitorContent.h"
#include "content/WildLife.h"

#include "content/ContentRegistry.h"
#include "content/GameContent.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/Log.h"
#include "engine/platform/StateOut.h"
#include "game/Infrastructure/Bootstrapper.h"
#include "game/Infrastructure/PlayedPark.h"
#include "game/SDK/AttributionSdk.h"
#include "game/SDK/VantrelSdk.h"
#include "game/Services/HapticService.h"
#include "game/Services/ServiceLocator.h"
#include "game/Types/BuildingRoomType.h"
#include "game/UI/Menu/Menu.h"

#include "engine/core/Printable.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <optional>

namespace content {

// The parameters are moved from in the initialiser list, so the body reads _settings and _models.
// Platform is copied, but its pointers still refer to objects of the app.
GameContent::GameContent(engine::World& world, const Platform& platform,
                         std::unique_ptr<game::Settings> settings, ModelLibrary models)
    : _world(world), _platform(platform), _settings(std::move(settings)), _models(std::move(models)) {
    // This runs for a null Haptics too, so a run without haptics does not keep the sink of an
    // earlier one.
    game::HapticService::UseSink(platform.Haptics);
    if (platform.Analytics) {
        // The clock captures the World's address, so it has to be taken away again before the
        // World goes; the destructor does that.
        engine::World* w = &_world;
        platform.Analytics->SetClock([w] { return w->GetTime().TimeSinceStart(); });
    }
    if (platform.StateOut) {
        // Without an active scene the value is JSON null, so a reader can tell that apart from a
        // scene name.
        platform.StateOut->RegisterProvider("scene", [w = &_world]() -> nlohmann::json {
            engine::Scene* active = w->Scenes().ActiveScene();
            return active ? nlohmann::json(active->Name()) : nlohmann::json(nullptr);
        });
        // Providers that capture this look their values up at each call, so they report the
        // current state and not the one at registration. They are valid only while this object
        // lives: a provider added here needs a matching UnregisterProvider in the destructor,
        // under the same name.
        platform.StateOut->RegisterProvider("currentTarget", [this]() -> nlohmann::json {
            return std::string(game::ToString(RunningLoop().CurrentTargetType));
        });
        // The levels the menu sells: track save key -> level, worker kind -> level (hired ones only).
        platform.StateOut->RegisterProvider("upgrades", [this]() -> nlohmann::json {
            // Starting from an explicit object makes an empty result {} and not null.
            nlohmann::json out = nlohmann::json::object();
            for (const game::HeroUpgrade* u : RunningPark().HeroUpgrades.Upgrades())
                out[u->GetSaveKey()] = u->CurrentLevel;
            return out;
        });
        platform.StateOut->RegisterProvider("workers", [this]() -> nlohmann::json {
            nlohmann::json out = nlohmann::json::object();
            const game::ParkSettings& park = RunningPark();
            for (game::WorkerType t : park.OpenedWorkers.Workers) {
                // A hired worker without a progress record counts as level 1.
                const game::WorkerProgressData* p = park.WorkersProgress.GetWorkerProgress(t);
                out[std::string(game::ToString(t))] = p ? p->CurrentLevel : 1;
            }
            return out;
        });
        platform.StateOut->RegisterProvider("menuOpen", []() -> nlohmann::json {
            // The menu is looked up at each call because it may not be registered yet; until then
            // the answer is false.
            const game::Menu* menu = game::ServiceLocator::Get<game::Menu>();
            return menu && menu->IsOpen();
        });
        platform.StateOut->RegisterProvider("wallet", [this]() -> nlohmann::json {
            nlohmann::json wallet = nlohmann::json::object();
            for (const game::CurrencyData& d : RunningWallet().CurrenciesData)
                wallet[std::string(game::ToString(d.Type))] = d.Amount;
            return wallet;
        });
    }
    // Money dropped in each park is made from the models of the library this content holds.
    for (game::ParkSettings* park : {&_settings->Game, &_settings->GameDinosaurs})
        if (const game::MoneyKind* kind = _settings->MoneyObjects.Find(park->MoneyDropKind))
            park->MoneyDrop.Template = MoneyTemplates::Money(*kind, _models, false);
}

// The haptic sink is reset only if it is still this run's, so one installed since by somebody else
// stays in place.
GameContent::~GameContent() {
    // The platform's objects outlive the World: leave nothing behind that points into it.
    if (game::HapticService::Sink() == _platform.Haptics) game::HapticService::UseSink(nullptr);
    if (_platform.Analytics) _platform.Analytics->SetClock(nullptr);
    if (_platform.StateOut) {
        _platform.StateOut->UnregisterProvider("scene");
        _platform.StateOut->UnregisterProvider("currentTarget");
        _platform.StateOut->UnregisterProvider("upgrades");
        _platform.StateOut->UnregisterProvider("workers");
        _platform.StateOut->UnregisterProvider("menuOpen");
        _platform.StateOut->UnregisterProvider("wallet");
    }
    // The locator is reached through static calls and is not a part of the World, so its entries
    // would otherwise outlast the objects they point to.
    game::ServiceLocator::Clear();
}

namespace {
// A park whose queue asks for a room it has no place for can never be played to its end.
std::string CheckQueueHasItsRooms(const ParkContent& parks, const game::Settings& settings,
                                  game::GameType type) {
    // Walks the queue in order and returns the first problem as a finished message, or an empty
    // string when the queue can be played. Each target is checked for a place, then for its wing,
    // then for the room it extends.
    const ParkLayout& park = parks.Park(type);
    const game::GameLoop& loop = settings.Park(type).GameLoop;
    const std::string loopFile = std::string(game::GameSceneName(type)) + "/GameLoop.json";
    for (std::size_t i = 0; i < loop.TargetsQueue.size(); ++i) {
        const game::GameTargetType target = loop.TargetsQueue[i];
        // A target is tied to a room through either table: one for building the room, one for
        // extending it. Targets in neither table have no room and are skipped below.
        std::optional<game::AnimalRoomType> room;
        for (const auto& row : parks.RoomTypeToGameTarget.Data)
            if (row.GameTargetType == target) room = row.RoomType;
        for (const auto& row : parks.RoomSizeTypeToGameTarget.Data)
            if (row.GameTargetType == target) room = row.RoomType;
        if (!room) continue;
        const RoomPlace* placed = nullptr;
        for (const RoomPlace& place : park.RoomPlaces)
            if (place.Room == *room) placed = &place;
        if (!placed)
            return fmt::format(
                "content {}: TargetsQueue[{}]: \"{}\" needs a place for \"{}\" in {} (RoomPlaces)", loopFile,
                i, game::ToString(target), game::ToString(*room), park.File);
        // Searches only the entries ahead of position i, so a target never counts as coming before
        // itself. At i = 0 the range is empty and the answer is false.
        const auto before = [&](game::GameTargetType t) {
            return std::find(loop.TargetsQueue.begin(),
                             loop.TargetsQueue.begin() + static_cast<std::ptrdiff_t>(i),
                             t) != loop.TargetsQueue.begin() + static_cast<std::ptrdiff_t>(i);
        };
        // A room in a closed wing can only be reached once the wing is bought.
        for (const ParkWing& wing : park.Wings) {
            // Area is a centre and a full size, so half the size is the reach to each side, edges
            // included: centre 10 and size 8 cover 6 to 14.
            const GroundRect& a = wing.Area;
            const bool inside = std::abs(placed->Position.x - a.Center.x) <= a.Size.x * 0.5f &&
                                std::abs(placed->Position.y - a.Center.y) <= a.Size.y * 0.5f;
            // A wing whose type does not parse is passed over, and the main room needs no
            // purchase. After this line anything but LeftRoom is treated as the right wing, so a
            // further wing type would need its own case below.
            const auto wingType = game::ParseEnum<game::BuildingRoomType>(wing.Type);
            if (!inside || !wingType || *wingType == game::BuildingRoomType::MainRoom) continue;
            const game::GameTargetType wingTarget = *wingType == game::BuildingRoomType::LeftRoom
                                                        ? game::GameTargetType::BuildingLeftRoom
                                                        : game::GameTargetType::BuildingRightRoom;
            if (!before(wingTarget))
                return fmt::format(
                    "content {}: TargetsQueue[{}]: \"{}\" lies in the {} wing, so \"{}\" must come "
                    "before it",
                    loopFile, i, game::ToString(target), wing.Type, game::ToString(wingTarget));
        }
        // An extension is sold by a room that stands: its room is bought first.
        for (const auto& row : parks.RoomSizeTypeToGameTarget.Data) {
            // Only extension targets match a row here; a target that builds the room itself passes
            // without this check.
            if (row.GameTargetType != target) continue;
            for (const auto& r : parks.RoomTypeToGameTarget.Data)
                if (r.RoomType == *room && !before(r.GameTargetType))
                    return fmt::format("content {}: TargetsQueue[{}]: \"{}\" needs \"{}\" before it",
                                       loopFile, i, game::ToString(target), game::ToString(r.GameTargetType));
        }
    }
    return {};
}
} // namespace

namespace {
// Content loaded and checked before the run's save and window exist, until the scenes are registered.
struct LoadedContent final : engine::System {
    // Null both before a load and after RegisterScenes has taken the settings, which is how it
    // knows whether to load.
    std::unique_ptr<game::Settings> Settings;
    ModelLibrary Models;
};

// Every check below may echo a value of a file: the line the player sees stays one line.
struct OneLineError {
    // Declared first in a function, the guard is destroyed at every return, after the message has
    // been written. Error may be null, as callers may pass no string.
    std::string* Error;
    ~OneLineError() {
        if (Error) *Error = engine::EscapeControls(*Error);
    }
};
} // namespace

// The order matters: the park data must be in the World before the queue, upgrade, room and animal
// checks look it up, and the models before anything is checked against them. A failure returns at
// once and leaves LoadedContent untouched, though systems loaded by earlier steps may already be
// in the World.
bool LoadContent(engine::World& world, const std::filesystem::path& contentDir, std::string* error) {
    OneLineError oneLine{error};
    std::unique_ptr<game::Settings> settings = ContentRegistry::Load(contentDir, error);
    if (!settings) return false;
    // The parks' layouts are checked now too, so bad content stops the program before anything runs.
    if (!ParkContent::Load(world, contentDir, error)) return false;
    // Both parks are checked, whichever one will be played; the choice of park is not known to
    // this function.
    for (game::GameType type : {game::GameType::Default, game::GameType::Dinosaurs})
        if (std::string e = CheckQueueHasItsRooms(*ParkContent::Of(world), *settings, type); !e.empty()) {
            if (error) *error = std::move(e);
            return false;
        }
    if (!ActivitiesContent::Load(world, contentDir, error)) return false;
    // The keeper's upgrade tracks write the settings his movement, catcher, leader and ring read.
    for (game::GameType type : {game::GameType::Default, game::GameType::Dinosaurs}) {
        game::ParkSettings& park = settings->Park(type);
        // The tracks get addresses inside the Settings object. They stay good when the unique_ptr
        // is moved on later, since that passes on ownership and leaves the object where it is.
        // HeroMovement comes from ParkContent and is the same object for both parks.
        park.HeroUpgrades.SetTargets(
            {&ParkContent::Of(world)->HeroMovement, &park.HeroLeader, &park.HeroCatchZone, &park.HeroCatch});
    }
    ModelLibrary models;
    if (!models.Load(contentDir, error)) return false;
    for (std::size_t i = 0; i < settings->MoneyObjects.Kinds.size(); ++i) {
        const game::MoneyKind& kind = settings->MoneyObjects.Kinds[i];
        // Looked up now because GameContent later builds the dropped money from these models.
        if (!models.Find(kind.Model)) {
            if (error)
                *error = fmt::format(
                    "content Shared/Money.json: Money[{}].Model: no model \"{}\" in Shared/Models", i,
                    kind.Model);
            return false;
        }
    }
    if (!models.Find(settings->MoneyObjects.CashBundleModel)) {
        if (error)
            *error = fmt::format("content Shared/Money.json: CashBundle: no model \"{}\" in Shared/Models",
                                 settings->MoneyObjects.CashBundleModel);
        return false;
    }
    {
        const ParkContent& parks = *ParkContent::Of(world);
        // The lists of rooms and of file names run in parallel, so keep both in the same order for
        // a message to name the right file.
        if (std::string e = CheckRoomModels(
                models,
                {parks.Park(game::GameType::Default).Rooms, parks.Park(game::GameType::Dinosaurs).Rooms},
                {"Game/Rooms.json", "GameDinosaurs/Rooms.json"});
            !e.empty()) {
            if (error) *error = std::move(e);
            return false;
        }
        if (std::string e = CheckParkModels(models); !e.empty()) {
            if (error) *error = std::move(e);
            return false;
        }
    }
    if (!AnimalContent::Load(world, contentDir, *settings, error)) return false;
    // Needs the animals, the parks and the models together, so it can run only after all three are
    // loaded.
    if (std::string problem = CheckAnimalContent(*AnimalContent::Of(world), *ParkContent::Of(world), models);
        !problem.empty()) {
        if (error) *error = problem;
        return false;
    }
    if (std::string problem =
            CheckCatcherAreas(*AnimalContent::Of(world), *ParkContent::Of(world), *settings);
        !problem.empty()) {
        if (error) *error = problem;
        return false;
    }

    if (!VisitorContent::Load(world, contentDir, *settings, error)) return false;
    // The desk's model is asked for by a name fixed in code, so the message points to the model
    // folder and not to a field of a file.
    if (!models.Find("CashierDesk")) {
        if (error) *error = "content Shared/Models: no model \"CashierDesk\" (the pay desk's look)";
        return false;
    }

    // The keeper's catch and leader settings start from the authored animal values; the tracks then
    // overwrite the one value each of them drives.
    {
        const AnimalContent& animals = *AnimalContent::Of(world);
        for (game::GameType type : {game::GameType::Default, game::GameType::Dinosaurs}) {
            game::ParkSettings& park = settings->Park(type);
            park.HeroCatch = animals.Catch;
            // Only these two leader values are taken over; the other fields of HeroLeader keep
            // what they had, while HeroCatch above is replaced as a whole.
            park.HeroLeader.AnimalsAmount = animals.Leader.AnimalsAmount;
            park.HeroLeader.FollowSpeed = animals.Leader.FollowSpeed;
            park.HeroCatchZone.Scale = 1.0f;
            // Each level's value is a number of following animals, and AddHeroCatching makes
            // exactly FollowPlaces points for them. With 6 places a level of 6 passes and one of 7
            // is refused.
            for (const auto& row :
                 park.HeroUpgrades.Track(game::GameTargetType::HeroCatchAmountUpgrade).LevelsData)
                if (row.Value > animals.FollowPlaces) {
                    if (error)
                        *error = fmt::format(
                            "content {}/Upgrades.json: "
                            "HeroUpgrades.Track(game::GameTargetType::HeroCatchAmountUpgrade): level {} lets "
                            "{} "
                            "animals follow, but Shared/Animals.json Leader.FollowPlaces is {}",
                            game::GameSceneName(type), row.Level, row.Value, animals.FollowPlaces);
                    return false;
                }
        }
    }
    // Stored only once every check has passed. A repeated load reuses the system and replaces what
    // it held.
    LoadedContent& loaded = world.GetOrAddSystem<LoadedContent>();
    loaded.Settings = std::move(settings);
    loaded.Models = std::move(models);
    return true;
}

// Everything that can fail comes first; the global state is reset and the scenes are registered
// only after the content is in hand.
bool RegisterScenes(engine::World& world, const Platform& platform, std::string* error) {
    OneLineError oneLine{error};
    if (!platform.SaveStore) {
        if (error) *error = "game set-up: no save store";
        return false;
    }
    if (game::GameSceneName(platform.GameType).empty()) {
        if (error) *error = "game set-up: unknown game type";
        return false;
    }
    LoadedContent* loaded = world.GetSystem<LoadedContent>();
    // Empty when LoadContent was not called, or when its result has already been taken. The
    // pointer is fetched again after loading because the system may not have existed before.
    if (!loaded || !loaded->Settings) {
        if (!LoadContent(world, platform.ContentDir, error)) return false;
        loaded = world.GetSystem<LoadedContent>();
    }
    // The holding system stays in the World with null Settings; from here on the content has a
    // single owner, first these locals and then GameContent.
    std::unique_ptr<game::Settings> settings = std::move(loaded->Settings);
    ModelLibrary models = std::move(loaded->Models);

    if (platform.Release) engine::Log::Sink().SetDevelopmentLogs(false);

    // A new World is a new run: nothing of an earlier one carries over.
    game::ServiceLocator::Clear();
    game::AttributionSdk::Get().Reset();
    game::VantrelSdk::Get().Reset();
    game::VantrelSdk::Get().CompleteInitialization();

    // Added before PlayedPark, which is given the park settings that GameContent owns.
    GameContent& content =
        world.AddSystem<GameContent>(world, platform, std::move(settings), std::move(models));
    world.AddSystem<game::PlayedPark>(content.RunningPark());
    // The builders run when a scene is loaded, long after this function has returned. Capturing
    // content by reference works because it is a system of the same World.
    world.Scenes().Register(game::Bootstrapper::BootstrapSceneName,
                            [&content](engine::Scene& scene) { BuildBootstrapScene(scene, content); });
    // Each scene name is bound to its own park here; Platform::GameType has no influence on what
    // these two builders are asked for.
    world.Scenes().Register(game::Bootstrapper::GameSceneName, [&content](engine::Scene& scene) {
        BuildParkScene(scene, content, game::GameType::Default);
    });
    world.Scenes().Register(game::Bootstrapper::DinosaursGameSceneName, [&content](engine::Scene& scene) {
        BuildParkScene(scene, content, game::GameType::Dinosaurs);
    });
    return true;
}

void StartGame(engine::World& world) {
    world.Scenes().LoadSceneNow(game::Bootstrapper::BootstrapSceneName);
}

// GameContent is added by RegisterScenes, so the result is still null after LoadContent alone.
const ModelLibrary* Models(engine::World& world) {
    GameContent* content = world.GetSystem<GameContent>();
    return content ? &content->Models() : nullptr;
}

game::Settings* RunSettings(engine::World& world) {
    GameContent* content = world.GetSystem<GameContent>();
    return content ? &content->Settings() : nullptr;
}

} // namespace content
