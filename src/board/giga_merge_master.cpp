/*
 * Plays the board automatically as one coroutine, GigaMerge, which GigaMergeStart restarts and
 * GigaMergeStop cancels. Each pass checks the price and then does one kind of work: it buys if a
 * stall is free, otherwise moves stall gears, and merges pairs on the board only if no stall gear
 * moved. Gears can disappear during a wait, so those needed across one are held as Ref and looked
 * up again afterwards. The selected option is shared by all instances and only sets the limit of
 * the board merges.
 */
#include "board/giga_merge_master.h"

#include <string>
#include <vector>

#include "board/gear_handler.h"
#include "board/playable_location.h"
#include "board/playground_playable_moves_handler.h"
#include "core/game_configuration.h"
#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "core/save_system.h"
#include "economy/map_manager_links.h"
#include "economy/player.h"
#include "engine/log.h"

namespace torvane::market {
namespace {

constexpr double SettleSeconds = 0.1;

// False for a gear that no longer exists, so waiting on a gear that a merge consumed also ends.
bool IsMoving(const Ref<GearHandler>& gear) {
  const GearHandler* g = gear.Get();
  return g && g->GetGearState() == GearState::Moving;
}

// Tiles whose gear is at rest: one that flies, or that the player holds with another finger,
// is not the routine's to take.
std::vector<IPlayableLocation*> Settled(std::vector<IPlayableLocation*> tiles) {
  std::erase_if(tiles, [](const IPlayableLocation* tile) {
    const GearHandler* gear = tile->GetGear();
    return !gear || gear->GetGearState() == GearState::Moving;
  });
  return tiles;
}

// One frame, then until the gear has settled (or is gone).
Routine WaitWhileMoving(Ref<GearHandler> gear) {
  co_await NextFrame();
  while (IsMoving(gear)) co_await WaitForSeconds(SettleSeconds);
}

}  // namespace

void GigaMergeMaster::Start() { _selectedOption = SaveSystem::LoadGigaMergeMasterConfigurationSelected(); }

void GigaMergeMaster::SetSelectedOption(int selectedOption) {
  _selectedOption = selectedOption;
  SaveSystem::SaveGigaMergeMasterConfigurationSelected(selectedOption);
}

// Option 1 and anything below give 8, option 2 gives 16, and every higher value gives the
// configured maximum.
int GigaMergeMaster::MergeLimit(int selectedOption) {
  if (selectedOption < 2) return 8;
  if (selectedOption == 2) return 16;
  return GameConfiguration::MaxAvailableGearPowerInGame;
}

void GigaMergeMaster::GigaMergeStart() {
  // The earlier run is stopped first, so two runs started from one component never move gears side
  // by side.
  routine.Stop();
  routine = StartRoutine(GigaMerge());
}

void GigaMergeMaster::GigaMergeStop() { routine.Stop(); }

// With a count of 0 the upper bound would wrap to the largest size_t, so callers check for an
// empty list first. A count of 3 gives 0, 1 or 2.
size_t GigaMergeMaster::Draw(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(rng); }

void GigaMergeMaster::Warn(const char* key) {
  const std::string text = LocalizedText::Get(key);
  if (IWarningToasts* toasts = WarningToasts::Get()) {
    toasts->ShowMessageWarningToUser(text, 0);
  } else {
    Log::Info("Warning for the player: " + text);
  }
}

Routine GigaMergeMaster::GigaMerge() {
  // A stop during this wait ends the run before it has bought or moved anything.
  co_await WaitForSeconds(touchHoldDelaySeconds);
  while (true) {
    IGigaMergeMarket* market = GigaMergeMarket::Get();
    Player* player = Player::Instance();
    // Checked on every pass, also when the stalls are full and only moves would follow, so a price
    // out of reach ends the whole run.
    if (!market || !player || !player->CanAfford(market->GetGearBuyPrice())) {
      Warn(LocalizationKeys::WarningNotEnoughMoney);
      co_return;
    }
    if (market->HaveEmptyStallSpace()) {
      if (!market->BuyItemWithCoinsIfSuccess()) {
        Warn(LocalizationKeys::WarningMarketCouldntPurchaseGear);
        co_return;
      }
      co_await WaitForSeconds(SettleSeconds);
      continue;
    }

    PlaygroundPlayableMovesHandler* moves = PlaygroundPlayableMovesHandler::Instance();
    if (!moves) {
      Warn(LocalizationKeys::WarningGigamergeCouldntMove);
      co_return;
    }

    // Stall phase: every stall is taken.
    std::vector<Ref<GearHandler>> stallGears;
    // The plain pointers are good only until a gear goes, and this phase waits between moves,
    // hence the Ref copies.
    for (GearHandler* gear : market->GetStallGears()) stallGears.emplace_back(gear);
    bool anyStallGearMoved = false;
    for (size_t i = 0; i < stallGears.size(); ++i) {
      Ref<GearHandler> stallGear = stallGears[i];
      if (!stallGear) continue;  // an earlier merge of this pass took it
      co_await WaitWhileMoving(stallGear);
      GearHandler* gear = stallGear.Get();
      if (!gear) continue;
      // Power and tiles are read after the wait, because earlier moves of this pass may have
      // changed them.
      const int power = gear->GetGearPower();
      std::vector<IPlayableLocation*> empty = moves->FindEmptyTiles();
      std::vector<IPlayableLocation*> candidates = Settled(moves->FindTilesWithGearOnThem(power));
      for (size_t j = 0; j < stallGears.size(); ++j) {
        const GearHandler* twin = stallGears[j].Get();
        // A twin still flying into its stall has no place yet to merge on; one the player
        // holds is not at rest either.
        if (j == i || !twin || twin->GetGearPower() != power || !twin->GetPlayableLocation() ||
            twin->GetGearState() == GearState::Moving) {
          continue;
        }
        candidates.push_back(twin->GetPlayableLocation());
      }
      IPlayableLocation* target = nullptr;
      // An equal gear is preferred; an empty tile is used only when there is none. With neither,
      // the gear stays on its stall and does not count as moved.
      if (!candidates.empty()) {
        target = candidates[Draw(candidates.size())];
      } else if (!empty.empty()) {
        target = empty[Draw(empty.size())];
      }
      if (target && gear->GetPlayableLocation()) {
        moves->PerformMove(gear->GetPlayableLocation(), target,
                           PlaygroundPlayableMovesHandler::FindCorrectRotation(target));
        anyStallGearMoved = true;
      }
      co_await WaitWhileMoving(stallGear);
    }
    if (anyStallGearMoved) {
      co_await WaitForSeconds(SettleSeconds);
      continue;
    }

    // Board phase: one equal pair per level, lowest first.
    bool anyBoardGearMoved = false;
    // Read anew for each board phase, so an option changed during a run applies from the next one.
    const int limit = MergeLimit(_selectedOption);
    // The limit itself is excluded because a merge gives the next power: with a limit of 8 the
    // last pair is of level 7 and makes an 8.
    for (int boardGearLevel = 1; boardGearLevel < limit; ++boardGearLevel) {
      // Searched again per level, so a gear just merged from two of level 2 can already be paired
      // at level 3 in the same pass.
      std::vector<IPlayableLocation*> tiles = Settled(moves->FindTilesWithGearOnThem(boardGearLevel));
      if (tiles.size() < 2) continue;
      const size_t from = Draw(tiles.size());
      // Redrawn until it differs from the first index, which can succeed because at least two
      // tiles are left at this point.
      size_t to = Draw(tiles.size());
      while (to == from) to = Draw(tiles.size());
      // Taken before the move, after which the source tile may no longer hold this gear.
      Ref<GearHandler> moved(tiles[from]->GetGear());
      moves->PerformMove(tiles[from], tiles[to], PlaygroundPlayableMovesHandler::FindCorrectRotation(tiles[to]));
      anyBoardGearMoved = true;
      co_await WaitWhileMoving(moved);
    }
    if (!anyBoardGearMoved) {
      Warn(LocalizationKeys::WarningGigamergeCouldntMove);
      co_return;
    }
    co_await WaitForSeconds(SettleSeconds);
  }
}

}  // namespace torvane::market
