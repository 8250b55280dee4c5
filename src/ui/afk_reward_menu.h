#pragma once

#include <string>

#include "core/big_integer.h"
#include "economy/away_reward_links.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "ui/menu_panel.h"

namespace torvane {

// The away-reward dialog: what the boards earned while the player was away, the time it
// counts, and the two claims (plain, or four times as much for a video).
class AfkRewardMenuPanel : public MenuPanel {
 public:
  // Scene.
  Ref<Text> earnedAmountText;
  Ref<Text> afkTimeText;
  Ref<Text> regularClaimAmountText;
  Ref<Text> hustleClaimAmountText;
  Ref<Image> regularClaimButton;

  void MenuOpen(const std::string& _earnedAmountText, const std::string& _hustleAmountText,
                const std::string& _afkTimeText);
  // The dialog needs its texts: this open only logs an error.
  void MenuOpen() override;
};

// Offers the away reward once the screen is free, and pays the claim the player picks. A
// dialog closed any other way pays nothing. Main thread.
class AfkRewardHandler : public Singleton<AfkRewardHandler>, public IAfkRewardDialog {
 public:
  void ShowAfkRewardMenu(const BigInteger& afkRewardAmount, const BigInteger& hustleRewardAmount, int rewardedMinutes,
                         int maxAllowedMinutes) override;
  bool IsAfkRewardPending() const override;
  void GiveRegularReward();
  // The video claim; without a video ready a warning, and the dialog stays.
  void GiveAdReward();
  void OnAdWatched();

  // "2.5h / 12.0h": hours to one decimal, halves rounded up; a time under an hour in whole
  // minutes ("2m / 12.0h").
  static std::string AfkTimeText(int rewardedMinutes, int maxAllowedMinutes, const std::string& hourAbbreviation,
                                 const std::string& minuteAbbreviation);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Routine OpenWhenScreenIsFree(std::string earned, std::string hustle, std::string afkTime);

  int waitingToOpen = 0;
};

}  // namespace torvane
