#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/routine/Routine.h"
#include "game/Units/AI/UnitAI.h"

#include <functional>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class AnimalRoom;
class Cashier;
class CoroutineService;
class DefaultPointsStorage;
class EmojiPlayer;
struct WatcherAISettings;

/// A visitor who comes to look at the animals of a watching room: stands at a place along its fence,
/// stays a while with an emote, then pays at the room's own desk (or the main cashier) and leaves. A
/// taker (brought by car) instead drops money beside an animal and carries it off.
class WatcherAI : public UnitAI {
public:
    struct Parts {
        engine::Template MoneyTemplate;            ///< what a taker drops
        engine::Transform* HoldingPoint = nullptr; ///< where a taken animal sits; the money drop starts here
        game::EmojiPlayer* EmojiPlayer = nullptr;
        const WatcherAISettings* Settings = nullptr;
        /// Shown while looking (a camera in the hand); hidden once an animal is carried. Optional.
        engine::Transform* Prop = nullptr;
    };
    void SetParts(const Parts& parts);

    /// Called once by a spawner right after creation: stores what the watcher needs and walks to the room.
    void Init(AnimalRoom& targetRoom, Cashier& cashier, DefaultPointsStorage& destroyPoints,
              CoroutineService& coroutineService, bool taker);

    bool Taker() const { return _taker; }
    AnimalRoom* TargetRoom() const { return _targetRoom.Get(); }
    Cashier* MainCashier() const { return _cashier.Get(); }
    const WatcherAISettings& Settings() const { return *_settings; }
    const engine::Template& MoneyTemplate() const { return _moneyTemplate; }
    engine::Transform* HoldingPoint() const { return _holdingPoint.Get(); }
    engine::Transform* Prop() const { return _prop.Get(); }

    void ShowEmoji();
    void Rotate(const engine::Vector3& eulerAngles, std::function<void()> onComplete = {}) override;

    /// A delayed call that runs on the watcher (dies with it); the handle lets a state cancel it.
    engine::RoutineHandle CallWithDelay(std::function<void()> action, float delay);
    void CancelDelayedCall(engine::RoutineHandle& handle) { StopRoutine(handle); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Template _moneyTemplate;
    engine::Ref<engine::Transform> _holdingPoint;
    engine::Ref<EmojiPlayer> _emojiPlayer;
    const WatcherAISettings* _settings = nullptr;
    engine::Ref<engine::Transform> _prop;

    engine::Ref<AnimalRoom> _targetRoom;
    engine::Ref<Cashier> _cashier;
    engine::Ref<CoroutineService> _coroutineService;
    engine::Ref<DefaultPointsStorage> _destroyPoints;
    bool _taker = false;
    engine::EventToken _moveToken;
};

} // namespace game
