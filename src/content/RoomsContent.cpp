/*
 * Turns a park's Rooms.json into a ParkRooms and refuses content whose fields contradict one
 * another, such as sizes that do not grow or an animal kind with two homes. ReadParkRooms reads
 * the park-wide sections first, then hands each entry of the room list to ReadRoom and compares
 * the results across rooms. Everything is gathered in a local object that replaces the caller's
 * only at the end, so a failed check leaves the caller's data as it was. The code relies on Fail
 * not returning: what follows a check uses the value without testing it again.
 */
#include "content/RoomsContent.h"

#include "content/ContentFile.h"
#include "game/Settings/MotionSettingsJson.h"

#include <map>
#include <set>

namespace content {

namespace {

using nlohmann::json;

// Checks what a single room can show by itself; clashes between rooms are left to ReadParkRooms.
// The caller passes the entry's place in the JSON as `at`, for example Rooms[2], and each field
// path is built on it, so an error points at Rooms[2].Sizes[1].Cost and not just at Cost.
RoomKindContent ReadRoom(const ContentFile& f, const json& r, const std::string& at) {
    if (!r.is_object()) f.Fail(at, "must be an object");
    RoomKindContent room;
    const std::string typeName = f.Text(r, "RoomType", at + ".RoomType");
    // An unknown name gives an empty result, so the value may be taken out only after the check
    // below.
    const auto type = game::ParseEnum<game::AnimalRoomType>(typeName);
    if (!type) f.Fail(at + ".RoomType", fmt::format("unknown room kind \"{}\"", typeName));
    room.RoomType = *type;
    const json& animals = f.List(r, "Animals", at + ".Animals");
    if (animals.empty()) f.Fail(at + ".Animals", "must name at least one animal kind");
    for (std::size_t i = 0; i < animals.size(); ++i) {
        const std::string path = fmt::format("{}.Animals[{}]", at, i);
        // The type is tested before the text is fetched, because fetching a string from another
        // JSON type throws the library's own error, which lacks the path.
        if (!animals[i].is_string() || animals[i].get<std::string>().empty())
            f.Fail(path, "must be the name of an animal kind");
        const auto kind = game::ParseEnum<game::AnimalType>(animals[i].get<std::string>());
        if (!kind) f.Fail(path, fmt::format("unknown animal kind \"{}\"", animals[i].get<std::string>()));
        // Name and kind are added together, so the same index in Animals and AnimalTypes means the
        // same animal.
        room.Animals.push_back(animals[i].get<std::string>());
        room.AnimalTypes.push_back(*kind);
    }
    room.Position = f.Vec2(f.Field(r, "Position", at + ".Position"), at + ".Position");
    room.Rotation = f.NumberOr(r, "Rotation", at + ".Rotation", 0.0f, -360.0f, 360.0f);
    if (const json* w = f.Optional(r, "Watching")) {
        if (!w->is_boolean()) f.Fail(at + ".Watching", "must be true or false");
        room.Watching = w->get<bool>();
    }
    room.Floor = f.Color(f.Field(r, "Floor", at + ".Floor"), at + ".Floor");
    room.Fence = f.Color(f.Field(r, "Fence", at + ".Fence"), at + ".Fence");
    room.Accent = f.Color(f.Field(r, "Accent", at + ".Accent"), at + ".Accent");
    // The cast drops any fraction, so 99.9 becomes 99, and the upper limit of 1e8 keeps the result
    // within an int.
    room.Price = static_cast<int>(f.Number(r, "Price", at + ".Price", 0.0f, 1e8f));
    const json& sizes = f.List(r, "Sizes", at + ".Sizes");
    if (sizes.empty()) f.Fail(at + ".Sizes", "must list at least the start size");
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::string path = fmt::format("{}.Sizes[{}]", at, i);
        const json& s = sizes[i];
        if (!s.is_object()) f.Fail(path, "must be an object with Size, Cost, Area and Props");
        RoomSizeLook look;
        look.Size = static_cast<int>(f.Number(s, "Size", path + ".Size", 1.0f, 64.0f));
        // Sizes must grow strictly: 2, 4, 4 fails at the third entry. The first entry has nothing
        // to be compared with, and back() may not be called on an empty list, hence the test in
        // front.
        if (!room.Sizes.empty() && look.Size <= room.Sizes.back().Size)
            f.Fail(path + ".Size", "must be larger than the size before it");
        look.Cost = static_cast<int>(f.Number(s, "Cost", path + ".Cost", 0.0f, 1e8f));
        look.Area = f.Vec2(f.Field(s, "Area", path + ".Area"), path + ".Area", 2.0f);
        const json& props = f.List(s, "Props", path + ".Props");
        for (std::size_t k = 0; k < props.size(); ++k) {
            const std::string pp = fmt::format("{}.Props[{}]", path, k);
            if (!props[k].is_object()) f.Fail(pp, "must be an object with Kind and Position");
            RoomProp prop;
            // The model it names is checked once the models are read.
            prop.Kind = f.Text(props[k], "Kind", pp + ".Kind");
            prop.Position = f.Vec2(f.Field(props[k], "Position", pp + ".Position"), pp + ".Position");
            // Positions count from the room's centre, so half the area lies on each side: an Area
            // of [5, 4] allows x from -2.5 to 2.5 and z, held in y, from -2 to 2. Only the prop's
            // centre is tested, whatever its Scale. Area has to be read before Props for this.
            if (std::abs(prop.Position.x) > look.Area.x * 0.5f ||
                std::abs(prop.Position.y) > look.Area.y * 0.5f)
                f.Fail(pp + ".Position", "must lie inside the room's Area");
            prop.Scale = f.NumberOr(props[k], "Scale", pp + ".Scale", 1.0f, 0.1f, 5.0f);
            prop.Rotation = f.NumberOr(props[k], "Rotation", pp + ".Rotation", 0.0f, -360.0f, 360.0f);
            look.Props.push_back(prop);
        }
        room.Sizes.push_back(std::move(look));
    }
    return room;
}

} // namespace

// An optional section that is left out gets the defaults of ParkRooms, not what `out` held before,
// because the result starts as a fresh object.
void ReadParkRooms(const std::filesystem::path& dir, const std::string& park, ParkRooms& out) {
    ContentFile f(dir, park + "/Rooms.json");
    const json& r = f.Root();
    ParkRooms rooms;
    const json& settler = f.Object(r, "Settler", "Settler");
    rooms.SettleDelay = f.Number(settler, "SettleDelay", "Settler.SettleDelay", 0.05f, 10.0f);
    if (const json* jump = f.Optional(settler, "MoveAnimalByJump")) {
        if (!jump->is_boolean()) f.Fail("Settler.MoveAnimalByJump", "must be true or false");
        rooms.MoveAnimalByJump = jump->get<bool>();
    }
    // Read is not given the ContentFile, so the file name is put in front of the path for its
    // messages. Jump and move settings are both read, whichever of them MoveAnimalByJump selects.
    f.Check(game::MotionSettingsJson::Read(f.Object(settler, "AnimalJump", "Settler.AnimalJump"),
                                           f.Name() + ": Settler.AnimalJump", rooms.AnimalJump));
    f.Check(game::MotionSettingsJson::Read(f.Object(settler, "AnimalMove", "Settler.AnimalMove"),
                                           f.Name() + ": Settler.AnimalMove", rooms.AnimalMove));
    const json& scaler = f.Object(r, "Scaler", "Scaler");
    f.Check(game::MotionSettingsJson::Read(f.Object(scaler, "SpawnScale", "Scaler.SpawnScale"),
                                           f.Name() + ": Scaler.SpawnScale",
                                           rooms.Scaler.SpawnScaleSettings));
    f.Check(game::MotionSettingsJson::Read(f.Object(scaler, "CounterPunch", "Scaler.CounterPunch"),
                                           f.Name() + ": Scaler.CounterPunch",
                                           rooms.Scaler.AnimalsCounterPunchScaleSettings));
    f.Check(game::MotionSettingsJson::Read(f.Object(scaler, "PlatformPunch", "Scaler.PlatformPunch"),
                                           f.Name() + ": Scaler.PlatformPunch",
                                           rooms.Scaler.PlatformPunchScaleSettings));
    if (const json* settled = f.Optional(r, "SettledAnimal")) {
        if (!settled->is_object()) f.Fail("SettledAnimal", "must be an object");
        rooms.SettledAnimal.SettleDelay =
            f.Number(*settled, "SettleDelay", "SettledAnimal.SettleDelay", 0.0f, 60.0f);
        rooms.SettledAnimal.MinMoveDistance =
            f.Number(*settled, "MinMoveDistance", "SettledAnimal.MinMoveDistance", 0.0f, 20.0f);
        const engine::Vector2 delay =
            f.Vec2(f.Field(*settled, "ChangePositionDelay", "SettledAnimal.ChangePositionDelay"),
                   "SettledAnimal.ChangePositionDelay");
        // The pair is a range, not a point: [2, 5] passes, [5, 2] fails, and equal ends such as
        // [3, 3] are allowed.
        if (delay.x < 0.1f || delay.y < delay.x)
            f.Fail("SettledAnimal.ChangePositionDelay", "must be [min, max] with 0.1 <= min <= max");
        rooms.SettledAnimal.ChangePositionDelay = {delay.x, delay.y};
    }
    if (const json* pickable = f.Optional(r, "PickableAnimal")) {
        if (!pickable->is_object()) f.Fail("PickableAnimal", "must be an object");
        rooms.PickableAnimal.InteractionDuration =
            f.Number(*pickable, "InteractionDuration", "PickableAnimal.InteractionDuration", 0.05f, 10.0f);
        rooms.PickableAnimal.DestroyDelay =
            f.Number(*pickable, "DestroyDelay", "PickableAnimal.DestroyDelay", 1.0f, 600.0f);
        f.Check(game::MotionSettingsJson::Read(f.Object(*pickable, "Jump", "PickableAnimal.Jump"),
                                               f.Name() + ": PickableAnimal.Jump",
                                               rooms.PickableAnimal.JumpSettings));
    }
    if (const json* pad = f.Optional(r, "SettlePad")) {
        if (!pad->is_object()) f.Fail("SettlePad", "must be an object with Size and WorkerSpot");
        rooms.SettlePadSize = f.Vec2(f.Field(*pad, "Size", "SettlePad.Size"), "SettlePad.Size", 1.2f, 10.0f);
        rooms.WorkerSpot =
            f.Vec2(f.Field(*pad, "WorkerSpot", "SettlePad.WorkerSpot"), "SettlePad.WorkerSpot");
    }
    {
        // This check stands outside the optional section, so it also covers the default pad and
        // spot. The default pad of 2.6 by 1.5 has halves of 1.3 and 0.75; less the margin of 0.5,
        // x may reach 0.8 and z 0.25 either way, and the default spot at -0.6, 0 fits. A pad side
        // under 1.0 would leave no valid spot at all.
        const float m = ParkRooms::SettlePadMargin;
        const engine::Vector2 half = rooms.SettlePadSize * 0.5f;
        if (std::abs(rooms.WorkerSpot.x) > half.x - m || std::abs(rooms.WorkerSpot.y) > half.y - m)
            f.Fail(
                "SettlePad.WorkerSpot",
                fmt::format("[{:g}, {:g}] is not on the settle pad: a worker needs {:g} m to its edge, so x "
                            "must lie within +-{:.2g} and z within +-{:.2g}",
                            rooms.WorkerSpot.x, rooms.WorkerSpot.y, m, half.x - m, half.y - m));
    }
    // Without this section the wings keep their default prices. The lower limit is 1 here, while a
    // room's own Price may be 0.
    if (const json* wings = f.Optional(r, "WingPrices")) {
        if (!wings->is_object()) f.Fail("WingPrices", "must be an object with LeftRoom and RightRoom");
        rooms.LeftWingPrice =
            static_cast<int>(f.Number(*wings, "LeftRoom", "WingPrices.LeftRoom", 1.0f, 1e8f));
        rooms.RightWingPrice =
            static_cast<int>(f.Number(*wings, "RightRoom", "WingPrices.RightRoom", 1.0f, 1e8f));
    }
    const json& list = f.List(r, "Rooms", "Rooms");
    if (list.empty()) f.Fail("Rooms", "must hold at least one room");
    // Both sets live across the whole loop, which is what lets a later room be checked against all
    // earlier ones.
    std::set<game::AnimalRoomType> seen;
    std::set<std::string> animals;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = fmt::format("Rooms[{}]", i);
        RoomKindContent room = ReadRoom(f, list[i], at);
        // ParkRooms::Find returns the first room of a kind, so a second one with the same kind
        // could never be found.
        if (!seen.insert(room.RoomType).second)
            f.Fail(at + ".RoomType", fmt::format("\"{}\" is listed twice", game::ToString(room.RoomType)));
        // A name repeated within one room's own list is refused here too, with the same message.
        for (const std::string& a : room.Animals)
            if (!animals.insert(a).second)
                f.Fail(at + ".Animals", fmt::format("\"{}\" lives in another room already", a));
        // The size table repeats Size and Cost from the room's looks: sizes 3 for 0 and 6 for 200
        // give the rows {3, 0} and {6, 200}. It must be built before the room is moved into the
        // list below.
        game::AnimalRoomSizeData sizes;
        sizes.RoomType = room.RoomType;
        for (const RoomSizeLook& s : room.Sizes)
            sizes.Data.push_back({s.Size, s.Cost});
        // One table is added per room, so SizeData.Data and Rooms stay in the same order.
        rooms.SizeData.Data.push_back(std::move(sizes));
        rooms.Rooms.push_back(std::move(room));
    }
    // The old rooms are destroyed here, so pointers that Find returned from `out` earlier must not
    // be used afterwards.
    out = std::move(rooms);
}

} // namespace content
