#pragma once

#include "engine/core/Component.h"
#include "game/Types/CurrencyType.h"
#include "game/Types/GameTargetType.h"

#include <string>

namespace engine {
class AnalyticsSink;
}

namespace game {

struct GameTargetToEventTitleData;

/// Reports the progression and the wallet to the analytics service (the platform's sink): every new and
/// passed target, the end of the loop and every new wallet total.
class AnalyticsHook : public engine::Component {
public:
    /// The initialised hook, or nullptr (before start-up, or once it is gone).
    static AnalyticsHook* Instance();
    static bool Initialized();

    void OnDestroy() override;

    /// Once per run: later calls (and other hooks) are ignored.
    void Initialize();

    /// "Passed_target_<title>" / "New_target_<title>" as a progression and a design event.
    void GameTargetEvent(GameTargetType type, bool passed);
    /// "Game_loop_finished" as a Complete progression event and a design event.
    void GameLoopFinishEvent();
    /// "Total_money_<currency>_<total>" as a Money progression event and a design event; the wallet passes
    /// its currency's enumerator name ("Dollar") and the new total.
    void MoneyEvent(int value, std::string_view currencyName);
    /// The wallet's call after every change: the new total of that currency.
    void MoneyEvent(int value, CurrencyType currencyType) { MoneyEvent(value, ToString(currencyType)); }

    static std::string TargetEventName(const std::string& title, bool passed);
    static std::string MoneyEventName(int value, std::string_view currencyName);

    const GameTargetToEventTitleData* _gameTargetToEventTitleData = nullptr;
    engine::AnalyticsSink* _sink = nullptr;
};

} // namespace game
