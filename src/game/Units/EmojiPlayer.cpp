/*
 * Spawns a randomly chosen emote under a unit after a random wait. TryShowEmoji settles limit,
 * chance and choice at once and leaves the spawning to a delayed routine started on this
 * component. ShowEmoji raises the counter when the emote appears, not when it is chosen.
 */
#include "game/Units/EmojiPlayer.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Extensions/Extensions.h"
#include "game/Services/ServiceLocator.h"

namespace game {

void EmojiPlayer::Setup(Range delay, int maxPlayTimes, engine::Transform* spawnPoint) {
    _delay = delay;
    _maxPlayTimes = maxPlayTimes;
    _spawnPoint.Reset(spawnPoint);
}

void EmojiPlayer::Awake() {
    _coroutineService.Reset(ServiceLocator::Get<CoroutineService>());
}

engine::Routine EmojiPlayer::ShowLater(std::function<void()> show, float delay) {
    co_await engine::WaitForSeconds{delay};
    show();
}

void EmojiPlayer::TryShowEmoji(const EmojisData& data) {
    if (_playTime >= _maxPlayTimes) return;
    // A ShowChance of 25 passes when the random value is below 0.25.
    if (!(engine::Random::Value() < static_cast<float>(data.ShowChance) / 100.0f)) return;
    if (data.Emojis.empty()) return;
    // A copy, captured by value below, so the wait does not depend on the caller's data staying
    // alive.
    const engine::Template emoji =
        data.Emojis[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(data.Emojis.size())))];
    const float delay = Extensions::GetRandomValue(_delay);
    // Looks again in case the service was not yet registered when Awake ran.
    if (!_coroutineService) _coroutineService.Reset(ServiceLocator::Get<CoroutineService>());
    auto show = [this, emoji] { ShowEmoji(emoji); };
    if (_coroutineService)
        StartRoutine(_coroutineService->CallWithDelay(std::move(show), delay));
    else
        StartRoutine(ShowLater(std::move(show), delay)); // a scene without the service still shows emotes
}

engine::SceneObject& EmojiPlayer::ShowEmoji(const engine::Template& emoji, engine::Transform* parent) {
    // Direct calls count towards the limit too, but are not stopped by it.
    ++_playTime;
    engine::Transform* under = parent ? parent : _spawnPoint ? _spawnPoint.Get() : &GetTransform();
    engine::SceneObject& shown = GetWorld().InstantiateUnder(emoji, *under);
    shown.GetTransform().SetLocalPosition(engine::Vec3::Zero);
    return shown;
}

} // namespace game
