// Player: its life cycle and the wallet.
#include "economy/player.h"

#include "core/big_integer_utils.h"
#include "core/game_configuration.h"
#include "core/save_system.h"
#include "economy/board_events.h"
#include "economy/boost_links.h"
#include "economy/currency_presentation.h"
#include "economy/gear_links.h"
#include "economy/upgrade_links.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/tweens.h"

namespace torvane {

void Player::Awake() {
  // A later copy leaves before subscribing, so each event is handled by one player only.
  if (!ClaimInstance()) return;
  GameObject::DontDestroyOnLoad(&GetGameObject());
  GameQueries::CurrentBoardIndex = &Player::GetGameCurrentBoardIndex;

  boardLoaded = BoardEvents::OnLevelChanged.Subscribe([this](int newLevel) { OnGameLevelChanged(newLevel); });
  sceneLoaded = SceneManager::OnSceneLoaded.Subscribe([this](int) { OnSceneLoaded(); });
  gearCreated = GearEvents::OnGearCreated.Subscribe([this](int power, BigInteger, bool) { OnGearCreated(power); });
  gearDestroyed =
      GearEvents::OnGearDestroyed.Subscribe([this](int power, BigInteger, bool) { OnGearDestroyed(power); });
  configurationReady = GameConfiguration::OnConfigurationReady([this] { CalculateNextLevelSpecs(); });
  upgradePurchased = UpgradeEvents::OnUpgradePurchased.Subscribe([this](const Upgrade& u) { UpgradePurchased(u); });
  boostActivated = BoostEvents::OnBoostActivated.Subscribe([this](BoostType type) { BoostActivated(type); });
  gearNetworkUpdated = GearEvents::OnGearNetworkUpdated.Subscribe([this] { GearNetworkUpdated(); });
  // The reminder's text and the earnings label follow the language.
  localeChanged = GameEvents::OnLocaleChanged.Subscribe([this] {
    ScheduleAfkRewardReminder();
    WriteEarningsPerSecondText();
  });
}

void Player::Start() {
  if (!IsInstance()) return;
  // SetCoins and SetGems also raise their change events, so listeners already subscribed receive
  // the loaded balances.
  SetCoins(SaveSystem::LoadPlayerCoins());
  SetGems(SaveSystem::LoadPlayerGems());
  lifetimeCoins = SaveSystem::LoadPlayerLifetimeCoins();
  lifetimeGems = SaveSystem::LoadPlayerLifetimeGems();
  RefreshCoinsText();

  // The saved per-minute amount carries the AFK Earn upgrade: the check reads it as it is, and
  // the before-upgrade field waits for the first recomputation of the earnings.
  afkRewardPlayerLeftAt = SaveSystem::LoadPlayerAFKStarted().PlayerLeftAt;

  currentLevel = SaveSystem::LoadPlayerLevel();
  // The specs follow from the level just loaded, so they are computed before the saved progress is
  // added. Progress is set to zero first so that AddExperience does not count it on top of an
  // older value.
  CalculateNextLevelSpecs();
  _currentLevelExp = 0;
  AddExperience(SaveSystem::LoadPlayerLevelProgress());
  OnLevelChanged.RaiseCatching("Player.OnLevelChanged handler failed", currentLevel);

  BuildCounterAnimations();
  // From here on, CounterTextsHandedOver rebuilds the animations itself.
  started = true;

  StartAfkRewardCheck();
  StartRoutine(GivePerSecondEarnings());
  StartRoutine(TrackPerMinute());
  StartRoutine(UpdateEarningsAfterStart());
}

void Player::OnDestroy() { ReleaseInstance(); }

// Leaving schedules the reminder and coming back checks the reward. OnApplicationFocus takes the
// same two paths with the flag reversed: focused means what not paused means here.
void Player::OnApplicationPause(bool paused) {
  if (!IsInstance()) return;
  if (paused) {
    ScheduleAfkRewardReminder();
  } else {
    StartAfkRewardCheck();
  }
}

void Player::OnApplicationFocus(bool focused) {
  if (!IsInstance()) return;
  if (focused) {
    StartAfkRewardCheck();
  } else {
    ScheduleAfkRewardReminder();
  }
}

void Player::StartAfkRewardCheck() { CheckAfkReward(); }

void Player::ScheduleAfkRewardReminder() {
  // One hour after the cap of rewarded minutes is reached.
  ScheduleAFKRewardReminderNotification((afkRewardMaxMinutes + 1) / 60 + 1);
}

void Player::DestroyThyself() {
  GameObject::Destroy(&GetGameObject());
  ReleaseInstance();
}

// --- Wallet ---

void Player::AddCoins(BigInteger amount, bool effectsLifetimeEarnings, bool runMoneyEarnedEffect,
                      bool countAsExperience) {
  // Zero changes nothing, so it causes no save, no event and no pop-up. An empty gear batch ends
  // here too.
  if (amount.IsZero()) return;
  // A negative amount is a payment. The balance is not clamped, so the caller checks CanAfford
  // first, as UnlockBoard does.
  coins += amount;
  SaveSystem::SavePlayerCoins(coins);
  if (effectsLifetimeEarnings) {
    lifetimeCoins += amount;
    SaveSystem::SavePlayerLifetimeCoins(lifetimeCoins);
  }
  if (runMoneyEarnedEffect) {
    StartRoutine(RunMoneyEarnedEffect());
    if (ICurrencyPopups* popups = CurrencyPopups::Get()) {
      std::string text = BigIntegerUtils::bigIntegerToString(amount);
      if (amount.Sign() > 0) text = "+" + text;
      popups->ShowCoinsPeakNHideSubMenu(text, amount.Sign() >= 0);
    }
  }
  // Experience grows by the same number as the coins, for gains only. It is added before the
  // event, so coin handlers run after it has been counted.
  if (countAsExperience && amount.Sign() > 0) AddExperience(amount);
  OnCoinsChanged.RaiseCatching("Player.OnCoinsChanged handler failed", coins);
  RefreshCoinsText();
}

// The three flags keep spending out of the lifetime total, the money effect and experience: paying
// 100 is AddCoins(-100) and lowers the balance alone.
void Player::RemoveCoins(BigInteger amount) { AddCoins(-amount, false, false, false); }

void Player::AddGearEarns(BigInteger amount) {
  // While a batch is open the earnings only pile up; the wallet, the save and the listeners see
  // them when the last batch closes.
  if (gearEarningsBatches > 0) {
    batchedGearEarnings += amount;
    return;
  }
  AddCoins(std::move(amount), true, false, true);
}

// Batches may nest, and the count tells when the outermost one ends. If gears earn 5, 7 and 8
// inside two nested batches, the inner destructor lowers the count from 2 to 1 and pays nothing;
// the outer one reaches 0 and pays 20 with a single save and event.
Player::GearEarningsBatch::GearEarningsBatch() : player(Player::Instance()) {
  if (Player* p = player.Get()) ++p->gearEarningsBatches;
}

Player::GearEarningsBatch::~GearEarningsBatch() {
  Player* p = player.Get();
  // The player may be gone before the batch ends; then there is nothing to pay into.
  if (!p || --p->gearEarningsBatches > 0) return;
  BigInteger total = std::move(p->batchedGearEarnings);
  // A moved-from value is not reliably zero, so the field is reset. This happens before the
  // payout, because a handler it triggers could open a new batch, which must start from nothing.
  p->batchedGearEarnings = BigInteger();
  p->AddGearEarns(std::move(total));
}

std::string Player::GetCoinsString() const { return BigIntegerUtils::bigIntegerToString(coins); }

// Replaces the balance without touching the lifetime total or experience.
void Player::SetCoins(BigInteger amount) {
  coins = std::move(amount);
  SaveSystem::SavePlayerCoins(coins);
  OnCoinsChanged.RaiseCatching("Player.OnCoinsChanged handler failed", coins);
  RefreshCoinsText();
}

// Zero is not skipped as it is in AddCoins: it still saves, shows a pop-up and raises the event.
void Player::AddGems(BigInteger amount) {
  gems += amount;
  SaveSystem::SavePlayerGems(gems);
  // Spending lowers the lifetime total too.
  lifetimeGems += amount;
  SaveSystem::SavePlayerLifetimeGems(lifetimeGems);
  if (amount.Sign() > 0) {
    if (ICurrencyFlyIn* flyIn = CurrencyFlyIn::Get()) {
      // The fly-in keeps the callback for later arrivals, which may come after this player is
      // destroyed, so it holds a Ref and tests it instead of capturing this.
      Ref<Player> self(this);
      flyIn->GemsEarned([self] {
        if (self) self->OnGemObjectsHit();
      });
    }
  } else if (amount.Sign() < 0) {
    // A payment sends no icons flying, so the label refresh and shake that an arrival would
    // trigger run at once.
    OnGemObjectsHit();
  }
  if (ICurrencyPopups* popups = CurrencyPopups::Get()) {
    std::string text = amount.ToString();
    if (amount.Sign() > 0) text = "+" + text;
    popups->ShowGemsPeakNHideSubMenu(text, amount.Sign() >= 0);
  }
  OnGemsChanged.RaiseCatching("Player.OnGemsChanged handler failed", gems);
  RefreshGemsText();
}

void Player::SetGems(BigInteger amount) {
  gems = std::move(amount);
  SaveSystem::SavePlayerGems(gems);
  RefreshGemsText();
  OnGemsChanged.RaiseCatching("Player.OnGemsChanged handler failed", gems);
}

Routine Player::RunMoneyEarnedEffect() {
  // The coins fly in only once play resumes, so the player sees them arrive.
  while (GameConfiguration::GamePaused) co_await WaitForSeconds(0.1);
  // Looked up after the wait, since the fly-in registered when the coins were earned may have been
  // replaced during the pause.
  if (ICurrencyFlyIn* flyIn = CurrencyFlyIn::Get()) {
    Ref<Player> self(this);
    flyIn->MoneyEarned([self] {
      if (self) self->OnMoneyObjectsHit();
    });
  }
}

void Player::OnMoneyObjectsHit() {
  RefreshCoinsText();
  EarnedCoinAnimate();
}

void Player::OnGemObjectsHit() {
  RefreshGemsText();
  if (!gemsTextShakePositionTween.IsPlaying()) gemsTextShakePositionTween.Restart();
}

void Player::EarnedCoinAnimate() {
  // Rapid arrivals must not stack punches on top of each other.
  if (!coinsTextPunchScaleTween.IsPlaying()) coinsTextPunchScaleTween.Restart();
}

void Player::RefreshCoinsText() {
  if (Text* text = coinsText.Get()) text->Value = GetCoinsString();
}

void Player::RefreshGemsText() {
  if (Text* text = gemsText.Get()) text->Value = gems.ToString();
}

void Player::CounterTextsHandedOver() {
  if (started) BuildCounterAnimations();  // else Start builds them
}

void Player::BuildCounterAnimations() {
  // Built once per pair of widgets and kept paused; EarnedCoinAnimate and OnGemObjectsHit
  // replay them. Widgets handed over later replace the ones they were built from.
  coinsTextPunchScaleTween.Kill();
  gemsTextShakePositionTween.Kill();
  if (Text* text = coinsText.Get()) {
    // Auto-kill is off so the finished tween stays available for the next Restart; Pause keeps the
    // counter still until coins first arrive.
    coinsTextPunchScaleTween =
        Tweens::PunchScale(text->GetTransform(), {0.5f, 0.5f, 0.5f}, 0.1f, 10, 1).SetAutoKill(false).Pause();
  }
  if (Text* text = gemsText.Get()) {
    gemsTextShakePositionTween =
        Tweens::ShakePosition(text->GetTransform(), 0.1f, 10, 10, 90, false, true).SetAutoKill(false).Pause();
  }
}

}  // namespace torvane
