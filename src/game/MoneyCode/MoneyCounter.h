#pragma once

#include "engine/core/Event.h"
#include "game/MoneyCode/CurrencyData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// The wallet: every currency the player holds, in one shared asset that lives for the whole run. All
/// earning and spending goes through it. Every operation, also one that leaves an amount as it was,
/// writes the amount, raises AmountChanged, then Changed, then reports the new total to analytics (once
/// the hook is initialised). The wallet neither loads nor saves: the progress saver does, under KeyOf().
class MoneyCounter {
public:
    static constexpr const char* SaveKey = "MoneyCounterAmount";
    /// "MoneyCounterAmount" followed by the currency's name ("MoneyCounterAmountDollar").
    static std::string KeyOf(CurrencyType type);

    /// One entry per currency, authored; the first one decides whether a saved wallet exists.
    std::vector<CurrencyData> CurrenciesData;

    engine::Event<int, CurrencyType> AmountChanged; ///< the new amount of that currency
    engine::Event<> Changed;

    /// The first entry of that currency; a currency without an entry is a content error (asserted).
    const CurrencyData& GetCurrencyData(CurrencyType type) const;
    /// Whether the wallet lists the currency.
    bool Has(CurrencyType type) const;
    /// Shorthand for GetCurrencyData(type).Amount.
    int Amount(CurrencyType type) const { return GetCurrencyData(type).Amount; }

    /// Adds `amount` (a negative one lowers the amount; nothing is clamped).
    void Add(int amount, CurrencyType type);
    /// Takes `amount`, stopping at 0, and returns the part the wallet could not cover (0 when it could).
    int Remove(int amount, CurrencyType type);
    /// Sets the amount as it is, unclamped (loading saved amounts).
    void Set(int amount, CurrencyType type);
    /// Every entry back to its start amount, in list order, each announced on its own.
    void Reset();
    void AddHundredDollars() { Add(100, CurrencyType::Dollar); }

private:
    CurrencyData& Entry(CurrencyType type);
    void Write(CurrencyData& entry, std::int64_t amount);
};

} // namespace game
