/*
 * Writes the values it is given into the scene's texts and images, then shows the panel, reading
 * no game state itself. Scene references are tested before use, so a part that is not wired up is
 * skipped.
 */
#include "ui/map_wide_multiplier_menu_panel.h"

#include <string>

#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace torvane {
namespace {

// Null for a missing component as well as for one at the top of its tree, so callers need just one
// test.
GameObject* ParentOf(const Component* component) {
  if (!component) return nullptr;
  Transform* parent = component->GetTransform().Parent();
  return parent ? &parent->Owner() : nullptr;
}

}  // namespace

void MapWideMultiplierMenuPanel::MenuOpen(int currentBoardTierBonusPercentage, int bonusPercentagePerTier,
                                          SpritePtr currentBoardTierSprite, int currentBoardTier,
                                          SpritePtr nextBoardTierSprite, int nextBoardTierGemCost) {
  if (Text* t = currentMapWideMultiplierText.Get()) {
    t->Value = LocalizedText::Get(LocalizationKeys::PercentageText, std::to_string(currentBoardTierBonusPercentage));
  }
  if (Image* i = currentMapWideMultiplierTier.Get()) i->Sprite = std::move(currentBoardTierSprite);
  if (Text* t = currentMapWideMultiplierBoardTierText.Get()) {
    t->Value = LocalizedText::Get(LocalizationKeys::BoardTierMenuCurrentTier, std::to_string(currentBoardTier));
  }
  GameObject* nextGroup = ParentOf(nextTierBenefitText.Get());
  if (!nextBoardTierSprite) {
    if (nextGroup) nextGroup->SetActive(false);
  } else {
    // Switched on explicitly, since an earlier opening at the highest tier may have hidden it.
    if (nextGroup) nextGroup->SetActive(true);
    if (Text* t = nextTierBenefitText.Get()) {
      t->Value = LocalizedText::Get(LocalizationKeys::BoardTierMenuUpgradeBenefit, std::to_string(bonusPercentagePerTier));
    }
    if (Image* i = nextMapWideMultiplierTier.Get()) i->Sprite = std::move(nextBoardTierSprite);
    GameObject* gemGroup = ParentOf(gemCostText.Get());
    HustlePlatformHandler* ad = adIcon.Get();
    // A cost of 25 shows the gem group with "25" and hides the ad icon. A cost of 0 shows the icon
    // and hides the gem group, whose old text stays unseen.
    const bool byGems = nextBoardTierGemCost >= 1;
    if (byGems) {
      if (Text* t = gemCostText.Get()) t->Value = std::to_string(nextBoardTierGemCost);
    }
    if (ad) ad->GetGameObject().SetActive(!byGems);
    if (gemGroup) gemGroup->SetActive(byGems);
  }
  // There is no early exit for an open menu: another call refreshes the values and runs the show
  // step again.
  _menuOpen = true;
  ShowMenuOnOpen(false);
}

}  // namespace torvane
