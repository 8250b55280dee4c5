/*
 * Keeps the tier of the current board, turns it into an earnings bonus and sells the next tier for
 * gems or a rewarded video. A board change or the first start leads through OnLevelChanged to a
 * routine that loads the saved tier one frame later. Loads, raises and language changes all end in
 * BoardTierChanged, which refreshes the button, stores the tier and announces the bonus. The tier
 * and tierBoard belong together: they are set in one step so that a tier is stored under the board
 * it was loaded for.
 */
#include "ui/board_tier_manager.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "core/save_system.h"
#include "economy/board_events.h"
#include "economy/player.h"
#include "engine/log.h"
#include "platform/settings.h"
#include "services/ad_manager.h"
#include "services/audio_manager.h"
#include "services/localization_language_manager.h"
#include "ui/persistent_ui_manager.h"

namespace torvane {
namespace {

// With no hub to show the message, it goes to the log, so callers need not check for one.
void Warn(const char* key) {
  if (PersistentUIManager* hub = PersistentUIManager::Instance()) {
    hub->ShowMessageWarningToUser(LocalizedText::Get(key), 0);
  } else {
    Log::Info(std::string("Warning for the player: ") + LocalizedText::Get(key));
  }
}

void PlayHappyClick() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayHappyButtonClickSound();
}

// Tiers beyond the sixth colour reuse the last one and differ only in their pips.
const Color BadgeColors[] = {
    Color(0.45f, 0.47f, 0.52f), Color(0.72f, 0.45f, 0.2f), Color(0.75f, 0.78f, 0.82f),
    Color(1.0f, 0.8f, 0.2f),    Color(0.6f, 0.4f, 0.95f),  Color(0.3f, 0.85f, 0.95f),
};

}  // namespace

std::vector<int> BoardTierManager::GemCostsFromSettings() {
  std::vector<int> costs;
  // A failed parse may leave some costs in the list, but the second parse clears it first, so
  // nothing of the rejected setting mixes with the defaults.
  if (ParseGemCosts(Settings::GetString(GemCostsSettingKey, DefaultGemCosts), costs)) return costs;
  Log::Warning(std::string("Setting ") + GemCostsSettingKey +
               " must list two or more gem costs of 0 or more; the default applies");
  ParseGemCosts(DefaultGemCosts, costs);
  return costs;
}

// Returns true only if every item is a whole number of 0 or more and there are at least two.
// Spaces around a number are fine, so "0, 50 ,100" passes; "5x" fails because stoi stops before
// the x, and the empty item in "0,,50" fails because stoi throws. On false, costs may hold a
// partial list that must not be used.
bool BoardTierManager::ParseGemCosts(const std::string& text, std::vector<int>& costs) {
  costs.clear();
  std::stringstream in(text);
  std::string item;
  bool valid = true;
  while (std::getline(in, item, ',')) {
    try {
      size_t used = 0;
      const int cost = std::stoi(item, &used);
      if (cost < 0 || item.find_first_not_of(' ', used) != std::string::npos) valid = false;
      costs.push_back(cost);
    } catch (const std::exception&) {
      valid = false;
    }
  }
  return valid && costs.size() >= 2;
}

std::vector<SpritePtr> BoardTierManager::DrawBadges(int count) {
  constexpr int Size = 96;
  std::vector<SpritePtr> badges;
  // Drawn ahead on a worker, off the start-up's path.
  for (int tier = 0; tier < count; ++tier) {
    // The tier is captured by value because the drawing runs later, when the loop variable is
    // gone.
    badges.push_back(Sprite::DrawnAhead(Size, Size, [tier] {
      Bitmap bitmap(Size, Size);
      const Color fill = BadgeColors[std::min<int>(tier, std::size(BadgeColors) - 1)];
      const float centre = (Size - 1) / 2.0f, radius = Size / 2.0f - 2;
      for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
          const float d = std::hypot(x - centre, y - centre);
          if (d > radius) continue;
          // A darker rim, and the tier's pips in a row across the middle.
          Color c = d > radius - 7 ? Color::Lerp(fill, Color::Black(), 0.35f) : fill;
          for (int pip = 0; pip < tier; ++pip) {
            // Centres the row of pips, 14 apart: for tier 3 the offsets are -14, 0 and 14, for
            // tier 2 they are -7 and 7. Tier 0 has no pips.
            const float px = centre + (pip - (tier - 1) / 2.0f) * 14, py = centre;
            if (std::hypot(x - px, y - py) <= 5) c = Color::White();
          }
          bitmap.SetPixel(x, y, c);
        }
      }
      return bitmap;
    }));
  }
  return badges;
}

void BoardTierManager::Awake() {
  // A second instance stops here, before it could take over the bonus or subscribe to anything;
  // Start makes the same check.
  if (!ClaimInstance()) return;
  BoardTierBonus::Set(this);
  levelChanged = BoardEvents::OnLevelChanged.Subscribe([this](int level) { OnLevelChanged(level); });
  localeChanged = LocalizationLanguageManager::OnLocaleChanged.Subscribe([this](const Locale&) { BoardTierChanged(); });
}

// Loads the tier of the board that is already current, without waiting for a level change.
void BoardTierManager::Start() {
  if (IsInstance()) OnLevelChanged(Player::GetGameCurrentBoardIndex());
}

void BoardTierManager::OnDestroy() {
  BoardTierBonus::Clear(this);
  ReleaseInstance();
}

// The board index counts from 0, hence the + 1: on index 1 a tier is worth 10 * 2 = 20 percent, so
// tier 3 there gives 60.
int BoardTierManager::GetCurrentBoardBonusPerTier() const {
  return _eachBoardTierBonusPercentage * (Player::GetGameCurrentBoardIndex() + 1);
}

int BoardTierManager::GetCurrentBoardTierBonus() const { return _currentBoardTier * GetCurrentBoardBonusPerTier(); }

void BoardTierManager::OnLevelChanged(int level) { StartRoutine(LoadTierNextFrame(level)); }

Routine BoardTierManager::LoadTierNextFrame(int level) {
  co_await NextFrame();
  // A second board load came before this one was announced: that board's own announce follows.
  if (level != Player::GetGameCurrentBoardIndex()) co_return;
  tierBoard = level;
  const int saved = SaveSystem::LoadBoardTier(level);
  // The inner max keeps the clamp's range valid when there are no badges and HighestTier is -1. A
  // saved 7 with a highest tier of 4 becomes 4, and BoardTierChanged below stores that 4.
  _currentBoardTier = std::clamp(saved, 0, std::max(HighestTier(), 0));
  if (_currentBoardTier != saved) {
    Log::Warning("The saved tier " + std::to_string(saved) + " of board index " + std::to_string(level) +
                 " is outside 0.." + std::to_string(HighestTier()) + "; it reads as " +
                 std::to_string(_currentBoardTier));
  }
  BoardTierChanged();
}

// At the highest tier the menu opens with no next badge and a cost of 0. Otherwise the cost is
// read at the index of the tier to be reached: with the default list, going from tier 1 to 2 costs
// 50. A cost list shorter than the badges repeats its last entry, and an empty one gives 0.
void BoardTierManager::OnBoardTierMenuClicked() {
  SpritePtr next;
  int nextCost = 0;
  if (_currentBoardTier < HighestTier()) {
    next = boardTierSprites[_currentBoardTier + 1];
    const int index = std::min<int>(_currentBoardTier + 1, static_cast<int>(boardTiersGemCosts.size()) - 1);
    nextCost = index >= 0 ? boardTiersGemCosts[index] : 0;
  }
  const Image* icon = currentBoardTierIcon.Get();
  SpritePtr current = icon ? icon->Sprite : nullptr;
  if (PersistentUIManager* hub = PersistentUIManager::Instance()) {
    hub->OpenMapWideMultiplierMenu(GetCurrentBoardTierBonus(), GetCurrentBoardBonusPerTier(), current,
                                   _currentBoardTier, next, nextCost);
  }
}

void BoardTierManager::OnBoardTierIncreaseClicked() {
  // Nothing is charged for a tier that does not exist.
  if (_currentBoardTier >= HighestTier()) {
    Warn(LocalizationKeys::WarningBoardTierMax);
    return;
  }
  const int index = std::min<int>(_currentBoardTier + 1, static_cast<int>(boardTiersGemCosts.size()) - 1);
  const int cost = index >= 0 ? boardTiersGemCosts[index] : 0;
  if (cost != 0) {
    Player* player = Player::Instance();
    if (!player || !player->CanAffordWithGems(BigInteger(cost))) {
      Warn(LocalizationKeys::WarningNotEnoughGem);
      return;
    }
    // The purchase object lives until the return, so it spans both the payment and the raise with
    // its save.
    SaveSystem::Purchase purchase;
    player->AddGems(int64_t{-cost});
    RaiseTier();
    return;
  }
  AdManager* ads = AdManager::Instance();
  if (!ads || !ads->IsRewardedAdReady()) {
    Warn(LocalizationKeys::WarningNoAdAvailable);
    return;
  }
  Ref<BoardTierManager> self(this);
  // The reward arrives later, so the callback checks again that the manager still exists and that
  // the tier has not reached the top in the meantime.
  ads->ShowRewardedAd(AdPlacement::FreeLayerBonus, [self] {
    if (!self || self->_currentBoardTier >= self->HighestTier()) return;
    SaveSystem::Purchase purchase;
    self->RaiseTier();
  });
}

// Callers must have checked the highest tier and settled the price. The order matters:
// BoardTierChanged hands the new tier to the save system, so the write to disk has to follow it.
// Reopening the menu last shows the new tier and the next price.
void BoardTierManager::RaiseTier() {
  ++_currentBoardTier;
  BoardTierChanged();
  // A tier bought outlives a kill of the game: it goes to disk with its payment.
  SaveSystem::Save(true);
  OnBoardTierMenuClicked();
}

void BoardTierManager::BoardTierChanged() {
  const int bonus = GetCurrentBoardTierBonus();
  if (Text* text = currentBoardTierBonusText.Get()) {
    text->Value = LocalizedText::Get(LocalizationKeys::PlusPercentageText, std::to_string(bonus));
  }
  if (Image* icon = currentBoardTierIcon.Get();
      icon && _currentBoardTier >= 0 && _currentBoardTier < static_cast<int>(boardTierSprites.size())) {
    icon->Sprite = boardTierSprites[_currentBoardTier];
  }
  // The board is still -1 if a language change comes before the first load, and then nothing is
  // stored. After a board change the old tier stays in force for a frame, so it is stored under
  // tierBoard and not under the player's current index.
  if (tierBoard >= 0) SaveSystem::SaveBoardTier(tierBoard, _currentBoardTier);
  OnBoardTierChanged.RaiseCatching("BoardTierManager.OnBoardTierChanged handler failed", bonus);
  PlayHappyClick();
}

}  // namespace torvane
