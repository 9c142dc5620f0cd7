#include "game/Units/HeroCode/Upgrades/HeroUpgradeTracks.h"

#include "engine/ui/Image.h"
#include "game/Units/CatchSettings.h"
#include "game/Units/HeroCode/HeroMovementSettings.h"
#include "game/Units/HeroCode/Upgrades/HeroCatchZoneSettings.h"
#include "game/Units/LeaderSettings.h"

namespace game {

constinit const std::array<HeroUpgradeTrackRow, HeroUpgradeTrackCount> HeroUpgradeTracks{{
    // The keeper's walking speed.
    {"Speed", "HeroSpeedUpgrade", GameTargetType::HeroMoveSpeedUpgrade, engine::Sprites::Play, false, 0.5f,
     30.0f, false,
     [](const HeroUpgradeTargets& t, float v) {
         if (t.Movement) t.Movement->MoveSpeed = v;
     }},
    // How many animals may follow him.
    {"CatchAmount", "HeroCatchAmountUpgrade", GameTargetType::HeroCatchAmountUpgrade, engine::Sprites::Heart,
     true, 1.0f, 20.0f, false,
     [](const HeroUpgradeTargets& t, float v) {
         if (t.Leader) t.Leader->SetNewAmount(static_cast<int>(v));
     }},
    // The size of his catch ring.
    {"CatchZoneScale", "HeroCatchZoneScaleUpgrade", GameTargetType::HeroCatchZoneScaleUpgrade,
     engine::Sprites::Ring, false, 0.2f, 5.0f, true,
     [](const HeroUpgradeTargets& t, float v) {
         if (t.CatchZone) t.CatchZone->SetScale(v);
     }},
    // How long an animal must stay in his ring (lower catches faster).
    {"CatchSpeed", "HeroCatchSpeedUpgrade", GameTargetType::HeroCatchSpeedUpgrade, engine::Sprites::Timer,
     false, 0.05f, 10.0f, false,
     [](const HeroUpgradeTargets& t, float v) {
         if (t.Catch) t.Catch->CatchTime = v;
     }},
}};

} // namespace game
