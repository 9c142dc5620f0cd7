/*
 * Turns targets, loop ends and wallet totals into named analytics events. Initialize() registers
 * one hook in the file-level state, through which callers such as the wallet reach it. Each report
 * builds or picks a name and sends it to the sink twice, as a progression and as a design event;
 * without a sink it does nothing.
 */
#include "game/SDK/AnalyticsHook.h"

#include "engine/core/Ref.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/Log.h"
#include "game/SDK/GameTargetToEventTitleData.h"

#include <fmt/format.h>

namespace game {

namespace {
// Reads as empty once the hook is gone, even if gInitialized is still true.
engine::Ref<AnalyticsHook> gInstance;
bool gInitialized = false;
} // namespace

AnalyticsHook* AnalyticsHook::Instance() {
    return gInstance.Get();
}

bool AnalyticsHook::Initialized() {
    // A hook that is gone (its world has shut down) no longer counts: the next run starts afresh.
    return gInitialized && gInstance;
}

void AnalyticsHook::Initialize() {
    if (gInstance) return;
    gInstance = this;
    gInitialized = true;
}

void AnalyticsHook::OnDestroy() {
    // A hook that was ignored by Initialize() can be destroyed without unregistering the active
    // one.
    if (gInstance.Get() == this) {
        gInstance = nullptr;
        gInitialized = false;
    }
}

std::string AnalyticsHook::TargetEventName(const std::string& title, bool passed) {
    return (passed ? "Passed_target_" : "New_target_") + title;
}

std::string AnalyticsHook::MoneyEventName(int value, std::string_view currencyName) {
    // The currency comes before the value: 250 and "Dollar" give Total_money_Dollar_250.
    return fmt::format("Total_money_{0}_{1}", currencyName, value);
}

void AnalyticsHook::GameTargetEvent(GameTargetType type, bool passed) {
    if (!_sink) return;
    const std::string* title =
        _gameTargetToEventTitleData ? _gameTargetToEventTitleData->FindTitle(type) : nullptr;
    // Declared outside the branch because title may point at it until the name is built.
    std::string fallback;
    if (!title) {
        // A saved loop from older content can hold a target the titles no longer list: report it by name.
        fallback = std::string(ToString(type));
        engine::Log::Warning("analytics: no event title for game target " + fallback + "; its name is used");
        title = &fallback;
    }
    const std::string name = TargetEventName(*title, passed);
    _sink->ProgressionEvent(
        passed ? engine::ProgressionStatus::TargetPassed : engine::ProgressionStatus::NewTarget, name);
    _sink->DesignEvent(name);
}

void AnalyticsHook::GameLoopFinishEvent() {
    if (!_sink) return;
    _sink->ProgressionEvent(engine::ProgressionStatus::Complete, "Game_loop_finished");
    _sink->DesignEvent("Game_loop_finished");
}

void AnalyticsHook::MoneyEvent(int value, std::string_view currencyName) {
    if (!_sink) return;
    const std::string name = MoneyEventName(value, currencyName);
    _sink->ProgressionEvent(engine::ProgressionStatus::Money, name);
    _sink->DesignEvent(name);
}

} // namespace game
