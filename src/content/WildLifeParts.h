#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Color.h"
#include "game/Types/GameType.h"

namespace engine {
class Image;
class ParticleEffect;
class Scene;
class SceneObject;
class Transform;
class World;
} // namespace engine

namespace game {
class CatchBar;
}

namespace content {

class AnimalContent;
class GameContent;
struct ButterflyMeadow;
struct Model;
struct ParkLayout;

// The pieces the wild-life builders share: signs and bars over animals and the keeper, sparkles, the
// areas' trigger zones.

/// World-space canvas of `width` x `height` metres hanging at `at` under `parent`.
engine::SceneObject& WorldCanvas(engine::World& w, engine::Transform& parent, const char* name,
                                 const engine::Vector3& at, float width, float height);
/// An image filling its canvas parent, `inset` units in from its edges.
engine::Image& CanvasImage(engine::World& w, engine::Transform& parent, const char* name, const char* sprite,
                           const engine::Color& color, float inset = 0);
/// The draining bar over a caught animal: a dark rounded frame with a bright fill.
game::CatchBar& AddCatchBar(engine::World& w, engine::SceneObject& root, float height);
/// A sparkle `height` over `parent`: a looping glitter, or a one-off burst.
engine::ParticleEffect& Sparkle(engine::World& w, engine::Transform& parent, const char* name,
                                const engine::Color& color, float height, bool looping);
/// A burst of paper over the keeper's head when a purchase is celebrated.
engine::ParticleEffect& Confetti(engine::World& w, engine::Transform& parent);
/// The model's height, for where the bar and the signs go.
float ModelTop(const Model& model);
/// A trigger box of a wild area on the zones' layer, standing on the ground at `center`.
engine::SceneObject& Zone(engine::World& w, engine::Transform& parent, const char* name,
                          const engine::Vector3& center, const engine::Vector3& size);
/// A meadow of flowers where butterflies flutter: the keeper's net works inside it.
void BuildButterflyMeadow(engine::Scene& scene, GameContent& content, game::GameType park,
                          const AnimalContent& animals, const ButterflyMeadow& meadow,
                          const ParkLayout& layout);

} // namespace content
