#pragma once

#include "engine/core/Component.h"
#include "game/Attributes/AutoRegisteredService.h"
#include "game/Services/IRegistrable.h"

#include <string>

namespace game {

/// Loads scenes in place of the current one (at the end of the frame); everything not kept across loads
/// goes with the old scene.
class SceneLoader : public engine::Component, public IRegistrable {
public:
    using Attribute = AutoRegisteredService;
    static constexpr const char* ServiceName = "SceneLoader";

    void LoadScene(const std::string& sceneName);
    void ReloadCurrentScene();
    int GetSceneCount() const;
    int GetCurrentSceneIndex() const;
};

} // namespace game
