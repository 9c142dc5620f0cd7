/*
 * Carries amounts between the wallet and the save store. Load fills the wallet through Set or
 * Reset, and SubscribeSaving hooks its Changed event so that one change writes every currency.
 */
#include "game/Infrastructure/MoneyCounterProgress.h"

#include "engine/platform/ISaveStore.h"
#include "game/MoneyCode/MoneyCounter.h"

#include <cstdint>
#include <limits>

namespace game {

MoneyCounterProgress::~MoneyCounterProgress() {
    // The handler holds this adapter's address, so it has to go first.
    UnsubscribeSaving();
}

void MoneyCounterProgress::Load(const engine::ISaveStore& store) {
    // The first currency decides below whether a save exists, so an empty wallet leaves before
    // front().
    if (_wallet.CurrenciesData.empty()) return;
    if (!store.Exists(MoneyCounter::KeyOf(_wallet.CurrenciesData.front().Type))) {
        _wallet.Reset();
        return;
    }
    // A currency missing beside a saved first one loads as 0, the store's default.
    for (std::size_t i = 0; i < _wallet.CurrenciesData.size(); ++i) {
        const CurrencyType type = _wallet.CurrenciesData[i].Type;
        _wallet.Set(
            store.LoadIntInRange(MoneyCounter::KeyOf(type), 0, 0, std::numeric_limits<std::int32_t>::max()),
            type);
    }
}

void MoneyCounterProgress::Reset() {
    _wallet.Reset();
}

void MoneyCounterProgress::SubscribeSaving(engine::ISaveStore& store) {
    // Dropping an earlier handler keeps a repeated call from saving twice.
    UnsubscribeSaving();
    _changed = _wallet.Changed.Subscribe([this, &store] {
        for (const CurrencyData& d : _wallet.CurrenciesData)
            store.Save(MoneyCounter::KeyOf(d.Type), static_cast<std::int32_t>(d.Amount));
    });
}

void MoneyCounterProgress::UnsubscribeSaving() {
    _wallet.Changed.Unsubscribe(_changed);
}

} // namespace game
