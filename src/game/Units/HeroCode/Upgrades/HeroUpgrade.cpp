/*
 * Hands the value of a track's level to the settings object that track points to; with no object
 * set the write is skipped, yet the level still changes and Upgraded is still raised.
 */
#include "game/Units/HeroCode/Upgrades/HeroUpgrade.h"

#include "game/Units/CatchSettings.h"
#include "game/Units/HeroCode/HeroMovementSettings.h"
#include "game/Units/HeroCode/Upgrades/HeroCatchZoneSettings.h"
#include "game/Units/LeaderSettings.h"

namespace game {

void HeroSpeedUpgrade::Write(float value) {
    if (MovementSettings) MovementSettings->MoveSpeed = value;
}

void HeroCatchAmountUpgrade::Write(int value) {
    if (LeaderSettings) LeaderSettings->SetNewAmount(value);
}

void HeroCatchZoneScaleUpgrade::Write(float value) {
    if (CatchZoneSettings) CatchZoneSettings->SetScale(value);
}

void HeroCatchSpeedUpgrade::Write(float value) {
    if (CatchSettings) CatchSettings->CatchTime = value;
}

} // namespace game
