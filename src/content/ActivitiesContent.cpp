/*
 * Reads the camera, activity and park JSON files into one ActivitiesContent, checks the values as
 * it goes, and keeps the result as a system of the world. Load is the way in: it calls Read, which
 * runs one reader per file over the same object, and the object reaches the world only if all of
 * them succeed. The readers report a bad field through ContentFile::Fail and rely on it not
 * returning, as the code after it uses the checked value at once. When the world ends, the
 * destructor withdraws the state providers registered for it.
 */
#include "content/ActivitiesContent.h"

#include <cmath>

#include "content/ContentFile.h"
#include "content/ModelLibrary.h"
#include "engine/platform/StateOut.h"
#include "game/Settings/MotionSettingsJson.h"

#include <fmt/format.h>

namespace content {

namespace {

using nlohmann::json;
using File = ContentFile;

// Fills the blend time, the ride view and one row of settings per target type. The path built for
// each row, such as Settings[2].Delay, lets a message point at the exact entry.
void ReadCameras(const std::filesystem::path& dir, ActivitiesContent& out) {
    File f(dir, "Shared/Cameras.json");
    const json& r = f.Root();
    out.DefaultBlend = f.Number(r, "DefaultBlend", "DefaultBlend", 0.0f, 10.0f);
    out.RideCameraOffset = f.Vec3(f.Field(r, "RideOffset", "RideOffset"), "RideOffset");
    // A height of exactly 0.5 is refused too; the default offset, with y 21, is well clear of it.
    if (out.RideCameraOffset.y <= 0.5f) f.Fail("RideOffset", "must look from above (y above 0.5)");
    const json& rows = f.List(r, "Settings", "Settings");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string path = fmt::format("Settings[{}]", i);
        if (!rows[i].is_object()) f.Fail(path, "must be an object");
        game::CameraSettings s;
        const std::string name = f.Text(rows[i], "TargetType", path + ".TargetType");
        const auto type = game::ParseEnum<game::GameTargetType>(name);
        // None parses as a target type but names nothing to show, so it is turned away like an
        // unknown word.
        if (!type || *type == game::GameTargetType::None)
            f.Fail(path + ".TargetType", fmt::format("unknown target \"{}\"", name));
        // Rows are looked up by target type, so a second row for the same type would be ambiguous.
        // The check sees the rows stored so far, which is why it has to come before the push_back.
        if (out.Cameras.GetSettings(*type))
            f.Fail(path + ".TargetType", fmt::format("\"{}\" has a row already", name));
        s.TargetType = *type;
        s.Delay = f.Number(rows[i], "Delay", path + ".Delay", 0.0f, 60.0f);
        s.ShowTargetDuration =
            f.Number(rows[i], "ShowTargetDuration", path + ".ShowTargetDuration", 0.0f, 60.0f);
        s.TransitionToDuration =
            f.Number(rows[i], "TransitionToDuration", path + ".TransitionToDuration", 0.0f, 10.0f);
        s.TransitionFromDuration =
            f.Number(rows[i], "TransitionFromDuration", path + ".TransitionFromDuration", 0.0f, 10.0f);
        s.FollowOffset =
            f.Vec3(f.Field(rows[i], "FollowOffset", path + ".FollowOffset"), path + ".FollowOffset");
        s.AimOffset = f.Vec3(f.Field(rows[i], "AimOffset", path + ".AimOffset"), path + ".AimOffset");
        // It is the length of the whole offset that counts, not one axis: (0.6, 0, 0.6) is about
        // 0.85 long and is refused.
        if (glm::length(s.FollowOffset) < 1.0f)
            f.Fail(path + ".FollowOffset", "must keep the camera at least a metre from what it shows");
        out.Cameras.Settings.push_back(s);
    }
}

// Reads the settings both parks share, in three blocks: transport, cleaning and car. Limits that
// involve two or more fields are checked once those fields are in.
void ReadActivities(const std::filesystem::path& dir, ActivitiesContent& out) {
    File f(dir, "Shared/Activities.json");
    const json& t = f.Object(f.Root(), "Transport", "Transport");
    out.TransportCooldown = f.Number(t, "CooldownTime", "Transport.CooldownTime", 0.0f, 3600.0f);
    out.TransportInteraction = f.Number(t, "InteractionTime", "Transport.InteractionTime", 0.05f, 60.0f);
    // The motion reader knows nothing of this file, so it is given the file name and field path to
    // put before its own message.
    f.Check(game::MotionSettingsJson::Read(f.Object(t, "MountJump", "Transport.MountJump"),
                                           f.Name() + ": Transport.MountJump", out.MountJump));
    out.ReturnMoveDelay = f.Number(t, "ReturnMoveDelay", "Transport.ReturnMoveDelay", 0.0f, 60.0f);
    out.ReturnSpeed = f.Number(t, "ReturnSpeed", "Transport.ReturnSpeed", 0.5f, 50.0f);
    const json& c = f.Object(f.Root(), "Cleaning", "Cleaning");
    out.CleanDuration = f.Number(c, "CleanDuration", "Cleaning.CleanDuration", 0.05f, 60.0f);
    out.ToolInteractionDuration =
        f.Number(c, "ToolInteractionDuration", "Cleaning.ToolInteractionDuration", 0.05f, 60.0f);
    out.GarbageMinScale = f.Number(c, "GarbageMinScale", "Cleaning.GarbageMinScale", 0.0f, 1.0f);
    const engine::Vector2 delay = f.Vec2(f.Field(c, "AnimalGarbageDelay", "Cleaning.AnimalGarbageDelay"),
                                         "Cleaning.AnimalGarbageDelay");
    // The pair is read as x for the least and y for the greatest delay. [60, 120] and [60, 60]
    // pass; [0.5, 10] and [90, 60] do not.
    if (delay.x < 1.0f || delay.y < delay.x || delay.y > 3600.0f)
        f.Fail("Cleaning.AnimalGarbageDelay", "must be [min, max] seconds with 1 <= min <= max <= 3600");
    out.AnimalGarbageDelay = {delay.x, delay.y};
    f.Check(game::MotionSettingsJson::Read(f.Object(c, "GarbageSpawn", "Cleaning.GarbageSpawn"),
                                           f.Name() + ": Cleaning.GarbageSpawn", out.GarbageSpawn));

    const json& car = f.Object(f.Root(), "Car", "Car");
    out.Car.StopDuration = f.Number(car, "StopDuration", "Car.StopDuration", 0.5f, 600.0f);
    f.Check(game::MotionSettingsJson::Read(f.Object(car, "ToStop", "Car.ToStop"), f.Name() + ": Car.ToStop",
                                           out.Car.MoveSettingsToStopPoint));
    f.Check(game::MotionSettingsJson::Read(f.Object(car, "ToFinish", "Car.ToFinish"),
                                           f.Name() + ": Car.ToFinish", out.Car.MoveSettingsToFinishPoint));
    if (out.Car.MoveSettingsToStopPoint.Duration < 0.5f || out.Car.MoveSettingsToFinishPoint.Duration < 0.5f)
        f.Fail("Car.ToStop", "the car drives at least half a second each way");
    out.CarSpawnDelay = f.Number(car, "SpawnDelay", "Car.SpawnDelay", 0.1f, 60.0f);
    out.CarTakerSpawnDelay = f.Number(car, "TakerSpawnDelay", "Car.TakerSpawnDelay", 0.0f, 3600.0f);
    out.CarButtonInteraction = f.Number(car, "ButtonInteraction", "Car.ButtonInteraction", 0.05f, 60.0f);
    out.CarButtonCooldown = f.Number(car, "ButtonCooldown", "Car.ButtonCooldown", 1.0f, 3600.0f);
    out.ShowBusTime = f.Number(car, "ShowBusTime", "Car.ShowBusTime", 1.0f, 3600.0f);
    // A call while the car is still out would snatch it back to the start of its road.
    const float cycle = out.Car.MoveSettingsToStopPoint.Duration + out.Car.StopDuration +
                        out.Car.MoveSettingsToFinishPoint.Duration;
    // With 4 seconds in, 10 at the stop and 4 out, the round is 18 seconds: a cooldown of 18
    // passes and 17 is refused. A change to either motion or to the stop can therefore make an
    // untouched cooldown invalid.
    if (out.CarButtonCooldown < cycle)
        f.Fail("Car.ButtonCooldown", fmt::format("must be at least the car's round ({} s)", cycle));
}

// Reads one park's own file. The park argument is the name of its folder under the content
// directory, while ride models come from the shared folder.
void ReadParkActivities(const std::filesystem::path& dir, const std::string& park, ParkActivities& out) {
    File f(dir, park + "/activities.json");
    const json& r = f.Root();
    out.RideModel = f.Text(r, "RideModel", "RideModel");
    const std::filesystem::path model = dir / "Shared" / "Models" / (out.RideModel + ".json");
    // Looking for the model file here turns a misspelt name into a content error at load, instead
    // of a missing mount in the running park.
    if (!std::filesystem::is_regular_file(model))
        f.Fail("RideModel", fmt::format("\"{}\" is not a model of Shared/Models", out.RideModel));
    // The number arrives as a float, so 99.5 has to be refused by hand before the cast would cut
    // it to 99. Whole numbers up to the limit of a million are exact in a float.
    const float price = f.Number(r, "TransportPrice", "TransportPrice", 1, 1000000);
    if (price != std::floor(price)) f.Fail("TransportPrice", "must be a whole number");
    out.TransportPrice = static_cast<int>(price);
    out.ToolStand = f.Vec2(f.Field(r, "ToolStand", "ToolStand"), "ToolStand");
    const json& garbage = f.List(r, "Garbage", "Garbage");
    // Checked before the loop, so an overlong list is refused before any place is stored.
    if (garbage.size() > 64) f.Fail("Garbage", "must hold at most 64 places");
    for (std::size_t i = 0; i < garbage.size(); ++i)
        out.Garbage.push_back(f.Vec2(garbage[i], fmt::format("Garbage[{}]", i)));

    const json& car = f.Object(r, "Car", "Car");
    const std::string room = f.Text(car, "Room", "Car.Room");
    const auto roomType = game::ParseEnum<game::AnimalRoomType>(room);
    if (!roomType) f.Fail("Car.Room", fmt::format("unknown room \"{}\"", room));
    out.CarRoom = *roomType;
    out.CarRoadZ = f.Number(car, "RoadZ", "Car.RoadZ", -200.0f, 200.0f);
    out.CarSpawnX = f.Number(car, "SpawnX", "Car.SpawnX", -200.0f, 200.0f);
    out.CarStopX = f.Number(car, "StopX", "Car.StopX", -200.0f, 200.0f);
    out.CarFinishX = f.Number(car, "FinishX", "Car.FinishX", -200.0f, 200.0f);
    // The car may drive in either direction, but the stop must lie strictly between the ends. 60,
    // 2, -60 passes the first test and -60, 2, 60 the second; a stop equal to either end fails
    // both.
    if (!((out.CarSpawnX > out.CarStopX && out.CarStopX > out.CarFinishX) ||
          (out.CarSpawnX < out.CarStopX && out.CarStopX < out.CarFinishX)))
        f.Fail("Car.StopX", "must lie between SpawnX and FinishX");
    out.CarBody = f.Color(f.Field(car, "Body", "Car.Body"), "Car.Body");
    out.CarStripe = f.Color(f.Field(car, "Stripe", "Car.Stripe"), "Car.Stripe");
    out.CarRoof = f.Color(f.Field(car, "Roof", "Car.Roof"), "Car.Roof");
}

} // namespace

// The files are read in a fixed order: cameras, shared activities, then the two parks. With
// mistakes in several files, the earliest in that order is the one reported. The folder names pair
// with the two members that Park chooses between.
std::unique_ptr<ActivitiesContent> ActivitiesContent::Read(const std::filesystem::path& contentDir,
                                                           std::string* error) {
    return ReadAll<ActivitiesContent>(error, [&](ActivitiesContent& c) {
        ReadCameras(contentDir, c);
        ReadActivities(contentDir, c);
        ReadParkActivities(contentDir, "Game", c.Game);
        ReadParkActivities(contentDir, "GameDinosaurs", c.GameDinosaurs);
    });
}

// A second call for the same world returns true at once, without touching the files or the error
// string.
bool ActivitiesContent::Load(engine::World& world, const std::filesystem::path& contentDir,
                             std::string* error) {
    if (Of(world)) return true;
    std::unique_ptr<ActivitiesContent> read = Read(contentDir, error);
    if (!read) return false;
    // The content is moved into the world and the emptied object is destroyed on return, which
    // runs the destructor below. That does nothing here, because RegisteredStateOut is still null
    // until a park is built.
    world.AddSystem<ActivitiesContent>(std::move(*read));
    return true;
}

} // namespace content

namespace content {

// The providers hold a pointer to the world, so they must not stay registered once it has ended.
// The names have to match those BuildActivities registers, and the StateOut must still be alive at
// this point.
ActivitiesContent::~ActivitiesContent() {
    if (!RegisteredStateOut) return;
    for (const char* name : {"camera", "ride", "garbage", "car"})
        RegisteredStateOut->UnregisterProvider(name);
}

} // namespace content
