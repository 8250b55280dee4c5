#pragma once

#include <string>
#include <vector>

#include "board/board_links.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/renderer_bitmap.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"

namespace torvane {

// The tier of the board on screen: it raises every gear's earnings there by a share that grows
// with the board (10 % a tier on board 1, 20 % on board 2, ...). Tiers are bought with gems, or
// with a video where the listed gem cost is 0, from the board-tier menu, and kept per board.
// Main thread.
class BoardTierManager : public Singleton<BoardTierManager>, public IBoardTierBonus {
 public:
  using BoardTierChangedEvent = Event<int>;
  // The bonus now in force, in percent.
  static inline BoardTierChangedEvent& OnBoardTierChanged = BoardLinkEvents::OnBoardTierChanged;

  // Settings key of the gem costs, e.g. "0,0,50,100,200": the cost of reaching tier i at i.
  static constexpr const char* GemCostsSettingKey = "board_tier_gem_costs";
  static constexpr const char* DefaultGemCosts = "0,0,50,100,200";

  // Scene: one badge per tier (their count less one is the highest tier) and the cost of each.
  std::vector<SpritePtr> boardTierSprites;
  std::vector<int> boardTiersGemCosts;
  Ref<Text> currentBoardTierBonusText;
  Ref<Image> currentBoardTierIcon;

  int GetCurrentBoardBonusPerTier() const;
  int GetCurrentBoardTierBonus() const override;
  int CurrentBoardTier() const { return _currentBoardTier; }
  int HighestTier() const { return static_cast<int>(boardTierSprites.size()) - 1; }
  // The main-screen tier button, and the refresh after each raise: opens the board-tier menu.
  void OnBoardTierMenuClicked();
  // The menu's raise button.
  void OnBoardTierIncreaseClicked();
  // Shows, saves and announces the tier.
  void BoardTierChanged();
  void OnLevelChanged(int level);

  // The costs of the setting; a malformed list is logged and the default applies.
  static std::vector<int> GemCostsFromSettings();
  static bool ParseGemCosts(const std::string& text, std::vector<int>& costs);
  // A badge per tier, drawn by code: a disc of the tier's colour with one pip per tier.
  static std::vector<SpritePtr> DrawBadges(int count);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine LoadTierNextFrame(int level);
  void RaiseTier();

  int _currentBoardTier = 0;
  int tierBoard = -1;  // the board whose tier _currentBoardTier is; none before the first load
  int _eachBoardTierBonusPercentage = 10;
  Subscription levelChanged;
  Subscription localeChanged;
};

}  // namespace torvane
