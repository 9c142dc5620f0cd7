#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/Units/AI/GlobalStates/MoveToCashierGlobalState.h"
#include "game/Units/AI/StateMachineCode/IState.h"

namespace game {

class AnimalRoom;
class Cashier;
class Point;
class SettledAnimal;
class WatcherAI;

/// A watcher's walk to a place along a watching room's fence, the turn to the animals and the stay
/// there; then it pays (or, as a taker, takes an animal). An emptied room sends a watcher that has not
/// settled in home unpaid, and one that has settled in on to paying at once.
class WatcherMoveToRoomState : public IState {
public:
    WatcherMoveToRoomState(WatcherAI& watcher, AnimalRoom& room) : _watcher(watcher), _room(room) {}

    void Enter() override;
    void Update() override {}
    void OnMoveComplete(const engine::Vector3& reachedPosition) override;
    void Exit() override;

    bool MovementComplete() const { return _movementComplete; }
    Point* QueuePoint() const { return _queuePoint.Get(); }

private:
    void OnTurned();
    void OnAmountChanged(int amount);
    void ChooseNextState();

    WatcherAI& _watcher;
    engine::Ref<AnimalRoom> _room;
    engine::Ref<Point> _queuePoint;
    bool _movementComplete = false;
    bool _turning = false;
    engine::RoutineHandle _emojiCall, _choiceCall;
    engine::EventToken _positionToken, _amountToken;
};

/// Paying at the room's own desk from where the watcher stands, then walking off.
class PayState : public IState {
public:
    PayState(WatcherAI& watcher, Cashier& desk) : _watcher(watcher), _desk(desk) {}

    void Enter() override;
    void Update() override {}
    void OnMoveComplete(const engine::Vector3&) override {}
    void Exit() override;

    Cashier* Desk() const { return _desk.Get(); }

private:
    void Pay();

    WatcherAI& _watcher;
    engine::Ref<Cashier> _desk;
    bool _paid = false;
    engine::RoutineHandle _payCall, _leaveCall;
};

/// A watcher of a room without a desk queues at the main cashier and pays once served.
class WatcherMoveToCashierState : public MoveToCashierGlobalState {
public:
    WatcherMoveToCashierState(WatcherAI& watcher, Cashier& cashier);

    void Enter() override;
    void Exit() override;

protected:
    void StartPayProcess() override;
    void Pay() override;
    void EnterNextState() override;

private:
    WatcherAI& _watcher;
    bool _paying = false;
    engine::RoutineHandle _payCall, _leaveCall;
};

/// A taker leaves money beside an animal of the room, takes it in its arms and walks off with it.
class TakeState : public IState {
public:
    TakeState(WatcherAI& watcher, AnimalRoom& room) : _watcher(watcher), _room(room) {}

    void Enter() override;
    void Update() override {}
    void OnMoveComplete(const engine::Vector3&) override {}
    void Exit() override {}

    SettledAnimal* Animal() const { return _animal.Get(); }

private:
    void TakeAnimal();

    WatcherAI& _watcher;
    engine::Ref<AnimalRoom> _room;
    engine::Ref<SettledAnimal> _animal;
};

} // namespace game
