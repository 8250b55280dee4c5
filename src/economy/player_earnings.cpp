// Player: the earnings per second of every board and the highest gear powers.
#include "core/big_integer_utils.h"
#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "core/save_system.h"
#include "economy/boost_links.h"
#include "economy/gear_links.h"
#include "economy/player.h"
#include "economy/upgrade_links.h"
#include "engine/scene_manager.h"

namespace torvane {
namespace {

float IncomeBoostEffect() {
  const IBoostEffects* boosts = BoostEffects::Get();
  return boosts ? boosts->GetIncomeBoostEffect() : 1.0f;
}

float RotationSpeedBoostEffect() {
  const IBoostEffects* boosts = BoostEffects::Get();
  return boosts ? boosts->GetRotationSpeedBoostEffect() : 1.0f;
}

}  // namespace

int Player::GetGameCurrentBoardIndex() { return SceneManager::ActiveSceneIndex(); }

BigInteger Player::GetMoneyEarnedPerSecondCurrentLevel() const {
  const IGearNetworkEarnings* network = GearNetworkEarnings::Get();
  return network ? network->GetMoneyEarnedPerSecond() : BigInteger(0);
}

void Player::UpdateEarnings() {
  MoneyEarnedInLastSecondCurrentLevel = GetMoneyEarnedPerSecondCurrentLevel();
  // The other boards' sum as last computed: the save is not read again here.
  MoneyEarnedPerSecondAllLevels = MoneyEarnedInLastSecondCurrentLevel + MoneyEarnedInLastSecondInOtherLevels;
  SetAfkRewardPerMin(MoneyEarnedPerSecondAllLevels * 60);

  const float factor = RotationSpeedBoostEffect() * IncomeBoostEffect();
  MoneyEarnedInLastSecondCurrentLevelActual = BigIntegerUtils::multiply(MoneyEarnedInLastSecondCurrentLevel, factor);
  MoneyEarnedInLastSecondInOtherLevelsActual = BigIntegerUtils::multiply(MoneyEarnedInLastSecondInOtherLevels, factor);
  AllEarningsPerSecond = MoneyEarnedInLastSecondCurrentLevelActual + MoneyEarnedInLastSecondInOtherLevelsActual;

  SaveSystem::SaveEarningsPerSecond(MoneyEarnedInLastSecondCurrentLevel);
  WriteEarningsPerSecondText();
}

void Player::WriteEarningsPerSecondText() {
  if (Text* label = earningPerSecondText.Get()) {
    label->Value = BigIntegerUtils::bigIntegerToString(AllEarningsPerSecond) + "/" +
                   LocalizedText::Get(LocalizationKeys::SecondAbbreviation);
  }
}

void Player::CalculateMoneyEarnedInLastSecondInUnlockedLevels() {
  // A board away from the screen keeps the rate it saved when it was last shown.
  const int current = GetGameCurrentBoardIndex();
  BigInteger sum;
  for (int32_t board : SaveSystem::LoadUnlockedLevels()) {
    if (board != current) sum += SaveSystem::LoadEarningsPerSecond(board);
  }
  MoneyEarnedInLastSecondInOtherLevels = sum;
}

Routine Player::UpdateEarningsAfterStart() {
  co_await WaitForSeconds(0.1);
  CalculateMoneyEarnedInLastSecondInUnlockedLevels();
  UpdateEarnings();
}

Routine Player::GivePerSecondEarnings() {
  co_await WaitForSeconds(1);
  for (;;) {
    co_await WaitForSeconds(1);
    // The board on screen is paid by its gears' turns.
    AddCoins(MoneyEarnedInLastSecondInOtherLevelsActual, true, false, true);
  }
}

void Player::OnGameLevelChanged(int newLevel) { StartRoutine(OnGameLevelChangedRoutine(newLevel)); }

// The board's own count starts when its objects are there and before its gears load, so the
// gears it comes with count for it and nothing of the board before does. Three frames later,
// at the board's announcement, it would forget what stands on it.
void Player::OnSceneLoaded() { _highestGearPowerInMap = 0; }

Routine Player::OnGameLevelChangedRoutine(int newLevel) {
  while (GetGameCurrentBoardIndex() != newLevel) co_await WaitForSeconds(0.2);
  CalculateMoneyEarnedInLastSecondInUnlockedLevels();
  // By then the new board's gears have joined the network.
  co_await WaitForSeconds(0.8);
  CalculateMoneyEarnedInLastSecondInUnlockedLevels();
  UpdateEarnings();
}

void Player::GearNetworkUpdated() { UpdateEarnings(); }

void Player::BoostActivated(BoostType type) {
  if (type == BoostType::XIncome || type == BoostType::ClickHelper || type == BoostType::TouchEventBoost) {
    UpdateEarnings();
  }
}

void Player::UpgradePurchased(const Upgrade& upgrade) {
  const IUpgradeEffects* upgrades = UpgradeEffects::Get();
  if (!upgrades) return;
  const bool income = upgrades->IsIncomeUpgrade(upgrade);
  const bool gearSpeed = upgrades->IsGearSpeedUpgrade(upgrade);
  if (income || gearSpeed) UpdateEarnings();
  if (income || gearSpeed || upgrades->IsAFKEarnUpgrade(upgrade))
    SetAfkRewardPerMin(MoneyEarnedPerSecondAllLevels * 60);
}

void Player::OnGearCreated(int value) {
  SetHighestGearPower(value);
  SetLocalHighestGearPower(value);
}

void Player::OnGearDestroyed(int value) {
  SetHighestGearPower(value);
  SetLocalHighestGearPower(value);
}

int Player::GetHighestGearPower() { return SaveSystem::GetHighestLevelGear(); }

void Player::SetHighestGearPower(int value) {
  if (GetHighestGearPower() >= value) return;
  SaveSystem::SaveHighestLevelGear(value);
  OnHighestGearPowerChanged.RaiseCatching("Player.OnHighestGearPowerChanged handler failed", value);
}

void Player::SetLocalHighestGearPower(int value) {
  if (_highestGearPowerInMap >= value) return;
  _highestGearPowerInMap = value;
  OnLocalHighestGearPowerChanged.RaiseCatching("Player.OnLocalHighestGearPowerChanged handler failed", value);
}

BigInteger Player::GetAfkRewardPerMin(bool withAfkEarnUpgrade) const {
  if (!withAfkEarnUpgrade) return afkRewardAmountPerMinute;
  const IUpgradeEffects* upgrades = UpgradeEffects::Get();
  const float effect = upgrades ? upgrades->GetAFKEarnUpgradeEffect() : 0.0f;
  return afkRewardAmountPerMinute + BigIntegerUtils::multiply(afkRewardAmountPerMinute, effect);
}

}  // namespace torvane
