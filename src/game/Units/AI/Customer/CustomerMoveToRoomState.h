#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Units/AI/StateMachineCode/IState.h"

namespace game {

class AnimalRoom;
class CustomerAI;
class Point;
class SettledAnimal;

/// A customer's walk to a sale room's queue, the wait there, and taking the animal it is given: in its
/// arms, on a lead or riding it. Then it queues at the cashier (or, with the queue there full, leaves).
class CustomerMoveToRoomState : public IState {
public:
    CustomerMoveToRoomState(CustomerAI& customer, AnimalRoom& room) : _customer(customer), _room(room) {}

    void Enter() override;
    void Update() override {}
    void OnMoveComplete(const engine::Vector3& reachedPosition) override;
    void Exit() override;

    bool IsInQueue() const { return _isInQueue; }
    bool WillTakeAnimal() const { return _willTakeAnimal; }
    SettledAnimal* TargetAnimal() const { return _targetAnimal.Get(); }
    Point* QueuePoint() const { return _queuePoint.Get(); }

private:
    bool TryChooseAnimal();
    void TakeQueue();
    void TryTakeAnimal();
    void OnAnimalCanBeTacked(SettledAnimal& animal);
    void TryLeave();
    void Leave();
    void TakeAnimal();
    void EnterNextState();
    void Unsubscribe();

    CustomerAI& _customer;
    engine::Ref<AnimalRoom> _room;
    engine::Ref<Point> _queuePoint;
    engine::Ref<SettledAnimal> _targetAnimal;
    bool _isInQueue = false;
    bool _willTakeAnimal = false;
    bool _taking = false;
    engine::EventToken _positionToken, _tackedToken;
};

} // namespace game
