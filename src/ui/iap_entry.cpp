/*
 * Runs the store's entries: free rewards paid for with an ad, and items bought with gems. Start
 * and RefreshEntry both go through the virtual OnIAPInitialized, so a subclass's set-up runs at
 * each store opening too. A free entry reads its allowance and last claim from the save, then
 * shows itself as used up, ready or cooling down. A gem entry asks for confirmation, checks the
 * balance again, takes the gems and lets OnPurchaseCompleted deliver the item. Free entries share
 * one static count of open claims, which SetAvailable keeps.
 */
#include "ui/iap_entry.h"

#include <algorithm>

#include "board/gear_properties.h"
#include "board/playground.h"
#include "core/big_integer_utils.h"
#include "core/game_configuration.h"
#include "core/game_events.h"
#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "core/save_system.h"
#include "core/time_utils.h"
#include "economy/player.h"
#include "engine/log.h"
#include "services/ad_manager.h"
#include "services/localization_language_manager.h"
#include "ui/persistent_ui_manager.h"

namespace torvane {
namespace {

// The remaining time is rewritten at this step, so the text can lag, and a claim can open, about
// ten seconds late.
constexpr double CountdownStepSeconds = 10;

void Warn(const char* key) {
  const std::string text = LocalizedText::Get(key);
  if (PersistentUIManager* hub = PersistentUIManager::Instance()) {
    hub->ShowMessageWarningToUser(text, 0);
  } else {
    Log::Info("Warning for the player: " + text);
  }
}

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

void SetShown(const Ref<Text>& text, bool shown) {
  if (Text* t = text.Get()) t->GetGameObject().SetActive(shown);
}

// Without a player the rate is zero, and so are the rewards computed from it.
BigInteger EarningsPerSecondAllBoards() {
  const Player* player = Player::Instance();
  return player ? player->MoneyEarnedPerSecondAllLevels : BigInteger(0);
}

}  // namespace

// --- IAPEntry ---

void IAPEntry::Awake() {
  for (const Ref<Image>& image : imagesToDarkenAfterDisabled) {
    // An empty reference still records a colour, so that both lists keep the same indices for
    // EnableEntry.
    initialColors.push_back(image ? image->Tint : Color::White());
  }
}

void IAPEntry::Start() { OnIAPInitialized(); }

void IAPEntry::RefreshEntry() { OnIAPInitialized(); }

void IAPEntry::OnIAPInitialized() { iapInitialized = true; }

// Listeners count entries by these events, so a repeated state must not be raised twice.
void IAPEntry::ChangeAttentionStatusOfIAP(bool needsAttention) {
  if (needsAttention == _isRequiringAttention) return;
  _isRequiringAttention = needsAttention;
  OnIAPAttentionStatusChange.Raise(needsAttention);
}

void IAPEntry::DisableEntry() {
  // A second pass would darken the images again: with a factor of 0.5, a channel of 0.8 becomes
  // 0.4 and would then become 0.2.
  if (buttonDisabled) return;
  buttonDisabled = true;
  for (const Ref<Image>& ref : imagesToDarkenAfterDisabled) {
    if (Image* image = ref.Get()) {
      const Color c = image->Tint;
      image->Tint = Color(c.R * colorDarkenAmount, c.G * colorDarkenAmount, c.B * colorDarkenAmount, 1);
    }
  }
  for (const Ref<GameObject>& object : objectsToDisableAfterDisabled) SetShown(object, false);
}

void IAPEntry::EnableEntry() {
  if (!buttonDisabled) return;
  buttonDisabled = false;
  // The recorded colours are put back instead of dividing by the factor, which also restores the
  // alpha that dimming set to 1.
  for (size_t i = 0; i < imagesToDarkenAfterDisabled.size() && i < initialColors.size(); ++i) {
    if (Image* image = imagesToDarkenAfterDisabled[i].Get()) image->Tint = initialColors[i];
  }
  for (const Ref<GameObject>& object : objectsToDisableAfterDisabled) SetShown(object, true);
}

bool IAPEntry::CanPurchase() const {
  return iapInitialized && !buttonDisabled && GameConfiguration::IsConnectedToInternet();
}

// --- FreeIAPEntry ---

void FreeIAPEntry::Awake() {
  IAPEntry::Awake();
  if (GameObject* icon = allClaimedIcon.Get()) icon->SetActive(false);
  SetShown(freeRemainingText, false);
  SetShown(remainingTimeToNextFreeText, false);
  if (HustlePlatformHandler* badge = hustleIcon.Get()) badge->HideHustlePlatform();
  freeRewardAvailable = false;
}

void FreeIAPEntry::OnDestroy() {
  // A store that goes (a new run) must not leave its claims counted.
  SetAvailable(false);
}

// Coins are worth five minutes of current earnings: at 40 a second, 300 seconds pay 12000. An
// unknown product id pays nothing.
BigInteger FreeIAPEntry::GetAmountToReward() const {
  if (productId == FreeGemProductId) return 25;
  if (productId == FreeCoinProductId) return EarningsPerSecondAllBoards() * BigInteger(60 * 5);
  return 0;
}

// Although const, this may write to the save. With a saved time of 5000 and a clock at 1000 it
// stores 1000, so the wait is 300 seconds and not 4300.
int64_t FreeIAPEntry::LastClaimTime() const {
  const int64_t now = TimeUtils::GetSecondsSinceEpoch();
  const int64_t saved = SaveSystem::LoadFreeIAPLastClaimedTime(productId);
  if (saved <= now) return saved;
  // Kept as now, so the wait that follows is one cooldown.
  SaveSystem::SaveFreeIAPLastClaimedTime(productId, now);
  return now;
}

// A claim at 1000 with an interval of 300 leaves 200 seconds at 1100, 0 at 1300 and -1 at 1301,
// the first second at which the claim is open.
int64_t FreeIAPEntry::SecondsToNextClaim() const {
  return repeatRewardIntervalInSeconds + LastClaimTime() - TimeUtils::GetSecondsSinceEpoch();
}

// The shared count moves only when this entry's own flag changes, so repeated refreshes count it
// once. Change the flag only through here once the entry is awake, or the count drifts.
void FreeIAPEntry::SetAvailable(bool available) {
  if (available && !freeRewardAvailable) ++_isAnyFreeIAPAvailable;
  if (!available && freeRewardAvailable) --_isAnyFreeIAPAvailable;
  freeRewardAvailable = available;
  ChangeAttentionStatusOfIAP(available);
}

// Sets up the entry from the save in a fixed order: refill the allowance if due, then choose
// between used up, ready and cooling down. It can run any number of times, so each branch sets the
// shown and hidden objects anew.
void FreeIAPEntry::OnIAPInitialized() {
  IAPEntry::OnIAPInitialized();
  const int64_t now = TimeUtils::GetSecondsSinceEpoch();
  const int64_t today = TimeUtils::GetDayNumberSinceEpoch();
  // A refill day after today (the clock set back) counts as today.
  int64_t refillDay = SaveSystem::LoadFreeIAPAllowanceLastResetDay(productId);
  if (refillDay > today) {
    refillDay = today;
    SaveSystem::SaveFreeIAPAllowanceLastResetDay(productId, today);
  }
  // A refill sets the allowance back to the full number, so unused claims do not add up. A saved
  // day of 110 on day 100 becomes 100 above, which gives no refill now and one on day 101.
  if (today - refillDay >= allowanceResetInDays) {
    SaveSystem::SaveFreeIAPAllowanceRemaining(productId, totalFreeAllowed);
    SaveSystem::SaveFreeIAPAllowanceLastResetDay(productId, today);
  }

  if (Text *text = amountToRewardText.Get()) {
    const BigInteger amount = GetAmountToReward();
    text->Value = std::string("+").append(
        productId == FreeGemProductId
            ? amount.ToString()
            : BigIntegerUtils::bigIntegerToString(amount));
  }

  const int remaining =
      SaveSystem::LoadFreeIAPAllowanceRemaining(productId, totalFreeAllowed);
  HustlePlatformHandler *badge = hustleIcon.Get();
  // Used up for this period: no countdown is needed, since only a refill brings the entry back.
  if (remaining < 1) {
    countdown.Stop();
    SetAvailable(false);
    if (GameObject *icon = allClaimedIcon.Get())
      icon->SetActive(true);
    if (badge)
      badge->HideHustlePlatform();
    SetShown(freeRemainingText, false);
    SetShown(remainingTimeToNextFreeText, false);
    DisableEntry();
    return;
  }

  // A refill on a later day brings a used-up entry back.
  EnableEntry();
  if (GameObject *icon = allClaimedIcon.Get())
    icon->SetActive(false);
  if (badge)
    badge->ShowHustlePlatform();
  if (Text *text = freeRemainingText.Get()) {
    text->Value =
        std::string("(")
            .append(std::to_string(remaining))
            .append(") ")
            .append(LocalizedText::Get(LocalizationKeys::LowercaseFreeText));
    text->GetGameObject().SetActive(true);
  }
  // Strictly greater, to match the countdown's end: at exactly 300 seconds the entry still waits.
  if (now - LastClaimTime() > repeatRewardIntervalInSeconds) {
    countdown.Stop();
    SetShown(remainingTimeToNextFreeText, false);
    for (const Ref<GameObject>& object : attentionObjects) SetShown(object, true);
    SetAvailable(true);
    return;
  }
  // During the cooldown the remaining time takes the place of the free count written above. The
  // entry is not disabled here, so Purchase has to test freeRewardAvailable itself.
  SetShown(freeRemainingText, false);
  if (badge) badge->HideHustlePlatform();
  SetShown(remainingTimeToNextFreeText, true);
  WriteRemainingTime();
  // One countdown per entry, however often the store opens.
  countdown.Stop();
  countdown = StartRoutine(UpdateRemainingTimeText());
  for (const Ref<GameObject>& object : attentionObjects) SetShown(object, false);
  SetAvailable(false);
}

void FreeIAPEntry::WriteRemainingTime() {
  if (Text* text = remainingTimeToNextFreeText.Get()) {
    // The countdown writes once more after its last wait, when the difference is already negative;
    // the player then sees zero.
    text->Value =
        LocalizationLanguageManager::GetLocalizedTime(std::max<int64_t>(SecondsToNextClaim(), 0), true, true, true);
  }
}

Routine FreeIAPEntry::UpdateRemainingTimeText() {
  // Ends by the same strict test as the set-up's, so the refresh it runs finds the claim ready.
  while (SecondsToNextClaim() >= 0) {
    co_await WaitForSeconds(CountdownStepSeconds);
    WriteRemainingTime();
  }
  RefreshEntry();
}

void FreeIAPEntry::Purchase() {
  if (!CanPurchase() || !freeRewardAvailable) return;
  AdManager* ads = AdManager::Instance();
  if (!ads || !ads->IsRewardedAdReady()) {
    Warn(LocalizationKeys::WarningNoAdAvailable);
    return;
  }
  // The ad ends much later than this call, and the store may be gone by then, so the callback
  // holds a Ref and not this.
  Ref<FreeIAPEntry> self(this);
  ads->ShowRewardedAd(AdPlacement::IAPStore, [self] {
    if (FreeIAPEntry* entry = self.Get()) entry->OnAdWatched();
  });
}

void FreeIAPEntry::OnAdWatched() {
  // Each claim pays one video: a second reward for the same claim finds it taken.
  if (!freeRewardAvailable) {
    Log::Warning("No free claim of " + productId + " is open; the video pays nothing more");
    return;
  }
  // The reward and the claim it uses reach the disk in one write: a kill cannot pay it twice.
  SaveSystem::Purchase claim;
  // The local object above has to live until the function ends, so that the reward, the allowance
  // and the claim time fall within its scope.
  if (Player* player = Player::Instance()) {
    if (productId == FreeGemProductId) {
      player->AddGems(GetAmountToReward());
    } else if (productId == FreeCoinProductId) {
      player->AddCoins(GetAmountToReward(), true, true, true);
    }
  }
  const int remaining = SaveSystem::LoadFreeIAPAllowanceRemaining(productId, totalFreeAllowed);
  SaveSystem::SaveFreeIAPAllowanceRemaining(productId, remaining - 1);
  SaveSystem::SaveFreeIAPLastClaimedTime(productId, TimeUtils::GetSecondsSinceEpoch());
  // The refresh closes the claim: the time just saved starts the cooldown, or an allowance of 0
  // disables the entry. Either way freeRewardAvailable turns false, which is what stops a second
  // reward above.
  RefreshEntry();
}

// The attention objects are hidden even if the entry is already disabled, since the base method
// returns early then.
void FreeIAPEntry::DisableEntry() {
  for (const Ref<GameObject>& object : attentionObjects) SetShown(object, false);
  IAPEntry::DisableEntry();
}

// --- GemIAPEntry ---

void GemIAPEntry::Awake() {
  IAPEntry::Awake();
  if (Text* text = costText.Get()) text->Value = std::to_string(gemCost);
}

void GemIAPEntry::Start() {
  IAPEntry::Start();
  const Player* player = Player::Instance();
  // The event reports only later changes, so the button needs the present balance first.
  ShowAffordability(player ? player->GetGems() : BigInteger(0));
  gemsChanged = Player::OnGemsChanged.Subscribe([this](const BigInteger& gems) { ShowAffordability(gems); });
}

// The subscription's handler captures this entry, so it must end with it.
void GemIAPEntry::OnDestroy() { gemsChanged.Reset(); }

// A balance equal to the cost is enough. The button is told only of a real change, and a tap on a
// dimmed one still reaches Purchase, which shows the warning.
void GemIAPEntry::ShowAffordability(const BigInteger& gems) {
  MenuButton* button = buyButton.Get();
  if (!button) return;
  const bool affordable = gems >= BigInteger(gemCost);
  if (affordable != button->IsButtonActive()) button->OnButtonActiveStatusChanged(affordable);
}

void GemIAPEntry::RefreshEntry() {
  OnIAPInitialized();
  if (Text* text = costText.Get()) text->Value = std::to_string(gemCost);
  const Player* player = Player::Instance();
  ShowAffordability(player ? player->GetGems() : BigInteger(0));
}

// Nothing is spent here. An entry that is offline, disabled or not set up ignores the tap without
// a message.
void GemIAPEntry::Purchase() {
  if (!CanPurchase()) return;
  Player* player = Player::Instance();
  if (!player || !player->CanAffordWithGems(BigInteger(gemCost))) {
    Warn(LocalizationKeys::WarningNotEnoughGem);
    return;
  }
  PersistentUIManager* hub = PersistentUIManager::Instance();
  if (!hub) return;
  // The dialog keeps its action after an answer, so the action must not keep a bare pointer to an
  // entry that may be destroyed.
  Ref<GemIAPEntry> self(this);
  hub->OpenConfirmationMenu(
      LocalizedText::Get(LocalizationKeys::ConfirmationGemPurchase, GetLocalizedItemName(), std::to_string(gemCost)),
      [self] {
        if (GemIAPEntry* entry = self.Get()) entry->PurchaseConfirmed();
      });
}

void GemIAPEntry::PurchaseConfirmed() {
  Player* player = Player::Instance();
  // With a cost of 50, a balance of 80 at the question and 30 at the answer ends here, with
  // nothing taken or delivered.
  if (!player || !player->CanAffordWithGems(BigInteger(gemCost))) {
    Warn(LocalizationKeys::WarningNotEnoughGem);
    return;
  }
  // The gems and what they bought reach the disk in one write.
  SaveSystem::Purchase purchase;
  player->AddGems(BigInteger(-gemCost));
  // The override delivers the item while the purchase object is still in scope, so its saves join
  // the same write as the payment.
  OnPurchaseCompleted(true);
}

// Subclasses call this after delivering, so listeners to the event find the item already granted.
void GemIAPEntry::OnPurchaseCompleted(bool success) {
  if (success) GameEvents::OnGemIAPPurchased.Raise(productId, gemCost);
}

// --- GearsIAPEntry ---

void GearsIAPEntry::Start() {
  GemIAPEntry::Start();
  // The showcase, the name in the question and the delivered gear all use rewardGearLevel, so the
  // player gets the gear on show.
  if (GearHandler* showcase = gearToBeBoughtShowcase.Get()) {
    showcase->SetGearState(GearState::Showcase);
    showcase->SetGearProperty(rewardGearLevel, false, true);
  }
}

std::string GearsIAPEntry::GetLocalizedItemName() const {
  return LocalizedText::Get(LocalizationKeys::GearItemName, std::to_string(rewardGearLevel));
}

void GearsIAPEntry::OnPurchaseCompleted(bool success) {
  if (!success) return;
  // The gear is queued in the save before the playground is told, so that it is there to be found.
  SaveSystem::AddPurchasedGearWaitingPlacement(GearProperties::Asset().GetGearProperty(rewardGearLevel));
  Playground::GearBoughtWithRealMoney();
  GemIAPEntry::OnPurchaseCompleted(true);
  Warn(LocalizationKeys::WarningPurchaseSuccessful);
}

// --- TimeWarpIAPEntry ---

BigInteger TimeWarpIAPEntry::GetAmountToReward() const {
  return EarningsPerSecondAllBoards() * BigInteger(timeWarpSeconds);
}

// The label is written at each set-up, so reopening the store brings it up to date with the
// earnings.
void TimeWarpIAPEntry::OnIAPInitialized() {
  GemIAPEntry::OnIAPInitialized();
  if (Text* text = rewardAmountText.Get()) text->Value = std::string("+").append(BigIntegerUtils::bigIntegerToString(GetAmountToReward()));
}

std::string TimeWarpIAPEntry::GetLocalizedItemName() const {
  return LocalizedText::Get(LocalizationKeys::TimeWarpItemName,
                            BigIntegerUtils::bigIntegerToString(GetAmountToReward()), std::to_string(gemCost));
}

void TimeWarpIAPEntry::OnPurchaseCompleted(bool success) {
  if (!success) return;
  if (Player* player = Player::Instance()) player->AddCoins(GetAmountToReward(), true, true, true);
  GemIAPEntry::OnPurchaseCompleted(true);
  // The warning channel also carries the good news; it is simply the hub's message to the player.
  Warn(LocalizationKeys::WarningPurchaseSuccessful);
}

}  // namespace torvane
