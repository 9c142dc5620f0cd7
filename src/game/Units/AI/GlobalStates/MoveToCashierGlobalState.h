#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Units/AI/StateMachineCode/IState.h"

namespace game {

class Cashier;
class Point;
class UnitAI;

/// Queueing at the cashier, shared by customers and watchers: take the first free queue place, move up
/// one place each time the head place is freed, and at the head pay once somebody serves the desk.
class MoveToCashierGlobalState : public IState {
public:
    MoveToCashierGlobalState(UnitAI& unit, Cashier& cashier) : _unit(unit), _cashier(cashier) {}

    void Enter() override;
    void Update() override {}
    void OnMoveComplete(const engine::Vector3& reachedPosition) override;
    void Exit() override;

    Point* QueuePoint() const { return _queuePoint.Get(); }
    /// Standing at the paying place, waiting for somebody to serve the desk.
    bool IsWaitingForWorker() const { return static_cast<bool>(_workerEnteredToken); }

protected:
    virtual void OnCashierPositionReaching();
    /// Must stop listening to WorkerEntered (StopWaitingForWorker).
    virtual void StartPayProcess() = 0;
    virtual void Pay() = 0;
    virtual void EnterNextState() = 0;
    void StopWaitingForWorker();

    UnitAI& _unit;
    engine::Ref<Cashier> _cashier;

private:
    void OnFirstPointReleased();

    engine::Ref<Point> _queuePoint;
    engine::EventToken _firstReleasedToken;
    engine::EventToken _workerEnteredToken;
};

} // namespace game
