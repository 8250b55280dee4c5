#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/gear_handler.h"
#include "core/big_integer.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "services/hustle_platform_handler.h"
#include "ui/menu_button.h"

namespace torvane {

// A store entry: its product id, whether it may be bought now, how it dims itself once it can
// no longer be bought, and whether it wants the store button's attention mark.
class IAPEntry : public Component {
 public:
  using IAPAttentionStatusChange = Event<bool>;
  // An entry's attention state changed (the hub counts them).
  static inline IAPAttentionStatusChange OnIAPAttentionStatusChange;

  // Scene.
  std::string productId;
  float colorDarkenAmount = 0.5f;
  std::vector<Ref<Image>> imagesToDarkenAfterDisabled;
  std::vector<Ref<GameObject>> objectsToDisableAfterDisabled;

  // Runs the set-up again (at every store opening); subclasses add their own refresh.
  virtual void RefreshEntry();
  // The entry's set-up, before the first frame and at every refresh.
  virtual void OnIAPInitialized();
  // Dims the images and hides the objects, once.
  virtual void DisableEntry();
  // Set up, not disabled, and online.
  virtual bool CanPurchase() const;
  // The entry's buy button.
  virtual void Purchase() {}

  // Raises the attention event only when the state changes.
  void ChangeAttentionStatusOfIAP(bool needsAttention);
  bool IsRequiringAttention() const { return _isRequiringAttention; }
  bool IsDisabled() const { return buttonDisabled; }

 protected:
  void Awake() override;
  void Start() override;
  // Undoes DisableEntry: the colours recorded at creation and the objects come back.
  void EnableEntry();

  bool _isRequiringAttention = false;
  bool buttonDisabled = false;
  bool iapInitialized = false;

 private:
  std::vector<Color> initialColors;
};

// Free coins or free gems for a rewarded ad, a few claims per UTC day with a cooldown between
// two claims. Times are wall-clock seconds, saved per product id.
class FreeIAPEntry : public IAPEntry {
 public:
  static constexpr const char* FreeCoinProductId = "free_coin";
  static constexpr const char* FreeGemProductId = "free_gem";

  // Scene.
  int totalFreeAllowed = 3;
  int64_t allowanceResetInDays = 1;
  int64_t repeatRewardIntervalInSeconds = 300;
  Ref<Text> amountToRewardText;
  Ref<GameObject> allClaimedIcon;
  Ref<HustlePlatformHandler> hustleIcon;
  Ref<Text> freeRemainingText;
  Ref<Text> remainingTimeToNextFreeText;
  std::vector<Ref<GameObject>> attentionObjects;

  // How many free entries have a claim available now.
  static bool IsAnyFreeIAPAvailable() { return _isAnyFreeIAPAvailable > 0; }
  static int AvailableFreeIAPCount() { return _isAnyFreeIAPAvailable; }

  BigInteger GetAmountToReward() const;
  void OnIAPInitialized() override;
  void Purchase() override;
  // The reward of this entry's own video.
  void OnAdWatched();
  void DisableEntry() override;
  bool IsFreeRewardAvailable() const { return freeRewardAvailable; }
  // Seconds until the next claim (0 or less: none to wait).
  int64_t SecondsToNextClaim() const;
  bool IsCountingDown() const { return countdown.IsRunning(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The saved claim time, a future one (the clock set back) read as now.
  int64_t LastClaimTime() const;
  void SetAvailable(bool available);
  void WriteRemainingTime();
  Routine UpdateRemainingTimeText();

  static inline int _isAnyFreeIAPAvailable = 0;
  bool freeRewardAvailable = false;
  RoutineHandle countdown;
};

// An item bought with gems after a confirmation; raises the gem purchase event.
class GemIAPEntry : public IAPEntry {
 public:
  // Scene.
  int64_t gemCost = 0;
  Ref<Text> costText;
  // Dimmed while the gems do not reach the cost; a tap still explains why (scene, optional).
  Ref<MenuButton> buyButton;

  void RefreshEntry() override;
  // The item's name in the confirmation.
  virtual std::string GetLocalizedItemName() const = 0;
  // Asks for confirmation when the gems suffice.
  void Purchase() override;
  // The gems are checked again: the balance may have changed while the question was open.
  void PurchaseConfirmed();
  virtual void OnPurchaseCompleted(bool success);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowAffordability(const BigInteger& gems);

  Subscription gemsChanged;
};

// One gear of a fixed power, queued for the board's stalls.
class GearsIAPEntry : public GemIAPEntry {
 public:
  // Scene.
  int rewardGearLevel = 1;
  Ref<GearHandler> gearToBeBoughtShowcase;

  std::string GetLocalizedItemName() const override;
  void OnPurchaseCompleted(bool success) override;

 protected:
  void Start() override;
};

// A number of seconds of the current earnings of all boards, paid at once.
class TimeWarpIAPEntry : public GemIAPEntry {
 public:
  // Scene.
  int64_t timeWarpSeconds = 3600;
  Ref<Text> rewardAmountText;

  BigInteger GetAmountToReward() const;
  void OnIAPInitialized() override;
  std::string GetLocalizedItemName() const override;
  void OnPurchaseCompleted(bool success) override;
};

}  // namespace torvane
