#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/Types/CurrencyType.h"

namespace engine {
class Transform;
}

namespace game {

class MoneyCounter;

/// A HUD counter of one currency: the label shows the wallet's amount as a plain number. When the amount
/// changes the number counts to the new one over a moment and the icon pops, so money arriving is seen.
class MoneyCounterUI : public engine::Component {
public:
    static constexpr float CountDuration = 0.45f; ///< seconds the number takes to reach a new amount

    /// `wallet` is a shared asset that outlives the component; `icon` (optional) pops on a gain.
    void Setup(MoneyCounter& wallet, CurrencyType type, engine::Text& field,
               engine::Transform* icon = nullptr);

    CurrencyType Currency() const { return _currencyType; }
    /// The number the label shows now (it may still be counting).
    int Shown() const { return _shown; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnAmountChanged(int newAmount, CurrencyType type);
    void Show(int amount);

    MoneyCounter* _moneyCounter = nullptr;
    CurrencyType _currencyType = CurrencyType::Dollar;
    engine::Ref<engine::Text> _field;
    engine::Ref<engine::Transform> _icon;
    engine::Vector3 _iconScale{1};
    int _shown = 0;
    engine::TweenHandle _count;
    engine::EventToken _amountChanged;
};

} // namespace game
