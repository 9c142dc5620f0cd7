#pragma once

#include "engine/core/Assert.h"
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace game {

struct HeroMovementSettings;
struct LeaderSettings;
struct CatchSettings;
struct HeroCatchZoneSettings;

/// One of the keeper's abilities bought level by level in the menu: its level, its table and the one
/// setting it writes. The level is the saved truth; the setting is rewritten from it.
class HeroUpgrade {
public:
    virtual ~HeroUpgrade() = default;

    std::string Title;
    int CurrentLevel = 1;
    /// After every level change (purchase, SetLevel, reset).
    engine::Event<HeroUpgrade&> Upgraded;

    virtual std::string GetSaveKey() const = 0;
    virtual bool IsMaxLevel() const = 0;
    /// The price of the next level (stored on that level's row); callers check IsMaxLevel first.
    virtual int GetNextLevelCost() const = 0;
    /// Writes the current level's value into the setting; raises nothing of the track.
    virtual void UpdateLevelData() = 0;
    /// The last level of the table.
    virtual int MaxLevel() const = 0;

    void IncreaseLevel() {
        ++CurrentLevel;
        SetLevelData(CurrentLevel);
        Upgraded.Raise(*this);
    }
    void SetLevel(int level) {
        CurrentLevel = level;
        SetLevelData(level);
        Upgraded.Raise(*this);
    }
    void ResetProgress() { SetLevel(1); }

protected:
    virtual void SetLevelData(int level) = 0;
};

/// A level row of a track: its value and the price of reaching it.
template <class V> struct UpgradeLevelData {
    int Level = 1;
    V Value{};
    int Cost = 0;
};

/// The table handling every track shares; the subclass names the key and writes the value.
template <class V> class HeroUpgradeTrack : public HeroUpgrade {
public:
    std::vector<UpgradeLevelData<V>> LevelsData;

    bool IsMaxLevel() const override {
        return !LevelsData.empty() && CurrentLevel == LevelsData.back().Level;
    }
    int MaxLevel() const override { return LevelsData.empty() ? 1 : LevelsData.back().Level; }
    int GetNextLevelCost() const override { return GetLevelData(CurrentLevel + 1).Cost; }
    const UpgradeLevelData<V>& GetLevelData(int level) const {
        for (const auto& d : LevelsData)
            if (d.Level == level) return d;
        ZOO_ASSERT(false, "upgrade table has no row for this level");
        return LevelsData.front();
    }
    void UpdateLevelData() override { SetLevelData(CurrentLevel); }

protected:
    void SetLevelData(int level) override { Write(GetLevelData(level).Value); }
    virtual void Write(V value) = 0;
};

/// The keeper's walking speed.
class HeroSpeedUpgrade final : public HeroUpgradeTrack<float> {
public:
    HeroMovementSettings* MovementSettings = nullptr;
    std::string GetSaveKey() const override { return "HeroSpeedUpgrade"; }

protected:
    void Write(float value) override;
};

/// How many animals may follow the keeper.
class HeroCatchAmountUpgrade final : public HeroUpgradeTrack<int> {
public:
    game::LeaderSettings* LeaderSettings = nullptr;
    std::string GetSaveKey() const override { return "HeroCatchAmountUpgrade"; }

protected:
    void Write(int value) override;
};

/// The size of the keeper's catch ring.
class HeroCatchZoneScaleUpgrade final : public HeroUpgradeTrack<float> {
public:
    HeroCatchZoneSettings* CatchZoneSettings = nullptr;
    std::string GetSaveKey() const override { return "HeroCatchZoneScaleUpgrade"; }

protected:
    void Write(float value) override;
};

/// How long an animal must stay in the keeper's ring (lower catches faster).
class HeroCatchSpeedUpgrade final : public HeroUpgradeTrack<float> {
public:
    game::CatchSettings* CatchSettings = nullptr;
    std::string GetSaveKey() const override { return "HeroCatchSpeedUpgrade"; }

protected:
    void Write(float value) override;
};

} // namespace game
