#pragma once

#include "engine/core/Event.h"
#include "game/Types/GameTargetType.h"

#include <string>
#include <vector>

namespace game {

struct CatchSettings;
struct HeroCatchZoneSettings;
struct HeroMovementSettings;
struct LeaderSettings;

/// The settings the keeper's tracks write: what his movement, leader, catch ring and catcher read.
struct HeroUpgradeTargets {
    HeroMovementSettings* Movement = nullptr;
    LeaderSettings* Leader = nullptr;
    HeroCatchZoneSettings* CatchZone = nullptr;
    CatchSettings* Catch = nullptr;
};

/// Everything that tells one track from another. The rows are HeroUpgradeTracks (HeroUpgradeTracks.h):
/// the data, the menu, the visualiser and the content all read them, so a new track is a row there plus
/// its menu target.
struct HeroUpgradeTrackRow {
    const char* Name = "";                        ///< its object under HeroUpgrades in a park's Upgrades.json
    const char* SaveKey = "";                     ///< where its level is saved
    GameTargetType Target = GameTargetType::None; ///< the menu card that buys its levels
    const char* Icon = "";                        ///< the card's sprite
    bool WholeValues = false;                     ///< a level's value is a whole number
    float MinValue = 0.0f;                        ///< the range a level's value may take in the content
    float MaxValue = 0.0f;
    /// The catch ring's scaler shows this track on the keeper by itself, so no confetti.
    bool ShownByRing = false;
    /// Writes a level's value into the track's setting (nothing when that setting is not set).
    void (*Write)(const HeroUpgradeTargets& targets, float value) = nullptr;
};

/// A level row of a track: its value and the price of reaching it.
struct UpgradeLevelData {
    int Level = 1;
    float Value = 0.0f;
    int Cost = 0;
};

/// One of the keeper's abilities bought level by level in the menu: its level, its table and the one
/// setting it writes. The level is the saved truth; the setting is rewritten from it.
class HeroUpgrade {
public:
    explicit HeroUpgrade(const HeroUpgradeTrackRow& row) : _row(&row) {}

    std::string Title;
    int CurrentLevel = 1;
    std::vector<UpgradeLevelData> LevelsData;
    /// What the row's writer writes into; set up by the park.
    HeroUpgradeTargets Targets;
    /// After every level change (purchase, SetLevel, reset).
    engine::Event<HeroUpgrade&> Upgraded;

    const HeroUpgradeTrackRow& Row() const { return *_row; }
    std::string GetSaveKey() const { return _row->SaveKey; }
    bool IsMaxLevel() const { return !LevelsData.empty() && CurrentLevel == LevelsData.back().Level; }
    /// The last level of the table.
    int MaxLevel() const { return LevelsData.empty() ? 1 : LevelsData.back().Level; }
    /// The price of the next level (stored on that level's row); callers check IsMaxLevel first.
    int GetNextLevelCost() const { return GetLevelData(CurrentLevel + 1).Cost; }
    const UpgradeLevelData& GetLevelData(int level) const;
    /// Writes the current level's value into the setting; raises nothing of the track.
    void UpdateLevelData() { SetLevelData(CurrentLevel); }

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

private:
    void SetLevelData(int level) { _row->Write(Targets, GetLevelData(level).Value); }

    const HeroUpgradeTrackRow* _row;
};

} // namespace game
