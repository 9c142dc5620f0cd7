/*
 * Keeps a label in step with one currency of a wallet, counting from the number on show to the new
 * amount and punching the icon's scale on a gain. The wallet's AmountChanged is heard from
 * OnEnable to OnDisable, and Setup on a live component goes through the same pair to change
 * wallets. _shown follows the label at each step, so a count that interrupts another goes on from
 * the number the player sees.
 */
#include "game/UI/MoneyCounterUI.h"

#include "engine/core/Transform.h"
#include "game/MoneyCode/MoneyCounter.h"

#include <cmath>
#include <string>

namespace game {

void MoneyCounterUI::Setup(MoneyCounter& wallet, CurrencyType type, engine::Text& field,
                           engine::Transform* icon) {
    // The old subscription is dropped while _moneyCounter still points at the old wallet, because
    // OnDisable unsubscribes through that pointer.
    const bool listening = IsActiveAndEnabled();
    if (listening) OnDisable();
    _moneyCounter = &wallet;
    _currencyType = type;
    _field = field;
    _icon.Reset(icon);
    if (icon) _iconScale = icon->LocalScale();
    if (listening) OnEnable();
}

void MoneyCounterUI::OnEnable() {
    if (!_moneyCounter) return;
    _amountChanged = _moneyCounter->AmountChanged.Subscribe(
        [this](int amount, CurrencyType type) { OnAmountChanged(amount, type); });
    // Changes made while hidden were not heard: show where the wallet stands now.
    if (HasStarted()) Show(_moneyCounter->Amount(_currencyType));
}

void MoneyCounterUI::Start() {
    if (_moneyCounter) Show(_moneyCounter->Amount(_currencyType));
}

void MoneyCounterUI::OnDisable() {
    _count.Kill();
    if (_moneyCounter) _moneyCounter->AmountChanged.Unsubscribe(_amountChanged);
}

void MoneyCounterUI::OnDestroy() {
    _count.Kill();
    if (auto* icon = _icon.Get()) engine::Tweens::Kill(*icon);
}

void MoneyCounterUI::Show(int amount) {
    _count.Kill();
    _shown = amount;
    if (auto* field = _field.Get()) field->SetText(std::to_string(amount));
}

void MoneyCounterUI::OnAmountChanged(int newAmount, CurrencyType type) {
    if (type != _currencyType) return;
    const int from = _shown;
    // Equal numbers still go through Show, which ends a running count: if 10 to 20 has reached 15
    // and the wallet drops to 15, the label must stop there.
    if (from == newAmount || !HasStarted()) {
        Show(newAmount);
        return;
    }
    _count.Kill();
    // The last step of the count lands exactly on the new amount.
    _count =
        engine::Tweens::Float(*this, static_cast<float>(from), static_cast<float>(newAmount), CountDuration,
                              [this](float v) {
                                  _shown = static_cast<int>(std::lround(v));
                                  if (auto* field = _field.Get()) field->SetText(std::to_string(_shown));
                              })
            .OnComplete([this, newAmount] { Show(newAmount); });
    if (newAmount > from)
        if (auto* icon = _icon.Get()) {
            engine::Tweens::Kill(*icon);
            // A pop cut short leaves an in-between scale, so the next one starts from the rest
            // scale again.
            icon->SetLocalScale(_iconScale);
            engine::Tweens::PunchScale(*icon, _iconScale * 0.25f, 0.3f, 6, 0.6f);
        }
}

} // namespace game
