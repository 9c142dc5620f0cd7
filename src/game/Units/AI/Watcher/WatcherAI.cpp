/*
 * Sets up a visitor's state machine and feeds it arrivals. Init registers the five states and
 * starts the walk to the room; from then on MoveCompleted is passed to whichever state is active,
 * and the states decide what follows. SetParts has to run before Init, which asserts that the
 * settings are there. Delayed calls and turns run on the watcher itself, so they end with it.
 */
#include "game/Units/AI/Watcher/WatcherAI.h"

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/MoneyCode/Cashier.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Services/CoroutineService.h"
#include "game/Units/AI/GlobalStates/MoveToDestroyPointState.h"
#include "game/Units/AI/Watcher/WatcherAISettings.h"
#include "game/Units/AI/Watcher/WatcherStates.h"
#include "game/Units/EmojiPlayer.h"

namespace game {

namespace {
// Both parameters are taken by value, so they live in the coroutine and outlast the caller during
// the wait.
engine::Routine DelayedWatcherCall(std::function<void()> action, float delay) {
    co_await engine::WaitForSeconds{delay};
    if (action) action();
}
} // namespace

void WatcherAI::SetParts(const Parts& parts) {
    _moneyTemplate = parts.MoneyTemplate;
    _holdingPoint.Reset(parts.HoldingPoint);
    _emojiPlayer.Reset(parts.EmojiPlayer);
    _settings = parts.Settings;
    _prop.Reset(parts.Prop);
}

void WatcherAI::Init(AnimalRoom& targetRoom, Cashier& cashier, DefaultPointsStorage& destroyPoints,
                     CoroutineService& coroutineService, bool taker) {
    ZOO_ASSERT(_settings != nullptr, "a watcher needs its settings");
    // Comes first because it finds the agent the first walk needs and records SpawnPosition, the
    // fallback exit below.
    UnitAI::Init();
    _targetRoom = targetRoom;
    _cashier = cashier;
    _destroyPoints = destroyPoints;
    _coroutineService = coroutineService;
    _taker = taker;

    AddState<WatcherMoveToRoomState>(*this, targetRoom);
    AddState<TakeState>(*this, targetRoom);
    // A room without a desk of its own sends its watchers to the main cashier's queue instead.
    Cashier* roomDesk = targetRoom.Cashier.Get();
    AddState<PayState>(*this, roomDesk ? *roomDesk : cashier);
    AddState<WatcherMoveToCashierState>(*this, cashier);
    // The exit is drawn once here, so a watcher keeps the same destination however late it leaves.
    Point* destroy = destroyPoints.GetRandomPoint();
    AddState<MoveToDestroyPointState>(*this, destroy ? destroy->Position() : SpawnPosition());
    // Entered last: GetState asserts on a class that is not registered, and the states can read
    // Taker and the stored references as soon as they run.
    Enter<WatcherMoveToRoomState>();
}

void WatcherAI::ShowEmoji() {
    if (EmojiPlayer* player = _emojiPlayer.Get(); player && _settings)
        player->TryShowEmoji(_settings->EmojisData);
}

void WatcherAI::Rotate(const engine::Vector3& eulerAngles, std::function<void()> onComplete) {
    const float duration = _settings ? _settings->RotationDuration : 0.0f;
    auto tween = engine::Tweens::Rotate(GetTransform(), eulerAngles, duration);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

engine::RoutineHandle WatcherAI::CallWithDelay(std::function<void()> action, float delay) {
    return StartRoutine(DelayedWatcherCall(std::move(action), delay));
}

void WatcherAI::OnEnable() {
    UnitAI::OnEnable();
    _moveToken = MoveCompleted.Subscribe([this](const engine::Vector3& at) {
        // The active state is looked up at each arrival, so this one subscription serves them all
        // across transitions.
        if (IState* state = ActiveState()) state->OnMoveComplete(at);
    });
}

void WatcherAI::OnDisable() {
    UnitAI::OnDisable();
    MoveCompleted.Unsubscribe(_moveToken);
}

void WatcherAI::OnDestroy() {
    // An unfinished turn still works on this transform, so it is ended before the base class takes
    // the state machine down.
    engine::Tweens::Kill(GetTransform());
    UnitAI::OnDestroy();
}

} // namespace game
