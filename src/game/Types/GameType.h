#pragma once

#include <optional>
#include <string_view>

namespace game {

/// Which park the bootstrap starts.
enum class GameType { Default = 0, Dinosaurs = 1 };

/// "Game" for Default, "GameDinosaurs" for Dinosaurs, "" otherwise.
std::string_view GameSceneName(GameType type);
/// The game type whose scene has that name.
std::optional<GameType> GameTypeOfScene(std::string_view sceneName);

} // namespace game
