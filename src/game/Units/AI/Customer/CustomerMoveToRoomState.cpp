/*
 * Runs a customer's visit to a room, from claiming a queue place to having an animal. An animal
 * comes by one of two ways: the customer picks one from the settler on arrival, or it waits in the
 * room's queue until AnimalCanBeTacked hands one over. Both set _willTakeAnimal, which keeps the
 * waiting timer from sending the customer away, and both end in TakeAnimal. That plays the jump
 * for the animal's move type, and the end of the jump leads to the cashier or, if the desk has no
 * free place, to the way out. Delayed calls and jumps belong to the customer or the animal and can
 * outlast the state, so their handlers check that it is still active.
 */
#include "game/Units/AI/Customer/CustomerMoveToRoomState.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/Tween.h"
#include "game/Animals/SettledAnimal.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomSettler.h"
#include "game/Extensions/Extensions.h"
#include "game/Extensions/NavExtensions.h"
#include "game/MoneyCode/Cashier.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Units/AI/Customer/CustomerAI.h"
#include "game/Units/AI/Customer/CustomerAISettings.h"
#include "game/Units/AI/Customer/CustomerMoveToCashierState.h"
#include "game/Units/AI/Customer/CustomerTargetAnimalVisualizer.h"
#include "game/Units/AI/GlobalStates/MoveToDestroyPointState.h"
#include "game/Units/UnitLeader.h"

namespace game {

void CustomerMoveToRoomState::Enter() {
    _isInQueue = false;
    _willTakeAnimal = false;
    _taking = false;
    _targetAnimal.Reset();
    AnimalRoom* room = _room.Get();
    Point* point = room && room->QueuePoints ? room->QueuePoints->GetPoint() : nullptr;
    if (!point) {
        // No free place at the room: the customer goes home rather than crowd the door.
        _customer.Enter<MoveToDestroyPointState>();
        // Nothing has been subscribed or claimed yet, so the switch leaves nothing behind; going
        // on would use a null point.
        return;
    }
    // The place is held from here until Exit releases it.
    _queuePoint.Reset(point);
    // The place itself can shift while the customer walks or waits, and the customer then walks
    // after it.
    _positionToken = point->PositionChanged.Subscribe([this] {
        if (Point* p = _queuePoint.Get()) _customer.MoveToPoint(*p);
    });
    _tackedToken =
        _customer.AnimalCanBeTacked.Subscribe([this](SettledAnimal& a) { OnAnimalCanBeTacked(a); });
    _customer.MoveToPoint(*point);
}

// Can run again when the queue place moves, so the steps below check whether an animal is already
// chosen or the queue already joined. A customer already queueing still tries the settler first on
// each arrival.
void CustomerMoveToRoomState::OnMoveComplete(const engine::Vector3&) {
    if (CustomerTargetAnimalVisualizer* icon = _customer.TargetAnimalVisualizer()) icon->Hide();
    // With the default of 25 seconds, arriving at second 10 means TryLeave looks at second 35
    // whether an animal has been promised.
    if (_customer.CanLeave())
        _customer.CallWithDelay([this] { TryLeave(); }, _customer.Settings().WaitingTime);
    if (!_targetAnimal && TryChooseAnimal()) {
        Point* point = _queuePoint.Get();
        // Taking starts only after the turn. If the point is gone, the current angles are used, so
        // the callback still comes.
        _customer.Rotate(point ? point->TargetRotation : _customer.GetTransform().EulerAngles(),
                         [this] { TryTakeAnimal(); });
        return;
    }
    if (!_isInQueue && !_targetAnimal) TakeQueue();
}

// Claims at most one animal: with a target already set it returns true without asking the settler,
// which lets TryTakeAnimal call it again after the turn. False means the settler had nothing to
// give.
bool CustomerMoveToRoomState::TryChooseAnimal() {
    if (_targetAnimal) return true;
    AnimalRoom* room = _room.Get();
    AnimalRoomSettler* settler = room ? room->Settler.Get() : nullptr;
    if (!settler || !settler->CanGiveAnimal()) return false;
    SettledAnimal* animal = settler->GiveAnimal();
    if (!animal) return false;
    _targetAnimal.Reset(animal);
    // Promised an animal straight from the room: the room's own queue must not hand it a second one.
    if (_isInQueue) {
        room->LeaveQueue(_customer);
        _isInQueue = false;
    }
    return true;
}

void CustomerMoveToRoomState::TakeQueue() {
    AnimalRoom* room = _room.Get();
    if (!room) return;
    // Set before the call, so that if the room hands over an animal at once, the false written by
    // OnAnimalCanBeTacked is not overwritten.
    _isInQueue = true;
    room->TakeQueue(_customer);
    if (Point* point = _queuePoint.Get()) _customer.Rotate(point->TargetRotation);
}

void CustomerMoveToRoomState::TryTakeAnimal() {
    if (_willTakeAnimal) return;
    // The animal chosen before the turn may be gone by now; then another is chosen, or the
    // customer queues.
    if (!TryChooseAnimal()) {
        if (!_isInQueue) TakeQueue();
        return;
    }
    // From here TryLeave does nothing and a handover from the queue is ignored.
    _willTakeAnimal = true;
    if (!_customer.TakeAnimalWithDelay()) {
        _customer.TryPlayEmojiAroundAnimalRoom();
        TakeAnimal();
        return;
    }
    const float d = Extensions::GetRandomValue(_customer.Settings().AnimalPickUpDelay);
    // The emoji comes halfway through the wait: for a delay of 0.8 seconds it shows at 0.4 and the
    // animal is taken at 0.8.
    _customer.CallWithDelay([this] { _customer.TryPlayEmojiAroundAnimalRoom(); }, d * 0.5f);
    _customer.CallWithDelay([this] { TakeAnimal(); }, d);
}

void CustomerMoveToRoomState::OnAnimalCanBeTacked(SettledAnimal& animal) {
    // The handover ends the wait in the queue, so Exit need not call LeaveQueue.
    _isInQueue = false;
    if (_willTakeAnimal) return; // already taking one; the room keeps handing to others
    _targetAnimal.Reset(&animal);
    _willTakeAnimal = true;
    _customer.TryPlayEmojiAroundAnimalRoom();
    if (!_customer.TakeAnimalWithDelay()) {
        TakeAnimal();
        return;
    }
    _customer.CallWithDelay([this] { TakeAnimal(); },
                            Extensions::GetRandomValue(_customer.Settings().QueuePickUpDelay));
}

void CustomerMoveToRoomState::TryLeave() {
    // The timer is not tied to this state, so it may fire after the customer has moved on or been
    // promised an animal; both cases are ignored.
    if (!_willTakeAnimal && _customer.IsActive<CustomerMoveToRoomState>()) Leave();
}

void CustomerMoveToRoomState::Leave() {
    // Unsubscribing comes first, so no handover can reach a customer who is giving up. The delayed
    // calls are dropped before OnLeave, so whatever OnLeave may schedule is kept.
    Unsubscribe();
    if (AnimalRoom* room = _room.Get()) room->LeaveQueue(_customer);
    _isInQueue = false;
    _customer.CancelDelayedCalls();
    _customer.OnLeave();
    _customer.Enter<MoveToDestroyPointState>();
}

void CustomerMoveToRoomState::TakeAnimal() {
    SettledAnimal* animal = _targetAnimal.Get();
    AnimalRoom* room = _room.Get();
    // Keeps a second delayed call from taking the animal twice, and a late one from acting in
    // another state.
    if (_taking || !_customer.IsActive<CustomerMoveToRoomState>()) return;
    if (!animal || !room || !room->Settler) {
        // The animal was lost on the way (its room went away): wait in the queue for another.
        _willTakeAnimal = false;
        // With the promise withdrawn as well, OnAnimalCanBeTacked accepts the next handover
        // instead of ignoring it.
        _targetAnimal.Reset();
        if (!_isInQueue) TakeQueue();
        return;
    }
    _taking = true;
    animal->OnCustomerTake();
    room->Settler->TakeAnimal(*animal);
    // The cashier state later pays by TargetAnimalType, so the animal must be recorded before the
    // customer gets there.
    _customer.SetTackedAnimal(*animal);

    const JumpSettings& jump = _customer.Settings().AnimalMoveSettings;
    engine::Transform& a = animal->GetTransform();
    // A tween still running on the animal would pull against the jump.
    engine::Tweens::Kill(a);
    // The animal may be destroyed during the jump; the callbacks go through this reference and
    // cope with null.
    engine::Ref<SettledAnimal> held(animal);
    switch (animal->MoveType()) {
    case CustomerMoveType::InHands: {
        // The agent must not steer the animal while it is carried.
        if (engine::NavMeshAgent* agent = animal->Agent()) agent->SetEnabled(false);
        if (UnitAnimator* animator = _customer.GetUnitAnimator())
            animator->ChangeInventoryAnimationState(true);
        engine::Transform* hold = _customer.AnimalHoldingPoint();
        // Parented before the jump, so that local zero is the holding point, or the customer
        // itself if there is none, even if the customer moves meanwhile.
        a.SetParent(hold ? hold : &_customer.GetTransform(), true);
        engine::Tweens::LocalRotate(a, animal->RotationInHands, jump.Duration).SetEase(jump.Ease);
        engine::Tweens::LocalJump(a, engine::Vector3(0), jump.Height, jump.JumpsNumber, jump.Duration)
            .SetEase(jump.Ease)
            .OnComplete([this] {
                _customer.OnAnimalPickUp();
                EnterNextState();
            });
        break;
    }
    case CustomerMoveType::Follow: {
        UnitLeader* leader = _customer.Leader();
        Point* follow = leader && leader->FollowPoints() ? leader->FollowPoints()->GetPoint() : nullptr;
        // The animal walks by its own agent after landing, so the landing spot is sampled on the
        // nav mesh. Without a follow point it lands at the customer's position.
        const engine::Vector3 to = NavExtensions::GetNavMeshSampledPosition(
            follow ? follow->Position() : _customer.GetTransform().Position());
        if (engine::NavMeshAgent* agent = animal->Agent()) agent->SetEnabled(false);
        engine::Tweens::Jump(a, to, jump.Height, jump.JumpsNumber, jump.Duration)
            .SetEase(jump.Ease)
            .OnComplete([this, held] {
                SettledAnimal* animal = held.Get();
                UnitLeader* leader = _customer.Leader();
                if (animal) {
                    // The agent goes back on only after the landing and before the leader takes
                    // over. The customer's acceleration is copied so the animal can keep pace.
                    if (engine::NavMeshAgent* agent = animal->Agent()) agent->SetEnabled(true);
                    if (engine::NavMeshAgent* own = _customer.Agent())
                        animal->SetAcceleration(own->Acceleration);
                    if (leader) leader->PickUp(*animal);
                }
                _customer.OnAnimalPickUp();
                EnterNextState();
            });
        break;
    }
    case CustomerMoveType::Ride: {
        if (engine::NavMeshAgent* agent = animal->Agent()) agent->SetEnabled(false);
        // Here the animal hangs under the customer, whose agent goes on moving both, while the
        // model is lifted by the rider offset.
        a.SetParent(&_customer.GetTransform(), true);
        engine::Tweens::LocalRotate(a, animal->RotationInHands, jump.Duration).SetEase(jump.Ease);
        if (engine::Transform* model = _customer.Model())
            engine::Tweens::LocalMove(*model, model->LocalPosition() + animal->RiderOffset(), jump.Duration)
                .SetEase(jump.Ease);
        engine::Tweens::LocalJump(a, engine::Vector3(0), jump.Height, jump.JumpsNumber, jump.Duration)
            .SetEase(jump.Ease)
            .OnComplete([this, held] {
                SettledAnimal* animal = held.Get();
                if (UnitAnimator* animator = _customer.GetUnitAnimator())
                    animator->ChangeRideAnimationState(true);
                if (animal) {
                    // Once the animal has landed, the model moves under its seat and so follows
                    // the animal's motion. If the animal is gone, the model keeps its parent and
                    // the visit still goes on.
                    engine::Transform* seat = animal->SeatParent();
                    if (engine::Transform* model = _customer.Model(); model && seat)
                        model->SetParent(seat, true);
                    animal->SetRunAnimation(true);
                }
                _customer.OnAnimalPickUp();
                EnterNextState();
            });
        break;
    }
    }
}

void CustomerMoveToRoomState::EnterNextState() {
    // Called at the end of a jump, when the customer may already have been sent elsewhere; that
    // newer state must not be replaced.
    if (!_customer.IsActive<CustomerMoveToRoomState>()) return;
    Cashier* cashier = _customer.TargetCashier();
    if (cashier && cashier->QueuePoints && cashier->QueuePoints->HasAvailable())
        _customer.Enter<CustomerMoveToCashierState>();
    else
        _customer.Enter<MoveToDestroyPointState>();
}

// Leave calls this and Exit calls it again, so the tokens are emptied to leave nothing for the
// second call to remove.
void CustomerMoveToRoomState::Unsubscribe() {
    if (Point* point = _queuePoint.Get()) point->PositionChanged.Unsubscribe(_positionToken);
    _customer.AnimalCanBeTacked.Unsubscribe(_tackedToken);
    _positionToken = {};
    _tackedToken = {};
}

void CustomerMoveToRoomState::Exit() {
    Unsubscribe();
    // A customer who walks off while still listed in the room's queue must not be handed an animal.
    if (_isInQueue)
        if (AnimalRoom* room = _room.Get()) room->LeaveQueue(_customer);
    _isInQueue = false;
    // The reference is cleared before Release, so that nothing set off by the release still finds
    // this place held by the customer.
    if (Point* point = _queuePoint.Get()) {
        _queuePoint.Reset();
        point->Release();
    }
}

} // namespace game
