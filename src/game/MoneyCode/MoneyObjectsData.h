#pragma once

#include "game/Types/CurrencyType.h"

#include <string>
#include <vector>

namespace game {

/// The kinds of money that lie in the world (a stack of notes, a coin, a diamond), their look and pull.
struct MoneyKind {
    std::string Name;
    CurrencyType Currency = CurrencyType::Dollar;
    std::string Model;       ///< a model of the model library
    float MoveSpeed = 12.0f; ///< units per second toward the keeper
};

/// The keeper's money zones and the feel of collecting.
struct MoneyCollectorSettings {
    float AttractRadius = 3.5f;
    float CollectRadius = 0.9f;
    float DurationForAddFx = 0.45f;
    float PitchStep = 0.04f;
    int HapticPercentStep = 6;
};

struct MoneyObjectsData {
    std::vector<MoneyKind> Kinds;
    std::string CashBundleModel = "CashBundle";
    MoneyCollectorSettings Collector;

    const MoneyKind* Find(const std::string& name) const {
        for (const MoneyKind& k : Kinds)
            if (k.Name == name) return &k;
        return nullptr;
    }
};

} // namespace game
