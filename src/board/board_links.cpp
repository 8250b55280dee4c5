/*
 * Answers the board's questions about upgrades, tier, boosts and the active board, and passes on
 * its sounds and gear reports. Each function looks its service up anew on every call and keeps no
 * pointer, so an owner may register or leave between calls. With no owner the queries return a
 * neutral value and the sounds and reports do nothing.
 */
#include "board/board_links.h"

#include "core/game_events.h"

namespace torvane {

float BoardLinks::IncomeUpgradeEffect() {
  const IGearUpgradeEffects* upgrades = GearUpgradeEffects::Get();
  return upgrades ? upgrades->GetIncomeUpgradeEffect() : 0.0f;
}

float BoardLinks::GearSpeedUpgradeEffect() {
  const IGearUpgradeEffects* upgrades = GearUpgradeEffects::Get();
  return upgrades ? upgrades->GetGearSpeedUpgradeEffect() : 0.0f;
}

float BoardLinks::LuckUpgradeEffect() {
  const IGearUpgradeEffects* upgrades = GearUpgradeEffects::Get();
  return upgrades ? upgrades->GetLuckUpgradeEffect() : 0.0f;
}

// With no service every upgrade counts as not a gear-speed one.
bool BoardLinks::IsGearSpeedUpgrade(const Upgrade& upgrade) {
  const IUpgradeEffects* upgrades = UpgradeEffects::Get();
  return upgrades && upgrades->IsGearSpeedUpgrade(upgrade);
}

int BoardLinks::CurrentBoardTierBonus() {
  const IBoardTierBonus* tier = BoardTierBonus::Get();
  return tier ? tier->GetCurrentBoardTierBonus() : 0;
}

float BoardLinks::IncomeBoostEffect() {
  const IBoostEffects* boosts = BoostEffects::Get();
  return boosts ? boosts->GetIncomeBoostEffect() : 1.0f;
}

// A boost is a factor, so its neutral value is 1, while the upgrade effects fall back to 0.
float BoardLinks::RotationSpeedBoostEffect() {
  const IBoostEffects* boosts = BoostEffects::Get();
  return boosts ? boosts->GetRotationSpeedBoostEffect() : 1.0f;
}

// An unset query and one that throws both give 0, so callers cannot tell "unknown" from the first
// board.
int BoardLinks::CurrentBoardIndex() {
  try {
    return GameQueries::CurrentBoardIndex ? GameQueries::CurrentBoardIndex() : 0;
  } catch (...) {
    return 0;
  }
}

void BoardLinks::PlayGearClickSound() {
  if (IBoardSounds* sounds = BoardSounds::Get()) sounds->PlayGearClickSound();
}

void BoardLinks::PlayGearMergedSound() {
  if (IBoardSounds* sounds = BoardSounds::Get()) sounds->PlayGearMergedSound();
}

void BoardLinks::PlayGearPlacedOnPlayableSound() {
  if (IBoardSounds* sounds = BoardSounds::Get()) sounds->PlayGearPlacedOnPlayableSound();
}

// The board index is read when the event is sent, and only if someone receives it.
void BoardLinks::GearCreateEvent(int gearLevel, const std::string& creationType) {
  if (IGearAnalytics* analytics = GearAnalytics::Get()) {
    analytics->GearCreateEvent(gearLevel, creationType, CurrentBoardIndex());
  }
}

}  // namespace torvane
