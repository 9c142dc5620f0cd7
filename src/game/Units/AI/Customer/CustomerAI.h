#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/RoomDoorZone.h"
#include "game/Types/AnimalType.h"
#include "game/Units/AI/UnitAI.h"

#include <vector>

namespace engine {
class Collider;
class SceneObject;
class Transform;
} // namespace engine

namespace game {

class AnimalRoom;
class AnimatorOverrider;
class Cashier;
class CoroutineService;
class CustomerTargetAnimalVisualizer;
class DefaultPointsStorage;
class EmojiPlayer;
class SettledAnimal;
class ShowGameTarget;
class TriggerListener;
class UnitLeader;
struct CustomerAISettings;
struct EmojisData;

/// A visitor who comes to buy an animal: queues at a sale room, takes an animal home (in its arms, on a
/// lead or riding it), pays for it at the cashier and walks off to the entrance. One who waits too long
/// without being promised an animal leaves angry.
class CustomerAI : public UnitAI, public IAnimalRoomCustomer, public IRoomDoorVisitor {
public:
    engine::Event<CustomerAI&> Destroyed;
    engine::Event<> Paid;
    engine::Event<SettledAnimal&> AnimalCanBeTacked;
    engine::Event<> AnimalPicked;

    bool TakeAnimalWithDelay() const { return _takeAnimalWithDelay; }
    bool CanLeave() const { return _canLeave; }
    /// The kind whose price the customer pays: the kind of the animal it took (see SetTackedAnimal).
    AnimalType TargetAnimalType() const { return _targetAnimalType; }
    SettledAnimal* TackedAnimal() const;
    AnimalRoom* TargetRoom() const { return _targetRoom.Get(); }
    Cashier* TargetCashier() const;
    ShowGameTarget* GameTarget() const;

    /// What the template wires in (besides the unit's own references).
    struct Parts {
        CustomerTargetAnimalVisualizer* TargetAnimalVisualizer = nullptr;
        game::AnimatorOverrider* AnimatorOverrider = nullptr;
        game::EmojiPlayer* EmojiPlayer = nullptr;
        engine::Transform* TalkEmojiSpawnPoint = nullptr;
        UnitLeader* Leader = nullptr;
        engine::Transform* AnimalHoldingPoint = nullptr;
        TriggerListener* TalkZone = nullptr;
        const CustomerAISettings* Settings = nullptr;
        ShowGameTarget* GameTarget = nullptr;
    };
    void SetParts(const Parts& parts);

    /// Called once by the spawner right after creation: stores what the customer needs, shows the icon of
    /// the room's animal and walks to the room's queue.
    void Init(AnimalRoom& targetRoom, Cashier& cashier, DefaultPointsStorage& destroyPoints,
              CoroutineService& coroutineService);

    void SpeedUp();
    void DisableTakeAnimalDelay() { _takeAnimalWithDelay = false; }
    void DisableLeavePossibility() { _canLeave = false; }
    /// The room hands the first customer of its queue its next free animal.
    void TakeAnimal(SettledAnimal& animal) override { AnimalCanBeTacked.Raise(animal); }
    /// The room's door zone saw the customer come in (once).
    void OnRoomEnter() override;
    void OnLeave();
    void OnPay();
    void OnAnimalPickUp() { AnimalPicked.Raise(); }
    void TryPlayEmojiAroundAnimalRoom();
    void RemoveTalkEmoji();
    void SetTackedAnimal(SettledAnimal& animal);
    /// Whether a talk bubble is shown now.
    bool IsTalking() const { return static_cast<bool>(_talkEmoji); }

    void Rotate(const engine::Vector3& eulerAngles, std::function<void()> onComplete = {}) override;
    void Destroy() override;

    /// A delayed call on the customer (cancelled with CancelDelayedCalls or with the customer).
    void CallWithDelay(std::function<void()> action, float delay);
    void CancelDelayedCalls();

    engine::Transform* AnimalHoldingPoint() const;
    UnitLeader* Leader() const;
    const CustomerAISettings& Settings() const { return *_settings; }
    CustomerTargetAnimalVisualizer* TargetAnimalVisualizer() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool OtherCustomerNear() const;
    void OnTalkZoneLeft(engine::Collider& body);
    void TryShow(const EmojisData& emojis);

    engine::Ref<CustomerTargetAnimalVisualizer> _targetAnimalVisualizer;
    engine::Ref<AnimatorOverrider> _animatorOverrider;
    engine::Ref<EmojiPlayer> _emojiPlayer;
    engine::Ref<engine::Transform> _talkEmojiSpawnPoint;
    engine::Ref<UnitLeader> _leader;
    engine::Ref<engine::Transform> _animalHoldingPoint;
    engine::Ref<TriggerListener> _talkZone;
    const CustomerAISettings* _settings = nullptr;
    engine::Ref<ShowGameTarget> _gameTarget;

    engine::Ref<AnimalRoom> _targetRoom;
    engine::Ref<Cashier> _cashier;
    engine::Ref<CoroutineService> _coroutineService;
    engine::Ref<DefaultPointsStorage> _destroyPoints;
    engine::Ref<SettledAnimal> _tackedAnimal;
    engine::Ref<engine::SceneObject> _talkEmoji;
    AnimalType _targetAnimalType = AnimalType::Fox;
    bool _takeAnimalWithDelay = true;
    bool _canLeave = true;
    bool _destroyedRaised = false;
    std::vector<engine::RoutineHandle> _delayed;
    engine::EventToken _moveToken, _talkToken;
};

} // namespace game
