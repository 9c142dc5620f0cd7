#pragma once

#include "game/Types/GameType.h"

#include <filesystem>
#include <string>

namespace engine {
class World;
class ISaveStore;
class AnalyticsSink;
class HapticSink;
class IAudioBackend;
class Joystick;
class StateOut;
struct PlayerPrefs;
} // namespace engine

namespace game {
struct Settings;
}

namespace content {

/// What the app hands the game: the platform's services (owned by the app, they must outlive the World)
/// and the run's options.
struct Platform {
    engine::ISaveStore* SaveStore = nullptr;    ///< required
    engine::AnalyticsSink* Analytics = nullptr; ///< optional: no events without it
    engine::HapticSink* Haptics = nullptr;      ///< optional
    engine::IAudioBackend* Audio = nullptr;     ///< optional: silent without it
    engine::Joystick* Joystick = nullptr;       ///< optional: the input service then has a stick of its own
    engine::StateOut* StateOut = nullptr;       ///< optional: gets the "scene" and "currentTarget" providers
    game::GameType GameType = game::GameType::Default; ///< the park the bootstrap starts (--scene)
    bool NewGame = false;                 ///< wipe the saved progress before loading it (--new-game)
    engine::PlayerPrefs* Prefs = nullptr; ///< optional: the player's own switches, kept and written back
    bool Release = false;                 ///< release build: development logging off
    std::filesystem::path ContentDir = ZOO_CONTENT_DIR;
};

/// Loads and checks the content tree into the world without starting anything, so that a run with bad
/// content stops before it opens or creates a save. False with one line in `error`, as RegisterScenes.
bool LoadContent(engine::World& world, const std::filesystem::path& contentDir, std::string* error);

/// Loads and checks content/ (unless LoadContent did), and registers the scenes "Bootstrap", "Game" and
/// "GameDinosaurs" with the world. Call once per World, before StartGame. On bad content returns false with
/// one line in `error`
/// ("content FILE: FIELD: what is wrong"); the app prints it and exits with 2.
bool RegisterScenes(engine::World& world, const Platform& platform, std::string* error);

/// Loads "Bootstrap" at once (outside a frame); it loads the park of Platform::GameType at the end of the
/// next frame.
void StartGame(engine::World& world);

/// The settings of the run (after RegisterScenes), or nullptr.
game::Settings* RunSettings(engine::World& world);

} // namespace content
