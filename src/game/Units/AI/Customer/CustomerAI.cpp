/*
 * Drives one customer through a visit: Init adds states for walking to a room, to a cashier and to
 * a way out, and enters the first. Completed moves are handed to whichever state is active, while
 * the other methods supply reactions such as emojis, rotations, delayed calls and the animal taken
 * along. SetParts has to come before Init, which needs the settings. Destroyed is raised once in a
 * customer's life, from Destroy or, failing that, from OnDestroy.
 */
#include "game/Units/AI/Customer/CustomerAI.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/Animals/SettledAnimal.h"
#include "game/AnimatorCode/AnimatorOverrider.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/GameLoopCode/GameTargets/ShowGameTarget.h"
#include "game/Logic/TriggerListener.h"
#include "game/MoneyCode/Cashier.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Services/CoroutineService.h"
#include "game/Units/AI/Customer/CustomerAISettings.h"
#include "game/Units/AI/Customer/CustomerMoveToCashierState.h"
#include "game/Units/AI/Customer/CustomerMoveToRoomState.h"
#include "game/Units/AI/Customer/CustomerTargetAnimalVisualizer.h"
#include "game/Units/AI/GlobalStates/MoveToDestroyPointState.h"
#include "game/Units/EmojiPlayer.h"
#include "game/Units/UnitLeader.h"

namespace game {

namespace {
// The action is taken by value so that the coroutine's own frame keeps it alive through the wait;
// a reference could dangle by then.
engine::Routine DelayedCustomerCall(std::function<void()> action, float delay) {
    co_await engine::WaitForSeconds{delay};
    if (action) action();
}
} // namespace

UnitLeader* CustomerAI::Leader() const {
    return _leader.Get();
}
CustomerTargetAnimalVisualizer* CustomerAI::TargetAnimalVisualizer() const {
    return _targetAnimalVisualizer.Get();
}
SettledAnimal* CustomerAI::TackedAnimal() const {
    return _tackedAnimal.Get();
}
ShowGameTarget* CustomerAI::GameTarget() const {
    return _gameTarget.Get();
}
Cashier* CustomerAI::TargetCashier() const {
    return _cashier.Get();
}
engine::Transform* CustomerAI::AnimalHoldingPoint() const {
    return _animalHoldingPoint.Get();
}

void CustomerAI::SetParts(const Parts& parts) {
    _targetAnimalVisualizer.Reset(parts.TargetAnimalVisualizer);
    _animatorOverrider.Reset(parts.AnimatorOverrider);
    _emojiPlayer.Reset(parts.EmojiPlayer);
    _talkEmojiSpawnPoint.Reset(parts.TalkEmojiSpawnPoint);
    _leader.Reset(parts.Leader);
    _animalHoldingPoint.Reset(parts.AnimalHoldingPoint);
    // The zone may be replaced on a live customer, so the subscription moves from the old zone to
    // the new one. On a disabled customer nothing is subscribed here, because OnEnable does it and
    // a second handler would be left over.
    const bool listening = IsActiveAndEnabled() && _talkZone;
    if (listening) _talkZone->Canceled.Unsubscribe(_talkToken);
    _talkZone.Reset(parts.TalkZone);
    if (IsActiveAndEnabled() && _talkZone)
        _talkToken = _talkZone->Canceled.Subscribe([this](engine::Collider& c) { OnTalkZoneLeft(c); });
    _settings = parts.Settings;
    _gameTarget.Reset(parts.GameTarget);
}

void CustomerAI::Init(AnimalRoom& targetRoom, Cashier& cashier, DefaultPointsStorage& destroyPoints,
                      CoroutineService& coroutineService) {
    // OnRoomEnter, OnLeave, OnPay and TryPlayEmojiAroundAnimalRoom read the settings without a
    // null check and rely on this.
    ZOO_ASSERT(_settings != nullptr, "a customer needs its settings");
    UnitAI::Init();
    _targetRoom = targetRoom;
    _cashier = cashier;
    _destroyPoints = destroyPoints;
    _coroutineService = coroutineService;
    if (AnimatorOverrider* overrider = _animatorOverrider.Get()) overrider->SetRandomOverride();
    if (CustomerTargetAnimalVisualizer* icon = _targetAnimalVisualizer.Get())
        icon->SetIcon(targetRoom.RoomType);

    AddState<CustomerMoveToRoomState>(*this, targetRoom);
    AddState<CustomerMoveToCashierState>(*this, cashier);
    Point* destroy = destroyPoints.GetRandomPoint();
    // The way out is drawn once, here, and stays the same for the whole visit. If the storage has
    // no point to give, the customer goes back to where it spawned.
    AddState<MoveToDestroyPointState>(*this, destroy ? destroy->Position() : SpawnPosition());
    Enter<CustomerMoveToRoomState>();
}

void CustomerAI::SpeedUp() {
    // The factor multiplies the current speed, so calls add up: two of them give 1.5 * 1.5 = 2.25
    // times the starting speed.
    if (engine::NavMeshAgent* agent = Agent()) agent->Speed *= 1.5f;
}

void CustomerAI::TryShow(const EmojisData& emojis) {
    if (EmojiPlayer* player = _emojiPlayer.Get()) player->TryShowEmoji(emojis);
}

void CustomerAI::OnRoomEnter() {
    TryShow(_settings->EmojisOnRoomEnter);
}

void CustomerAI::OnLeave() {
    TryShow(_settings->AngryEmojis);
}

void CustomerAI::OnPay() {
    Paid.Raise();
    TryShow(_settings->EmojisOnCashier);
}

// Looks for another living customer in the talk zone. Colliders that are gone or belong to
// something else are passed over, as are this customer's own collider and customers already being
// destroyed.
bool CustomerAI::OtherCustomerNear() const {
    const TriggerListener* zone = _talkZone.Get();
    if (!zone) return false;
    for (const auto& c : zone->CollidersInZone) {
        const engine::Collider* collider = c.Get();
        if (!collider) continue;
        const CustomerAI* other = collider->Owner().GetComponent<CustomerAI>();
        if (other && other != this && !other->Owner().IsDestroying()) return true;
    }
    return false;
}

void CustomerAI::TryPlayEmojiAroundAnimalRoom() {
    const float roll = engine::Random::Value();
    // The chance is in percent: at 25 a roll below 0.25 wins. The zone is searched only after a
    // winning roll, and if a condition fails the customer shows an ordinary room emoji instead.
    if (roll < _settings->ShowTalkEmojiChance / 100.0f && OtherCustomerNear() && _settings->TalkEmoji) {
        // _talkEmoji remembers a single object, so the old one is destroyed before its reference
        // is overwritten.
        RemoveTalkEmoji();
        engine::Transform* at = _talkEmojiSpawnPoint.Get();
        engine::SceneObject& talk =
            GetWorld().InstantiateUnder(_settings->TalkEmoji, at ? *at : GetTransform());
        _talkEmoji = talk;
        return;
    }
    TryShow(_settings->EmojisAroundAnimalRoom);
}

void CustomerAI::RemoveTalkEmoji() {
    if (engine::SceneObject* talk = _talkEmoji.Get()) GetWorld().Destroy(*talk);
    _talkEmoji.Reset();
}

// One neighbour leaving is not enough: the talk emoji stays while any other customer remains in
// the zone.
void CustomerAI::OnTalkZoneLeft(engine::Collider&) {
    if (_talkEmoji && !OtherCustomerNear()) RemoveTalkEmoji();
}

void CustomerAI::SetTackedAnimal(SettledAnimal& animal) {
    _tackedAnimal = animal;
    // The price follows the kind taken, so every kind's row of the cost table is what its buyer pays.
    _targetAnimalType = animal.Type;
}

// Without settings the duration is 0. OnDestroy kills the tweens on this transform, so a turn does
// not outlast the customer.
void CustomerAI::Rotate(const engine::Vector3& eulerAngles, std::function<void()> onComplete) {
    const float duration = _settings ? _settings->RotationDuration : 0.0f;
    auto tween = engine::Tweens::Rotate(GetTransform(), eulerAngles, duration);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void CustomerAI::CallWithDelay(std::function<void()> action, float delay) {
    // Pending calls die with the customer (they run on it) or when it leaves in anger.
    _delayed.push_back(StartRoutine(DelayedCustomerCall(std::move(action), delay)));
}

// Stops the calls still waiting, so that actions planned for an earlier part of the visit do not
// run later.
void CustomerAI::CancelDelayedCalls() {
    for (engine::RoutineHandle& h : _delayed)
        StopRoutine(h);
    _delayed.clear();
}

void CustomerAI::Destroy() {
    if (!_destroyedRaised) {
        // Set before raising, so a listener that ends up in Destroy again cannot cause a second
        // event. Listeners are told first, while the customer and its animal are still there.
        _destroyedRaised = true;
        Destroyed.Raise(*this);
    }
    // A led animal walks beside its buyer, not under it: it goes too. Carried and ridden ones are ours.
    if (SettledAnimal* animal = _tackedAnimal.Get(); animal && animal->MoveType() == CustomerMoveType::Follow)
        GetWorld().Destroy(animal->Owner());
    UnitAI::Destroy();
}

void CustomerAI::OnEnable() {
    UnitAI::OnEnable();
    // The active state is looked up when the move ends, not when subscribing, so a change of state
    // needs no new subscription.
    _moveToken = MoveCompleted.Subscribe([this](const engine::Vector3& at) {
        if (IState* state = ActiveState()) state->OnMoveComplete(at);
    });
    if (TriggerListener* zone = _talkZone.Get())
        _talkToken = zone->Canceled.Subscribe([this](engine::Collider& c) { OnTalkZoneLeft(c); });
}

void CustomerAI::OnDisable() {
    UnitAI::OnDisable();
    MoveCompleted.Unsubscribe(_moveToken);
    if (TriggerListener* zone = _talkZone.Get()) zone->Canceled.Unsubscribe(_talkToken);
}

void CustomerAI::Update() {
    UnitAI::Update();
    SettledAnimal* animal = _tackedAnimal.Get();
    // A ridden animal has to run as its rider moves, so its animation is set each frame from the
    // agent: on while the agent is enabled and the move is not finished.
    if (animal && animal->MoveType() == CustomerMoveType::Ride) {
        const engine::NavMeshAgent* agent = Agent();
        animal->SetRunAnimation(agent && agent->IsActiveAndEnabled() && !IsMovementCompleted());
    }
}

void CustomerAI::OnDestroy() {
    // The rotation tween may carry a completion callback, which must not run on a customer that is
    // gone.
    engine::Tweens::Kill(GetTransform());
    // Removed some other way than by a destroyer zone (the scene closing): nobody counts it any more.
    if (!_destroyedRaised) {
        _destroyedRaised = true;
        Destroyed.Raise(*this);
    }
    RemoveTalkEmoji();
    UnitAI::OnDestroy();
}

} // namespace game
