/*
 * Takes the away reward from offer to payout. ShowAfkRewardMenu turns amounts and minutes into
 * text, closes menus in the way and starts a routine that polls until no menu is open, then has
 * the PersistentUIManager open the dialog with those texts. Both claims pay through
 * Player::GrantAfkReward and then close the dialog; the flag they pass tells the video claim from
 * the plain one, and no amount travels back from the dialog. waitingToOpen covers the time between
 * offer and opening, so a reward counts as pending throughout.
 */
#include "ui/afk_reward_menu.h"

#include "core/big_integer_utils.h"
#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "economy/player.h"
#include "engine/log.h"
#include "services/ad_manager.h"
#include "ui/persistent_ui_manager.h"

namespace torvane {
namespace {

constexpr double FreeScreenPollSeconds = 0.1;

// Hours to one decimal from one hour on; under an hour whole minutes, which tenths of an hour
// would round away ("0.0h" for two minutes).
std::string DurationText(int minutes, const std::string& hourAbbreviation, const std::string& minuteAbbreviation) {
  // 59 still takes this form; 60 is the first value shown in hours.
  if (minutes < 60) return std::to_string(minutes) + minuteAbbreviation;
  // Adding 30 before the division by 60 rounds to the nearest tenth: 150 minutes give 1530 / 60 =
  // 25, shown as 2.5, and 63 give 660 / 60 = 11, shown as 1.1. The 64-bit type keeps the
  // multiplication from overflowing.
  const int64_t tenths = (int64_t{minutes} * 10 + 30) / 60;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + hourAbbreviation;
}

}  // namespace

// --- AfkRewardMenuPanel ---

void AfkRewardMenuPanel::MenuOpen(const std::string& _earnedAmountText, const std::string& _hustleAmountText,
                                  const std::string& _afkTimeText) {
  if (Text* t = earnedAmountText.Get()) t->Value = _earnedAmountText;
  if (Text* t = afkTimeText.Get()) t->Value = _afkTimeText;
  if (Text* t = regularClaimAmountText.Get()) t->Value = "+" + _earnedAmountText;
  if (Text* t = hustleClaimAmountText.Get()) t->Value = "+" + _hustleAmountText;
  _menuOpen = true;
  ShowMenuOnOpen(false);
}

void AfkRewardMenuPanel::MenuOpen() {
  Log::Error("Use MenuOpen(string _earnedAmountText, string _hustleAmountText, string _afkTimeText) instead.");
}

// --- AfkRewardHandler ---

void AfkRewardHandler::Awake() {
  // Only the instance that gets the singleton's place registers as the dialog; another one stops
  // here.
  if (!ClaimInstance()) return;
  AfkRewardDialog::Set(this);
}

void AfkRewardHandler::OnDestroy() {
  AfkRewardDialog::Clear(this);
  ReleaseInstance();
}

std::string AfkRewardHandler::AfkTimeText(int rewardedMinutes, int maxAllowedMinutes,
                                          const std::string& hourAbbreviation, const std::string& minuteAbbreviation) {
  return DurationText(rewardedMinutes, hourAbbreviation, minuteAbbreviation) + " / " +
         DurationText(maxAllowedMinutes, hourAbbreviation, minuteAbbreviation);
}

void AfkRewardHandler::ShowAfkRewardMenu(const BigInteger& afkRewardAmount, const BigInteger& hustleRewardAmount,
                                         int rewardedMinutes, int maxAllowedMinutes) {
  // With nothing earned, open menus stay open and the waiting count is untouched.
  if (afkRewardAmount.Sign() <= 0) return;
  if (PersistentUIManager* hub = PersistentUIManager::Instance()) {
    hub->CloseAfkRewardMenu();
    hub->CloseRegisteredMenu(MainMenu::BoostHustler, false);
    // Its close grants the level-up's plain reward when it was still unclaimed.
    hub->CloseRegisteredMenu(MainMenu::PlayerLevelUp, false);
  }
  const std::string hours = LocalizedText::Get(LocalizationKeys::HourAbbreviation);
  const std::string minutes = LocalizedText::Get(LocalizationKeys::MinuteAbbreviation);
  // Raised before the routine starts, so the reward is pending from this call on. It is a count,
  // not a flag, because a second offer can arrive while the first still waits; each routine takes
  // back its own one.
  ++waitingToOpen;
  StartRoutine(OpenWhenScreenIsFree(BigIntegerUtils::bigIntegerToString(afkRewardAmount),
                                    BigIntegerUtils::bigIntegerToString(hustleRewardAmount),
                                    AfkTimeText(rewardedMinutes, maxAllowedMinutes, hours, minutes)));
}

// The texts are taken by value: the routine outlives the call that made them, so references would
// dangle after the first wait.
Routine AfkRewardHandler::OpenWhenScreenIsFree(std::string earned, std::string hustle, std::string afkTime) {
  for (;;) {
    PersistentUIManager* hub = PersistentUIManager::Instance();
    // The hub is fetched again on each pass because it can go away during a wait. Without one the
    // loop ends too, so the count below still comes down.
    if (!hub || !hub->IsAnyMenuOpen()) break;
    co_await WaitForSeconds(FreeScreenPollSeconds);
  }
  // No wait lies between this line and the opening, so on the main thread no other code runs in a
  // gap where the reward is neither waiting nor shown.
  --waitingToOpen;
  if (PersistentUIManager* hub = PersistentUIManager::Instance()) hub->OpenAfkRewardMenu(earned, hustle, afkTime);
}

bool AfkRewardHandler::IsAfkRewardPending() const {
  if (waitingToOpen > 0) return true;
  const PersistentUIManager* hub = PersistentUIManager::Instance();
  return hub && hub->IsAfkRewardMenuOpen();
}

void AfkRewardHandler::GiveRegularReward() {
  if (Player* player = Player::Instance()) player->GrantAfkReward(false);
  if (PersistentUIManager* hub = PersistentUIManager::Instance()) hub->CloseAfkRewardMenu();
}

void AfkRewardHandler::GiveAdReward() {
  AdManager* ads = AdManager::Instance();
  // A missing ad manager is treated like a video that is not ready: the player gets the warning
  // and can still take the plain claim.
  if (!ads || !ads->IsRewardedAdReady()) {
    if (PersistentUIManager* hub = PersistentUIManager::Instance()) {
      hub->ShowMessageWarningToUser(LocalizedText::Get(LocalizationKeys::WarningNoAdAvailable), 0);
    }
    return;
  }
  // The callback runs later, when this handler may be gone, so it holds a Ref and tests it instead
  // of using a bare this.
  Ref<AfkRewardHandler> self(this);
  ads->ShowRewardedAd(AdPlacement::DoubleAfkReward, [self] {
    if (self) self->OnAdWatched();
  });
}

void AfkRewardHandler::OnAdWatched() {
  if (Player* player = Player::Instance()) player->GrantAfkReward(true);
  if (PersistentUIManager* hub = PersistentUIManager::Instance()) hub->CloseAfkRewardMenu();
}

}  // namespace torvane
