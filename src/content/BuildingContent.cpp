/*
 * Builds what a park sells and carries: room and wing buy places, the tables the room controller
 * works from, and the hero's animal stack. BuildBuilding first fills one BuildingData component
 * from the park layout, the animal content and the settings, then hands out pointers into it.
 * Rooms and their buy places are stored as templates for later use, while wing buy places and the
 * hero's stack are created at once. The building and the keeper are looked up in the scene by
 * name, so they must exist before this runs.
 */
#include "content/BuildingContent.h"

#include "content/ActivitiesContent.h"
#include "content/AnimalContent.h"
#include "content/GameContent.h"
#include "content/MoneyTemplates.h"
#include "content/ParkContent.h"
#include "content/ParkLayout.h"
#include "content/Parts.h"
#include "content/RoomTemplate.h"
#include "content/TargetPointer.h"
#include "content/WildLife.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/Animals/AnimalData.h"
#include "game/Animals/WildAnimalsMonitor.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomScaler.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomSettlerSettings.h"
#include "game/BuildingCode/Building.h"
#include "game/BuildingCode/BuildingRoom.h"
#include "game/BuildingCode/Data/AnimalTypeToRoomTypeData.h"
#include "game/BuildingCode/Data/RoomsData.h"
#include "game/BuildingCode/RoomsProgressController.h"
#include "game/BuyCode/BuildingRoomBuyPlace.h"
#include "game/BuyCode/RoomBuyPlace.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/GameLoopCode/GameTargets/BuyPlaceGameTarget.h"
#include "game/Logic/ScaleEffectPlayer.h"
#include "game/Logic/TriggerListener.h"
#include "game/Points/AnimalSpawnPointsStorage.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Units/HeroCode/HeroAnimalsInventory.h"
#include "game/Units/HeroCode/HeroAnimalsPicker.h"
#include "game/Units/InventorySettings.h"

#include <string>

namespace content {

namespace {

using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

// What the park's rooms, buy places and stacks point to, for as long as the park's scene lives.
class BuildingData final : public engine::Component {
public:
    // These fields point at one another: Context to Settler and Scaler, Settler to Bringing. The
    // controller, building and hero inventory also keep addresses in here, so the component has to
    // stay in place while they are in use; a copy would still point into the first one.
    game::RoomsData Rooms;
    game::RoomBuyPlacesData BuyPlaces;
    // One row per pair of animal type and room type, so a room that takes three animals adds three
    // rows.
    game::AnimalTypeToRoomTypeData Kinds;
    // Each room kind goes into one of two lists, watching or sale, by its Watching flag.
    game::AnimalRoomsInteractionData Interaction;
    game::AnimalRoomSettlerSettings Settler;
    game::AnimalRoomScalerSettings Scaler;
    game::BringingAnimalsData Bringing;
    game::InventorySettings HeroStack;
    RoomTemplateContext Context;
};

// A room for sale: four corner stakes with waving pennants in the room's colours mark out where the
// room will stand; the buy zone lies in the middle.
engine::Template RoomBuyPlaceTemplate(const RoomKindContent& room, GameContent& content, game::GameType park,
                                      BuildingData& data) {
    // The builder runs when the template is used, not here. It captures room, content and data by
    // reference and only park by value, so the layout's room entry and BuildingData must still be
    // alive and unmoved at that time.
    return {
        "RoomBuyPlace." + std::string(game::ToString(room.RoomType)),
        [&room, &content, park, &data](SceneObject& root) {
            engine::World& w = root.GetWorld();
            engine::World::BuildScope scope(w);
            const std::string kind(game::ToString(room.RoomType));
            auto& place = root.AddComponent<game::RoomBuyPlace>();
            MoneyTemplates::BuildBuyZone(root, content, park, {"BuyZone." + kind, 3.0f, false, &place});
            // The stakes mark out the first size in the list, not later extensions. The list must
            // not be empty, as front() on an empty vector is undefined.
            const engine::Vector2 area = room.Sizes.front().Area;
            for (int i = 0; i < 4; ++i) {
                // The lowest bit of i picks the x side and i < 2 the z side. For an area of 8 by 6
                // the stakes stand at (-4, -3), (4, -3), (-4, 3) and (4, 3).
                const float x = (i % 2 == 0 ? -0.5f : 0.5f) * area.x, z = (i < 2 ? -0.5f : 0.5f) * area.y;
                SceneObject& stake = AddPart(root.GetTransform(), "Stake", PrimitiveMesh::Cylinder,
                                             {x, 0.6f, z}, {0.12f, 0.6f, 0.12f}, engine::Rgb(0xa06a40), true);
                SceneObject& flag = AddPart(stake.GetTransform(), "Pennant", PrimitiveMesh::Box,
                                            {0.22f, 0.45f, 0}, {0.42f, 0.26f, 0.03f}, room.Accent);
                // Only x changes, between 0.8 and 1.15. The third argument is 0.6, 0.7, 0.8 and
                // 0.9 for the four stakes, so the pennants do not wave in step.
                flag.AddComponent<game::ScaleEffectPlayer>().Setup({0.8f, 1, 1}, {1.15f, 1, 1},
                                                                   0.6f + 0.1f * static_cast<float>(i),
                                                                   engine::Ease::InOutSine);
            }
            place._animalTypeToRoomTypeData = &data.Kinds;
            place._openedAnimalsData = &content.Settings().Park(park).OpenedAnimals;
            place._store = content.GetPlatform().SaveStore;
            place._gameLoop = &content.RunningLoop();
            auto& target = root.AddComponent<game::BuyPlaceGameTarget>();
            // Place and target refer to each other; the other half of the link is set at the end,
            // once the target is configured.
            target._roomBuyPlace = place;
            target._moneyCounter = &content.RunningWallet();
            target.SetGameLoop(content.RunningLoop());
            // Rooms with a camera show fly the camera there when their turn comes.
            if (const ActivitiesContent* a = ActivitiesContent::Of(w))
                if (const ParkContent* parks = ParkContent::Of(w))
                    target.SetWithCamera(a->Cameras.GetSettings(parks->RoomTypeToGameTarget.GetGameTargetType(
                                             room.RoomType)) != nullptr);
            target.SetPointer(&TargetPointer::Add(root, 3.8f));
            // Set for each room, with or without a camera show; only the flag passed to
            // SetWithCamera differs.
            target.SetCameraTarget(&root.GetTransform());
            place.GameTarget = target;
        }};
}

// The first room-size target of the queue: from then on rooms offer their next sizes.
game::GameTargetType FirstExtensionTarget(const game::GameLoop& loop,
                                          const game::RoomSizeTypeToGameTargetData& sizes) {
    // The queue is the outer loop, so queue order decides and not table order. With a queue of A,
    // S2, S1 and rows S1, S2 the result is S2.
    for (game::GameTargetType t : loop.TargetsQueue)
        for (const auto& row : sizes.Data)
            if (row.GameTargetType == t) return t;
    // Reached when the queue holds no room-size target, an empty queue included.
    return game::GameTargetType::None;
}

// Gives each openable wing a buy place in front of its area and links wing, place and target
// together. Wings that are empty references, not openable or absent from the layout are skipped
// and keep their _buyPlace as it was.
void BuildWingBuyPlaces(engine::Scene& scene, GameContent& content, game::GameType park,
                        game::Building& building, const ParkLayout& layout) {
    for (const auto& wingRef : building.BuildingRooms) {
        game::BuildingRoom* wing = wingRef.Get();
        if (!wing || !wing->Openable()) continue;
        const std::string name(game::ToString(wing->Type));
        // Wings are matched by text: the layout's Type must equal the enum's name exactly. The
        // loop does not stop at a match, so of two entries with the same name the last one counts.
        const ParkWing* area = nullptr;
        for (const ParkWing& p : layout.Wings)
            if (p.Type == name) area = &p;
        if (!area) continue;
        SceneObject& object = scene.CreateObject("WingBuyPlace." + name);
        // The layout is flat, so its y becomes world z. The place lies 2.4 beyond the low-z edge:
        // with centre 10 and depth 8 that is 10 - 4 - 2.4 = 3.6.
        object.GetTransform().SetPosition(
            {area->Area.Center.x, 0, area->Area.Center.y - area->Area.Size.y * 0.5f - 2.4f});
        auto& place = object.AddComponent<game::BuildingRoomBuyPlace>();
        MoneyTemplates::BuildBuyZone(object, content, park, {"BuyZone." + name, 3.0f, false, &place});
        // A builder's sign: a striped board on two posts, the model WingSign.
        if (const Model* sign = content.Models().Find("WingSign"))
            BuildParts(scene.GetWorld(), object.GetTransform(), *sign, {});
        // The board is looked up by name among the sign's parts, so renaming it in the model drops
        // the pulse without an error.
        if (engine::Transform* board = object.GetTransform().Find("Board"))
            board->Owner().AddComponent<game::ScaleEffectPlayer>().Setup(
                engine::Vector3(1.0f), engine::Vector3(1.06f), 0.7f, engine::Ease::InOutSine);
        const ParkRooms& rooms = layout.Rooms;
        // Any wing type other than LeftRoom takes the right wing's price. The target type below is
        // chosen by the same test, and a further openable wing would need both extended.
        place._cost =
            wing->Type == game::BuildingRoomType::LeftRoom ? rooms.LeftWingPrice : rooms.RightWingPrice;
        place._wing = wing->Type;
        place._gameLoop = &content.RunningLoop();
        place._store = content.GetPlatform().SaveStore;
        auto& target = object.AddComponent<game::BuyPlaceGameTarget>();
        target._roomBuyPlace = place;
        target._moneyCounter = &content.RunningWallet();
        target.SetGameLoop(content.RunningLoop());
        target.SetAuthoredTargetType(wing->Type == game::BuildingRoomType::LeftRoom
                                         ? game::GameTargetType::BuildingLeftRoom
                                         : game::GameTargetType::BuildingRightRoom);
        target.SetPointer(&TargetPointer::Add(object, 3.8f));
        target.SetCameraTarget(&object.GetTransform());
        place._gameTarget = target;
        wing->_buyPlace = place;
    }
}

// Equips the keeper to carry animals: a stack point on its back, release points behind it, the
// inventory, and a pick-up zone that feeds the picker.
void AddHeroStack(SceneObject& keeper, GameContent& content, BuildingData& data, game::Building& building,
                  engine::Scene& scene) {
    engine::World& w = keeper.GetWorld();
    Transform* model = keeper.GetTransform().Find("Model");
    Transform& facing = model ? *model : keeper.GetTransform();
    // The x scale stands for all three axes, so the model is expected to be scaled evenly and not
    // to zero, since the offset below is divided by it.
    const float scale = model ? model->LocalScale().x : 1.0f;
    SceneObject& stack = w.CreateObject("StackPoint", &facing);
    // Dividing cancels the model's scale. At scale 0.5 the local offset is (0, 2.5, -0.9), which
    // comes out again as 1.25 up and 0.45 back in the keeper's units.
    stack.GetTransform().SetLocalPosition(Vector3(0, 1.25f, -0.45f) / scale);
    // Parented to the keeper rather than the model, so these offsets need no scale correction.
    SceneObject& release = w.CreateObject("ReleasePoints", &keeper.GetTransform());
    auto& releasePoints = release.AddComponent<game::DefaultPointsStorage>();
    for (int i = 0; i < 4; ++i) {
        SceneObject& p = w.CreateObject("ReleasePoint", &release.GetTransform());
        // The four points form a row behind the keeper at x = -1.2, -0.4, 0.4 and 1.2.
        p.GetTransform().SetLocalPosition({-1.2f + 0.8f * static_cast<float>(i), 0, -1.4f});
        releasePoints.AddPoint(p.AddComponent<game::Point>());
    }
    auto& inventory = keeper.AddComponent<game::HeroAnimalsInventory>();
    inventory._settings = &data.HeroStack;
    inventory._stackStartPoint = stack.GetTransform();
    inventory._jumpSettings = {1.0f, 0.35f, 1, engine::Ease::OutQuad};
    inventory._moveSettings = {0.3f, engine::Ease::OutQuad};
    inventory._releasePoints = releasePoints;
    inventory._bringingAnimalsData = &data.Bringing;
    inventory._building = building;
    inventory._store = content.GetPlatform().SaveStore;
    // A park without wild areas, or without a monitor in them, still gets a working stack setup;
    // the monitor, move zone and spawn points are then left unset.
    SceneObject* areas = scene.Find(ParkNames::WildAreas);
    if (auto* monitor = areas ? areas->GetComponentInChildren<game::WildAnimalsMonitor>(true) : nullptr) {
        inventory._monitor = *monitor;
        if (Transform* zone = monitor->GetTransform().Find("CatchZone"))
            inventory._animalsMoveZone = zone->Owner().GetComponent<engine::BoxCollider>();
        // Searched from the monitor's own object, so the spawn points belong to the same area as
        // the monitor and catch zone.
        inventory._animalSpawnPoints =
            monitor->Owner().GetComponentInChildren<game::AnimalSpawnPointsStorage>();
    }
    // Collider and listener sit on one child object, apart from the keeper's own components, and
    // the picker gets the listener by reference.
    SceneObject& zone = w.CreateObject("PickUpZone", &keeper.GetTransform());
    auto& sphere = zone.AddComponent<engine::SphereCollider>();
    sphere.IsTrigger = true;
    sphere.Radius = 1.3f;
    sphere.Center = {0, 0.6f, 0};
    auto& picker = keeper.AddComponent<game::HeroAnimalsPicker>();
    picker._pickUpZone = zone.AddComponent<game::TriggerListener>();
    picker._animalsInventory = inventory;
    picker._moveToInventorySettings = {1.2f, 0.4f, 1, engine::Ease::OutQuad};
}

} // namespace

void BuildBuilding(engine::Scene& scene, GameContent& content, game::GameType park) {
    engine::World& w = scene.GetWorld();
    ParkContent* parks = ParkContent::Of(w);
    AnimalContent* animals = AnimalContent::Of(w);
    SceneObject* buildingObject = scene.Find(ParkNames::Building);
    game::Building* building = buildingObject ? buildingObject->GetComponent<game::Building>() : nullptr;
    // Leaves before anything is created, so missing content or a missing building yields no
    // half-built set of objects.
    if (!parks || !animals || !building) return;
    engine::World::BuildScope scope(w);
    const ParkLayout& layout = parks->Park(park);
    game::ParkSettings& settings = content.Settings().Park(park);

    // Created before everything that stores pointers into it.
    auto& data = scene.CreateObject("BuildingData").AddComponent<BuildingData>();
    // Covers every known kind, not just the opened ones; which are open is read through the
    // OpenedAnimals pointer set next.
    for (const auto& [type, kind] : animals->Kinds)
        data.Bringing.AnimalTemplates.push_back(
            {type, WildAnimalTemplate(kind, *animals, &content.Models(), false)});
    data.Bringing.OpenedAnimals = &settings.OpenedAnimals;
    data.Settler.SettleDelay = layout.Rooms.SettleDelay;
    data.Settler.MoveAnimalByJump = layout.Rooms.MoveAnimalByJump;
    data.Settler.AnimalJumpSettings = layout.Rooms.AnimalJump;
    data.Settler.AnimalMoveSettings = layout.Rooms.AnimalMove;
    data.Settler.ColoredAnimalsData = &animals->Colors;
    data.Settler.BringingAnimalsData = &data.Bringing;
    data.Context.Rooms = &layout.Rooms;
    data.Context.Store = content.GetPlatform().SaveStore;
    data.Context.Content = &content;
    data.Context.Park = park;
    data.Context.Settler = &data.Settler;
    // The scaler settings are copied first and SizeData is set on the copy, leaving the layout
    // unchanged. Swapping the two lines would overwrite the pointer.
    data.Scaler = layout.Rooms.Scaler;
    data.Scaler.SizeData = &layout.Rooms.SizeData;
    data.Context.Scaler = &data.Scaler;
    // Context has to be complete by this line, because the loop below passes it to RoomTemplate
    // for each room.
    data.Context.SizeShowBefore = FirstExtensionTarget(settings.GameLoop, parks->RoomSizeTypeToGameTarget);
    for (const RoomKindContent& room : layout.Rooms.Rooms) {
        data.Rooms.Rooms.push_back({room.RoomType,
                                    RoomTemplate(room, data.Context),
                                    {room.Position.x, 0, room.Position.y},
                                    {0, room.Rotation, 0}});
        // This template keeps a reference to the loop's room entry, so the layout's room list must
        // not be resized or reordered afterwards.
        data.BuyPlaces.Data.push_back(
            {room.RoomType, room.Price, RoomBuyPlaceTemplate(room, content, park, data), false, {}});
        for (game::AnimalType kind : room.AnimalTypes)
            data.Kinds.Data.push_back({kind, room.RoomType});
        (room.Watching ? data.Interaction.WatchingRooms : data.Interaction.SaleRooms)
            .push_back(room.RoomType);
    }

    auto& controller = scene.CreateObject("Rooms").AddComponent<game::RoomsProgressController>();
    controller._building = *building;
    controller._openedAnimalsData = &settings.OpenedAnimals;
    controller._roomsData = &data.Rooms;
    controller._roomBuyPlacesData = &data.BuyPlaces;
    controller._animalTypeToRoomTypeData = &data.Kinds;
    controller._roomTypeToGameTargetData = &parks->RoomTypeToGameTarget;
    controller._roomSizeTypeToGameTargetData = &parks->RoomSizeTypeToGameTarget;
    controller._gameLoop = &settings.GameLoop;
    // Closes the circle: the controller already refers to the building, and the building now gets
    // the controller and the interaction lists.
    building->_roomsProgressController = controller;
    building->_roomsInteractionData = &data.Interaction;

    // Unlike the rooms, wings are read from the building's own BuildingRooms, and the layout adds
    // just position and price.
    BuildWingBuyPlaces(scene, content, park, *building, layout);
    if (SceneObject* keeper = scene.Find(ParkNames::Keeper))
        AddHeroStack(*keeper, content, data, *building, scene);
}

} // namespace content
