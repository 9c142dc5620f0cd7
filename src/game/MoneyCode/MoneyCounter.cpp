#include "game/MoneyCode/MoneyCounter.h"

#include "engine/core/Assert.h"
#include "game/SDK/AnalyticsHook.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace game {

namespace {
// Amounts are 32-bit; sums are made in 64 bits and held at the ends of the range, so a huge change can
// never wrap a wallet round to the other sign.
std::int32_t Saturate(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
} // namespace

std::string MoneyCounter::KeyOf(CurrencyType type) {
    return std::string(SaveKey) + std::string(ToString(type));
}

bool MoneyCounter::Has(CurrencyType type) const {
    return std::any_of(CurrenciesData.begin(), CurrenciesData.end(),
                       [type](const CurrencyData& d) { return d.Type == type; });
}

const CurrencyData& MoneyCounter::GetCurrencyData(CurrencyType type) const {
    for (const CurrencyData& d : CurrenciesData)
        if (d.Type == type) return d;
    ZOO_ASSERT(false, "the wallet has no entry for this currency");
    return CurrenciesData.front();
}

CurrencyData& MoneyCounter::Entry(CurrencyType type) {
    return const_cast<CurrencyData&>(std::as_const(*this).GetCurrencyData(type));
}

void MoneyCounter::Add(int amount, CurrencyType type) {
    CurrencyData& e = Entry(type);
    Write(e, std::int64_t{e.Amount} + amount);
}

int MoneyCounter::Remove(int amount, CurrencyType type) {
    CurrencyData& e = Entry(type);
    const std::int64_t held = e.Amount;
    const std::int64_t uncovered = held < amount ? std::int64_t{amount} - held : 0;
    Write(e, std::max<std::int64_t>(0, held - amount));
    return Saturate(uncovered);
}

void MoneyCounter::Set(int amount, CurrencyType type) {
    Write(Entry(type), amount);
}

void MoneyCounter::Reset() {
    // By index: a handler may read the wallet, but the list itself is fixed content.
    for (std::size_t i = 0; i < CurrenciesData.size(); ++i)
        Write(CurrenciesData[i], CurrenciesData[i].StartAmount);
}

void MoneyCounter::Write(CurrencyData& entry, std::int64_t amount) {
    entry.Amount = Saturate(amount);
    const int value = entry.Amount;
    const CurrencyType type = entry.Type;
    AmountChanged.Raise(value, type);
    Changed.Raise();
    if (AnalyticsHook::Initialized())
        if (AnalyticsHook* hook = AnalyticsHook::Instance()) hook->MoneyEvent(value, type);
}

} // namespace game
