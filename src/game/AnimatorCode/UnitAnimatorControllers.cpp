/*
 * Builds the shared state graph of units in MakeUnit and keeps two finished copies, one per name,
 * in function-local statics created on first call. Unit() and Transport() return the same const
 * object each time, while MakeUnit hands out a new one the caller may change. Parameters are
 * declared first, then states, then the transitions and behaviours that refer to both by name.
 */
#include "game/AnimatorCode/UnitAnimatorControllers.h"

#include "game/AnimatorCode/AnimatorStateReporter.h"
#include "game/AnimatorCode/UnitAnimator.h"

namespace game {

std::shared_ptr<engine::AnimatorController> UnitAnimatorControllers::MakeUnit(const char* name) {
    using Mode = engine::AnimatorCondition::Mode;
    auto c = std::make_shared<engine::AnimatorController>(name);
    c->AddBool(UnitAnimator::IsRunning)
        .AddBool(UnitAnimator::InventoryHasSomething)
        .AddBool(UnitAnimator::IsCaught)
        .AddBool(UnitAnimator::Cleaning)
        .AddBool(UnitAnimator::Healing)
        .AddFloat(UnitAnimator::RunSpeed, 1.0f)
        .AddBool(UnitAnimator::Entertain)
        .AddBool(UnitAnimator::Ride)
        .AddTrigger(UnitAnimator::Drop)
        .AddTrigger(UnitAnimator::Fall)
        .AddTrigger(UnitAnimator::Jump);
    c->AddState("idle");
    c->AddState("run").SpeedParameter = UnitAnimator::RunSpeed;
    c->AddState("jump", "jump", 0.45f, false);
    c->AddState("fall", "fall", 0.35f, false);
    c->AddState("standing-up", "standing-up", 0.6f, false);
    c->AddState("drop", "drop", 0.4f, false);
    // The empty source ties these to no single named state. They are the only ways into fall, drop
    // and jump.
    c->AddTransition({"", "fall", {{Mode::If, UnitAnimator::Fall}}});
    c->AddTransition({"", "drop", {{Mode::If, UnitAnimator::Drop}}});
    c->AddTransition({"", "jump", {{Mode::If, UnitAnimator::Jump}}});
    c->AddTransition({"idle", "run", {{Mode::If, UnitAnimator::IsRunning}}});
    c->AddTransition({"run", "idle", {{Mode::IfNot, UnitAnimator::IsRunning}}});
    // No parameter ends a one-shot. A unit whose IsRunning is still set goes back to idle first
    // and from there to run.
    c->AddTransition({"fall", "standing-up", {}, true, 1.0f});
    c->AddTransition({"standing-up", "idle", {}, true, 1.0f});
    c->AddTransition({"jump", "idle", {}, true, 1.0f});
    c->AddTransition({"drop", "idle", {}, true, 1.0f});
    c->AddBehaviour("standing-up", &AnimatorStateReporter::Make);
    c->AddBehaviour("drop", &AnimatorStateReporter::Make);
    return c;
}

std::shared_ptr<const engine::AnimatorController> UnitAnimatorControllers::Unit() {
    static const std::shared_ptr<const engine::AnimatorController> unit = MakeUnit("Unit");
    return unit;
}

std::shared_ptr<const engine::AnimatorController> UnitAnimatorControllers::Transport() {
    static const std::shared_ptr<const engine::AnimatorController> transport = MakeUnit("Transport");
    return transport;
}

} // namespace game
