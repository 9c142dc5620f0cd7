/*
 * Drives a watcher from the moment it heads for a room's fence until it is sent to the destroy
 * point. The walking state claims a place, turns the watcher, lets it stay, and then picks one
 * follow-up: taking an animal, paying at the room's desk, or queueing at the main cashier. Each of
 * those ends in MoveToDestroyPointState, which is also the way out when something needed is
 * missing. Much of the work runs in delayed calls and tween callbacks, so these check that their
 * state is still active before changing anything, and the timers are cancelled on Exit.
 */
#include "game/Units/AI/Watcher/WatcherStates.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/Tween.h"
#include "game/Animals/SettledAnimal.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomSettler.h"
#include "game/Extensions/Extensions.h"
#include "game/Extensions/NavExtensions.h"
#include "game/MoneyCode/Cashier.h"
#include "game/MoneyCode/Money.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Units/AI/GlobalStates/MoveToDestroyPointState.h"
#include "game/Units/AI/Watcher/WatcherAI.h"
#include "game/Units/AI/Watcher/WatcherAISettings.h"

namespace game {

// --- walking to the room and watching ---

void WatcherMoveToRoomState::Enter() {
    _movementComplete = false;
    _turning = false;
    AnimalRoom* room = _room.Get();
    Point* point = room && room->QueuePoints ? room->QueuePoints->GetRandomPoint() : nullptr;
    if (!point) {
        // Every place along the fence is taken: nothing to see from here, so the watcher goes home.
        _watcher.Enter<MoveToDestroyPointState>();
        return;
    }
    _queuePoint.Reset(point);
    // The place can move while the watcher walks or stands there, so each change sends it off
    // again; the arrival is then handled by OnMoveComplete.
    _positionToken = point->PositionChanged.Subscribe([this] {
        if (Point* p = _queuePoint.Get()) _watcher.MoveToPoint(*p);
    });
    _amountToken = room->AmountChanged.Subscribe([this](int amount) { OnAmountChanged(amount); });
    _watcher.MoveToPoint(*point);
}

void WatcherMoveToRoomState::OnMoveComplete(const engine::Vector3& reachedPosition) {
    Point* point = _queuePoint.Get();
    // The agent stops on the navmesh, not at the raw point, so the arrival is compared with the
    // sampled position and height is ignored. An arrival at a spot the place has since left
    // doesn't match and starts no stay.
    if (!point || !SameXZ(reachedPosition, NavExtensions::GetNavMeshSampledPosition(point->Position())))
        return;
    // Back at a place that moved: face the animals again, but the stay already under way goes on.
    if (_movementComplete || _turning) {
        _watcher.Rotate(point->TargetRotation);
        return;
    }
    _turning = true;
    _watcher.Rotate(point->TargetRotation, [this] { OnTurned(); });
}

void WatcherMoveToRoomState::OnTurned() {
    // The turn may finish after the state was left; without this check the stay's timers would
    // start in a state that is no longer active.
    if (!_watcher.IsActive<WatcherMoveToRoomState>() || _movementComplete) return;
    _turning = false;
    _movementComplete = true;
    const WatcherAISettings& s = _watcher.Settings();
    const float stay = Extensions::GetRandomValue(s.StayDuration);
    // The emoji falls between half and two thirds of the way through the stay: with a stay of 6, a
    // divisor of 2 gives 3 and a divisor of 1.5 gives 4.
    const float divisor = engine::Random::Range(1.5f, 2.0f);
    _emojiCall = _watcher.CallWithDelay([this] { _watcher.ShowEmoji(); }, stay / divisor);
    _choiceCall = _watcher.CallWithDelay([this] { ChooseNextState(); }, stay);
}

void WatcherMoveToRoomState::OnAmountChanged(int amount) {
    // Only an emptied room matters; a change that leaves at least one animal doesn't touch the
    // stay.
    if (amount > 0) return;
    if (_movementComplete) {
        ChooseNextState();
        return;
    }
    // Emptied before the watcher had settled in: it saw nothing and pays nothing.
    _watcher.Enter<MoveToDestroyPointState>();
}

// The order decides: a taker takes an animal even where the room has a desk, and the room's own
// desk comes before the main cashier. With no desk and no free place in the main queue, the
// watcher leaves without paying.
void WatcherMoveToRoomState::ChooseNextState() {
    if (!_watcher.IsActive<WatcherMoveToRoomState>()) return;
    AnimalRoom* room = _room.Get();
    Cashier* main = _watcher.MainCashier();
    if (_watcher.Taker())
        _watcher.Enter<TakeState>();
    else if (room && room->HasCashier && room->Cashier)
        _watcher.Enter<PayState>();
    else if (main && main->QueuePoints && main->QueuePoints->HasAvailable())
        _watcher.Enter<WatcherMoveToCashierState>();
    else
        _watcher.Enter<MoveToDestroyPointState>();
}

void WatcherMoveToRoomState::Exit() {
    if (Point* point = _queuePoint.Get()) point->PositionChanged.Unsubscribe(_positionToken);
    if (AnimalRoom* room = _room.Get()) room->AmountChanged.Unsubscribe(_amountToken);
    _positionToken = {};
    _amountToken = {};
    // Whatever ended the stay, the choice scheduled at its end must not run later as well: a watcher
    // pays once.
    _watcher.CancelDelayedCall(_choiceCall);
    _watcher.CancelDelayedCall(_emojiCall);
    _turning = false;
    if (Point* point = _queuePoint.Get()) {
        // Cleared before the release, so QueuePoint() already answers null while Release runs. If
        // Enter found no place, there is nothing to give back.
        _queuePoint.Reset();
        point->Release();
    }
}

// --- paying at the room's desk ---

void PayState::Enter() {
    _paid = false;
    const WatcherAISettings& s = _watcher.Settings();
    _payCall = _watcher.CallWithDelay([this] { Pay(); }, s.PayDelay);
    // Leaving also pays, so the payment doesn't depend on which delay is shorter: with a PayDelay
    // of 2 and a MoveToSpawnDelay of 1, it pays at 1 and Exit cancels the call due at 2.
    _leaveCall = _watcher.CallWithDelay(
        [this] {
            if (!_watcher.IsActive<PayState>()) return;
            Pay(); // both due on the same frame: the payment still comes first
            _watcher.Enter<MoveToDestroyPointState>();
        },
        s.MoveToSpawnDelay);
}

void PayState::Pay() {
    if (_paid || !_watcher.IsActive<PayState>()) return;
    // Set before the desk is looked up, so a desk that is gone uses up the payment too.
    _paid = true;
    if (Cashier* desk = _desk.Get()) desk->Pay(_watcher.Settings().PayAmount, _watcher);
}

void PayState::Exit() {
    _watcher.CancelDelayedCall(_payCall);
    _watcher.CancelDelayedCall(_leaveCall);
}

// --- queueing at the main cashier ---

WatcherMoveToCashierState::WatcherMoveToCashierState(WatcherAI& watcher, Cashier& cashier)
    : MoveToCashierGlobalState(watcher, cashier), _watcher(watcher) {}

void WatcherMoveToCashierState::Enter() {
    _paying = false;
    MoveToCashierGlobalState::Enter();
}

void WatcherMoveToCashierState::StartPayProcess() {
    StopWaitingForWorker();
    if (_paying) return; // the head place reached again after the queue moved
    _paying = true;
    const WatcherAISettings& s = _watcher.Settings();
    // Both delays count from the first time the head place is served: with a PayDelay of 1 and a
    // MoveToSpawnDelay of 3, the watcher walks off 2 after paying.
    _payCall = _watcher.CallWithDelay(
        [this] {
            if (_watcher.IsActive<WatcherMoveToCashierState>()) Pay();
        },
        s.PayDelay);
    _leaveCall = _watcher.CallWithDelay(
        [this] {
            if (_watcher.IsActive<WatcherMoveToCashierState>()) EnterNextState();
        },
        s.MoveToSpawnDelay);
}

void WatcherMoveToCashierState::Pay() {
    if (Cashier* cashier = _cashier.Get()) cashier->Pay(_watcher.Settings().PayAmount, _watcher);
}

void WatcherMoveToCashierState::EnterNextState() {
    _watcher.Enter<MoveToDestroyPointState>();
}

void WatcherMoveToCashierState::Exit() {
    _watcher.CancelDelayedCall(_payCall);
    _watcher.CancelDelayedCall(_leaveCall);
    MoveToCashierGlobalState::Exit();
}

// --- a taker takes an animal ---

void TakeState::Enter() {
    _animal.Reset();
    AnimalRoom* room = _room.Get();
    AnimalRoomSettler* settler = room ? room->Settler.Get() : nullptr;
    // The settler only names the animal here; TakeAnimal hands it over once the money has landed,
    // and checks again that animal and room still exist.
    SettledAnimal* animal = settler && settler->CanGiveAnimal() ? settler->GiveAnimal() : nullptr;
    if (!animal) {
        // The room was emptied under the taker: no animal to take, so no money to leave; it goes home.
        _watcher.Enter<MoveToDestroyPointState>();
        return;
    }
    _animal.Reset(animal);
    const WatcherAISettings& s = _watcher.Settings();
    const JumpSettings& jump = s.AnimalMoveSettings;
    engine::Transform* hold = _watcher.HoldingPoint();
    const engine::Vector3 from = hold ? hold->Position() : _watcher.GetTransform().Position();
    const engine::Template& moneyTemplate = _watcher.MoneyTemplate();
    if (!moneyTemplate) {
        TakeAnimal();
        return;
    }
    engine::SceneObject& object = _watcher.GetWorld().Instantiate(moneyTemplate, from);
    engine::Ref<Money> money(object.GetComponent<Money>());
    if (Money* m = money.Get()) {
        m->CanBeCollected = false; // not while it is in the air
        // The money left is the animal's price, as a customer would have paid for it.
        if (Cashier* cashier = _watcher.MainCashier()) m->SetAmount(cashier->AnimalCost(animal->Type));
    }
    // The landing spot is worked out once, at the throw, so the money doesn't follow an animal
    // that moves. It lands even if the watcher has left this state; only the taking depends on
    // that.
    engine::Tweens::Jump(object.GetTransform(), animal->GetTransform().Position() + s.DiamondOffset,
                         jump.Height, jump.JumpsNumber, jump.Duration)
        .SetEase(jump.Ease)
        .OnComplete([this, money] {
            if (Money* m = money.Get()) m->OnLand();
            if (_watcher.IsActive<TakeState>()) TakeAnimal();
        });
}

void TakeState::TakeAnimal() {
    SettledAnimal* animal = _animal.Get();
    AnimalRoom* room = _room.Get();
    if (!animal || !room || !room->Settler) {
        _watcher.Enter<MoveToDestroyPointState>();
        return;
    }
    animal->OnCustomerTake();
    room->Settler->TakeAnimal(*animal);
    if (UnitAnimator* animator = _watcher.GetUnitAnimator()) animator->ChangeInventoryAnimationState(true);
    if (engine::Transform* prop = _watcher.Prop())
        prop->Owner().SetActive(false); // both hands for the animal
    const JumpSettings& jump = _watcher.Settings().AnimalMoveSettings;
    engine::Transform& a = animal->GetTransform();
    // Running tweens and the agent would go on moving the animal against the jump into the
    // watcher's arms, so both are stopped before it gets its new parent.
    engine::Tweens::Kill(a);
    if (engine::NavMeshAgent* agent = animal->Agent()) agent->SetEnabled(false);
    engine::Transform* hold = _watcher.HoldingPoint();
    a.SetParent(hold ? hold : &_watcher.GetTransform(), true);
    engine::Tweens::LocalRotate(a, animal->RotationInHands, jump.Duration).SetEase(jump.Ease);
    // The target is the new parent's origin, so the parent must be set first. Turn and jump last
    // equally long, and the end of the jump sends the watcher off.
    engine::Tweens::LocalJump(a, engine::Vector3(0), jump.Height, jump.JumpsNumber, jump.Duration)
        .SetEase(jump.Ease)
        .OnComplete([this] {
            if (_watcher.IsActive<TakeState>()) _watcher.Enter<MoveToDestroyPointState>();
        });
}

} // namespace game
