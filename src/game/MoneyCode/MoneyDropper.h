#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/MoneyCode/MoneySpawnerSettings.h"

#include <vector>

namespace game {

class Money;

/// Drops a ring of money objects that jump out from here and become collectable when they land
/// (what a caught butterfly leaves behind). Keeps the ones it dropped.
class MoneyDropper : public engine::Component {
public:
    /// A shared asset that outlives the component.
    void SetSettings(const MoneySpawnerSettings& settings) { _settings = &settings; }

    void Drop();
    /// Removes every money object it dropped that is still there.
    void DestroyAll();
    const std::vector<engine::Ref<Money>>& Dropped() const { return _money; }

private:
    const MoneySpawnerSettings* _settings = nullptr;
    std::vector<engine::Ref<Money>> _money;
};

/// The same ring as the dropper, without keeping the money.
class MoneySpawner : public engine::Component {
public:
    void SetSettings(const MoneySpawnerSettings& settings) { _settings = &settings; }
    void Spawn();

private:
    const MoneySpawnerSettings* _settings = nullptr;
};

} // namespace game
