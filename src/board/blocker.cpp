/*
 * Applies the rules for locking and opening part of a board. Start reads the price, then either
 * opens at once from the saved state or blocks the listed tiles and main gears. A click enters
 * Unblock, which checks the condition of the blocker's kind and takes any payment; the paths that
 * succeed end in unblock, which saves, frees the tiles and gears, tells listeners and destroys the
 * object. The ad path gets there later, through OnAdWatched.
 */
#include "board/blocker.h"

#include "board/blocker_links.h"
#include "board/main_gear_rotation_handler.h"
#include "board/tile.h"
#include "core/big_integer_utils.h"
#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "core/save_system.h"
#include "economy/ads_link.h"
#include "economy/map_manager.h"
#include "economy/map_manager_links.h"
#include "economy/player.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace torvane {

// The order decides when several settings are present: with both withHustle and withGems set, the
// kind is Ad. Coins is what remains when none is set.
BlockerKind Blocker::Kind() const {
  if (withHustle) return BlockerKind::Ad;
  if (UnlockWithLocalGearLevel > 0) return BlockerKind::GearPower;
  if (withGems) return BlockerKind::Gems;
  return BlockerKind::Coins;
}

std::string Blocker::CostText() const {
  const BlockerKind kind = Kind();
  if (kind == BlockerKind::Ad || kind == BlockerKind::GearPower) return "";
  return BigIntegerUtils::bigIntegerToString(_unlockCost);
}

// The save holds whether the blocker is still active, so the answer is turned round.
bool Blocker::WasOpened() const { return !SaveSystem::LoadBlockerActiveStatus(GetGameObject().Name); }

// Until Start has read the real price, the blocker must not look free.
void Blocker::Awake() { _unlockCost = UnreachablePrice; }

BigInteger Blocker::ReadPrice() const {
  if (UnlockCostBoardPercent > 0) {
    // Follows the boards' cost, and with it the base cost an installation sets.
    const MapManager* map = MapManager::Instance();
    if (!map) {
      Log::Error("Blocker " + GetGameObject().Name + ": no board costs to take its share from; it stays locked");
      return UnreachablePrice;
    }
    const int boardNumber = Player::GetGameCurrentBoardIndex() + 1;
    // Multiplied before dividing, so whole-number division drops only the final fraction: 15
    // percent of 250 is 3750 / 100, which gives 37. Dividing first would give 2 * 15 = 30.
    return map->GetBoardLevelUnlockCost(boardNumber) * BigInteger(UnlockCostBoardPercent) / BigInteger(100);
  }
  if (UnlockCostStringRepr.empty()) return UnreachablePrice;
  std::string error;
  std::optional<BigInteger> price = BigIntegerUtils::tryStringToBigInteger(UnlockCostStringRepr, &error);
  if (price && *price >= 0) return *price;
  // Reading it as 0 would make the blocker free.
  Log::Error("Blocker " + GetGameObject().Name + ": the price \"" + UnlockCostStringRepr +
             "\" is not a price; it stays locked" + (price ? " (negative)" : " (" + error + ")"));
  return UnreachablePrice;
}

void Blocker::Start() {
  _unlockCost = ReadPrice();
  // An opened blocker returns before it blocks anything, and opens without particles or sound.
  if (WasOpened()) {
    unblock(true);
    return;
  }
  for (const Ref<Tile>& tile : TilesToBlock) {
    if (Tile* t = tile.Get()) t->IsTileBlocked = true;
  }
  for (const Ref<MainGearRotationHandler>& gear : GearsToBlock) {
    if (MainGearRotationHandler* g = gear.Get()) g->Block();
  }
}

void Blocker::Warn(const std::string& text) const {
  if (IWarningToasts* toasts = WarningToasts::Get()) {
    toasts->ShowMessageWarningToUser(text, 0);
  } else {
    Log::Info("Warning for the player: " + text);
  }
}

void Blocker::Unblock() {
  if (opened) return;
  Player* player = Player::Instance();
  switch (Kind()) {
    case BlockerKind::Ad: {
      IBlockerServices* services = BlockerServices::Get();
      if (!services || !services->IsRewardedAdReady()) {
        Warn(LocalizedText::Get(LocalizationKeys::WarningNoAdAvailable));
        return;
      }
      // The video ends later, when this blocker may be gone; the Ref is asked again then, where a
      // plain pointer could dangle.
      Ref<Blocker> self(this);
      services->ShowFreeBlockerAd([self] {
        if (Blocker* blocker = self.Get()) blocker->OnAdWatched();
      });
      return;
    }
    case BlockerKind::GearPower:
      if (player && player->HighestGearPowerInMap() >= UnlockWithLocalGearLevel) {
        unblock(false);
      } else {
        Warn(LocalizedText::Get(LocalizationKeys::WarningBlockerCraftToUnlock, std::to_string(UnlockWithLocalGearLevel)));
      }
      return;
    case BlockerKind::Gems:
      if (player && player->CanAffordWithGems(_unlockCost)) {
        player->AddGems(-_unlockCost);
        unblock(false);
        // The gems went to disk at once; the opening must too, or a kill takes it back.
        SaveSystem::Save(true);
      } else {
        Warn(LocalizedText::Get(LocalizationKeys::WarningNotEnoughGem));
      }
      return;
    case BlockerKind::Coins:
      if (player && player->CanAfford(_unlockCost)) {
        player->RemoveCoins(_unlockCost);
        if (IInterstitialAds* ads = InterstitialAds::Get()) ads->InterstitialAdOpportunity();
        unblock(false);
      } else {
        Warn(LocalizedText::Get(LocalizationKeys::WarningNotEnoughMoney));
      }
      return;
  }
}

void Blocker::OnAdWatched() {
  // Tested again because the blocker may have been opened while the video ran.
  if (!opened) unblock(false);
}

void Blocker::unblock(bool fast) {
  // Set before the event below, so a listener that calls Unblock again returns at once and pays
  // nothing.
  opened = true;
  SaveSystem::SaveBlockerActiveStatus(GetGameObject().Name, false);
  for (const Ref<Tile>& tile : TilesToBlock) {
    if (Tile* t = tile.Get()) t->IsTileBlocked = false;
  }
  for (const Ref<MainGearRotationHandler>& gear : GearsToBlock) {
    if (MainGearRotationHandler* g = gear.Get()) g->Unblock();
  }
  // Raised before Destroy, once the tiles and gears are free, so listeners see the finished state.
  OnBlockerUnblocked.Raise(*this);
  if (!fast) {
    if (ParticleBurst* particles = unlockParticles.Get()) particles->Play();
    if (IBlockerServices* services = BlockerServices::Get()) services->PlayHappyButtonClickSound();
  }
  GameObject::Destroy(&GetGameObject());
}

}  // namespace torvane
