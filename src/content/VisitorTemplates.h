#pragma once

#include "engine/core/Template.h"
#include "game/Types/GameType.h"
#include "game/Units/AI/UnitAI.h"

#include <string>
#include <vector>

namespace engine {
class World;
class SceneObject;
class Transform;
} // namespace engine

namespace game {
struct ModelsStyleSettings;
struct UnitModelsData;
} // namespace game

namespace content {

class ModelLibrary;

/// The toy people of content/Shared/Models that visitors are drawn as.
const std::vector<std::string>& VisitorLooks();

/// What the concrete visitor templates (customers, watchers) wire their AI with.
struct VisitorBody {
    game::UnitAI::References Refs;
    engine::Transform* Model = nullptr;      ///< the default model's root (what the pose animator moves)
    engine::Transform* HoldPoint = nullptr;  ///< where a carried animal sits
    engine::Transform* EmojiPoint = nullptr; ///< above the head
};

/// The body every visitor shares, on `root`: a navigation agent at a stroll, a trigger capsule so zones
/// see it (it blocks nobody), the unit animator with its pose animator, and one look picked at random.
/// Add the visitor's AI component after it and hand it `Refs`.
VisitorBody BuildVisitorBody(engine::SceneObject& root, const ModelLibrary& models,
                             game::ModelsStyleSettings* style, const game::UnitModelsData* secondModels);

/// A customer: the visitor body with its customer AI, emotes, a wish bubble over its head showing the
/// animal it wants, a talk zone round it, a lead for an animal that follows, and the tutorial's show
/// target (idle unless the spawner makes it the first customer).
engine::Template CustomerTemplate(engine::World& world, game::GameType park);

/// A watcher: the visitor body with its watcher AI, emotes and a camera in its hand for snapshots of the
/// animals (put away when it carries an animal off). Takers drop the park's money.
engine::Template WatcherTemplate(engine::World& world, game::GameType park);

/// A speech bubble that bobs over a customer chatting with others nearby.
engine::Template TalkBubble();

/// A second-style model of one look: the model with its own animator, driver, pose animator and UnitModel.
engine::Template VisitorModelTemplate(const ModelLibrary& models, const std::string& look);

} // namespace content
