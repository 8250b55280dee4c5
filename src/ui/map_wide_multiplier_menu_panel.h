#pragma once

#include "engine/object.h"
#include "engine/renderer_bitmap.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "services/hustle_platform_handler.h"
#include "ui/menu_panel.h"

namespace torvane {

// The board-tier menu: the current board's bonus, badge and tier, and what the next tier adds
// and costs (gems, or a video where the cost is 0). It only shows what it is given.
class MapWideMultiplierMenuPanel : public MenuPanel {
 public:
  // Scene. The next-tier group is the parent of nextTierBenefitText, the gem-cost group the
  // parent of gemCostText.
  Ref<Text> currentMapWideMultiplierText;
  Ref<Image> currentMapWideMultiplierTier;
  Ref<Text> currentMapWideMultiplierBoardTierText;
  Ref<Text> nextTierBenefitText;
  Ref<Image> nextMapWideMultiplierTier;
  Ref<HustlePlatformHandler> adIcon;
  Ref<Text> gemCostText;

  // No next badge: the highest tier, whose next-tier group is hidden.
  void MenuOpen(int currentBoardTierBonusPercentage, int bonusPercentagePerTier, SpritePtr currentBoardTierSprite,
                int currentBoardTier, SpritePtr nextBoardTierSprite, int nextBoardTierGemCost);
  using MenuPanel::MenuOpen;
};

}  // namespace torvane
