/*
 * Maps each park to its scene name and back; the two functions spell out the same pairs
 * separately, so a new park changes both.
 */
#include "game/Types/GameType.h"

namespace game {

std::string_view GameSceneName(GameType type) {
    switch (type) {
    case GameType::Default:
        return "Game";
    case GameType::Dinosaurs:
        return "GameDinosaurs";
    }
    return {};
}

std::optional<GameType> GameTypeOfScene(std::string_view sceneName) {
    if (sceneName == "Game") return GameType::Default;
    if (sceneName == "GameDinosaurs") return GameType::Dinosaurs;
    return std::nullopt;
}

} // namespace game
