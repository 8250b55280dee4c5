/*
 * Drives the buttons that lead to the neighbouring boards. The next-board button settles at Start
 * whether its board is open; if not, it follows the player's coins and fades its tint as the cost
 * comes within or out of reach. Clicks go to MapManager, which decides between travelling and
 * buying, while the previous-board button asks LevelManager directly.
 */
#include "economy/map_manager_level_buttons.h"

#include "core/big_integer_utils.h"
#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "economy/level_manager.h"
#include "economy/map_manager.h"
#include "economy/player.h"
#include "engine/time.h"
#include "engine/tweens.h"

namespace torvane {
namespace {

constexpr float TintSeconds = 0.5f;
constexpr double IgnoreClicksSeconds = 1;

void SetShown(const Ref<Text>& text, bool shown) {
  if (Text* t = text.Get()) t->GetGameObject().SetActive(shown);
}

}  // namespace

void NextLevelHandler::Start() {
  const int current = Player::GetGameCurrentBoardIndex();
  nextLevelUnlocked = MapManager::IsBoardIndexUnlocked(current + 1);
  if (GameObject* icon = NextLevelLockedIcon.Get()) icon->SetActive(!nextLevelUnlocked);
  startTime = Time::GameTime();
  if (nextLevelUnlocked) {
    if (Image* image = buttonImage.Get()) image->Tint = canAffordColor;
    SetShown(NextLevelCostText, false);
    SetShown(NextLevelNextLevelText, false);
    SetShown(NextLevelUnlockedText, true);
    if (Text* cost = NextLevelCostText.Get()) cost->Value = LocalizedText::Get(LocalizationKeys::UnlockedText);
    // An open board has no price to follow, so the coin subscription is never made.
    return;
  }
  MapManager* map = MapManager::Instance();
  // The current index counts from 0 and the cost takes a number from 1: on index 0 the next board
  // has index 1 and number 2.
  nextLevelCost = map ? map->GetBoardLevelUnlockCost(current + 2) : BigInteger(0);
  if (Text* cost = NextLevelCostText.Get()) cost->Value = BigIntegerUtils::bigIntegerToString(nextLevelCost);
  // Applies the present balance once, as the subscription below reports only later changes.
  if (Player* player = Player::Instance()) OnPlayerCoinsChanged(player->GetCoins());
  coinsChanged = Player::OnCoinsChanged.Subscribe([this](const BigInteger& coins) { OnPlayerCoinsChanged(coins); });
}

void NextLevelHandler::OnDestroy() {
  coinsChanged.Reset();
  tint.Kill();
}

void NextLevelHandler::OnPlayerCoinsChanged(const BigInteger& coins) {
  // Only a change of state tints: until coins first reach the cost, the scene's colour stands.
  if (coins >= nextLevelCost && !_isNextLevelAffordable) {
    _isNextLevelAffordable = true;
    TintButton(canAffordColor);
  } else if (coins < nextLevelCost && _isNextLevelAffordable) {
    _isNextLevelAffordable = false;
    TintButton(cannotAffordColor);
  }
}

void NextLevelHandler::TintButton(Color color) {
  Image* image = buttonImage.Get();
  if (!image) return;
  // Stops a fade still under way so that two tweens never write the same tint; the new one starts
  // from the colour reached so far.
  tint.Kill();
  tint = Tweens::To<Color>(
      image, [image] { return image->Tint; }, [image](Color c) { image->Tint = c; }, color, TintSeconds);
}

void NextLevelHandler::OnClick() {
  if (Time::GameTime() - startTime < IgnoreClicksSeconds) return;
  // Past the last board the number is not in the unlock list, so UnlockBoard answers with the
  // coming-soon warning.
  if (MapManager* map = MapManager::Instance()) map->AttemptToLoadBoard(Player::GetGameCurrentBoardIndex() + 2);
}

void PrevLevelHandler::OnClick() { LevelManager::LoadLevel(Player::GetGameCurrentBoardIndex() - 1); }

}  // namespace torvane
