#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/Extensions/Range.h"
#include "game/Services/CoroutineService.h"
#include "game/Units/EmojisData.h"

#include <functional>

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace game {

/// Shows emotes (small particle effects above the head) with a chance, after a random delay, a limited
/// number of times in the unit's life.
class EmojiPlayer : public engine::Component {
public:
    void Setup(Range delay, int maxPlayTimes, engine::Transform* spawnPoint);

    void Awake() override;

    /// Unless the limit is reached, with the data's chance: one of its emotes after a delay from the range.
    /// The limit is tested here only, so emotes already waiting are still shown.
    void TryShowEmoji(const EmojisData& data);
    /// Shows this emote now under `parent` (the spawn point when nullptr) and counts it.
    engine::SceneObject& ShowEmoji(const engine::Template& emoji, engine::Transform* parent = nullptr);

    int PlayTime() const { return _playTime; }

private:
    engine::Routine ShowLater(std::function<void()> show, float delay);

    Range _delay{0.0f, 0.0f};
    int _maxPlayTimes = 1;
    engine::Ref<engine::Transform> _spawnPoint;
    int _playTime = 0;
    engine::Ref<CoroutineService> _coroutineService;
};

} // namespace game
