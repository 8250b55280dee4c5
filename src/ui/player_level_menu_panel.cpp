/*
 * Pays a level-up through a dialog with three claims and shows level progress on the main screen.
 * MenuOpen clears the paid flag, and each way out sets it: a plain close calls LevelUp(1), a
 * finished ad LevelUp(2) and a gem claim LevelUp(4). Because MenuClose pays whenever the flag is
 * clear, the larger claims have to set it before they close. Player events drive the main screen,
 * where the progress bar and the level-up button take turns. CreatePlayerLevelMenu builds both
 * parts, fills the panel's fields and registers the dialog with the hub.
 */
#include "ui/player_level_menu_panel.h"

#include <string>

#include "core/big_integer_utils.h"
#include "core/game_configuration.h"
#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "core/save_system.h"
#include "economy/player.h"
#include "engine/log.h"
#include "engine/tweens.h"
#include "engine/ui_builder.h"
#include "services/ad_manager.h"
#include "services/audio_manager.h"
#include "ui/persistent_ui_manager.h"
#include "ui/ui_widgets.h"

namespace torvane {
namespace {

// So that the tap which opened the dialog cannot close it at once.
constexpr double SkipButtonGuardSeconds = 0.5;
// Shared by the track, the fill and the empty position, so that shifting the fill by one width
// moves it fully out of the track.
constexpr float BarWidth = 400;
const Color PanelTint(0.12f, 0.15f, 0.22f, 0.97f);
const Color Gold(1.0f, 0.8f, 0.2f, 1);

// Callers use the result without a test, so pass components whose object has a RectTransform.
RectTransform* RectOf(Component& component) { return component.GetGameObject().GetComponent<RectTransform>(); }

// The coin the top bar shows, beside an amount of coins.
Image* CoinMark(GameObject& parent, float size) {
  Image* coin = ui::CreateImage("Coin", parent, Gold, Sprite::SoftCircle(), {size, size});
  // The coin sits on top of the claim buttons; without raycasts it does not catch taps meant for
  // them.
  coin->RaycastTarget = false;
  return coin;
}

void Warn(const char* localizationKey) {
  const std::string message = LocalizedText::Get(localizationKey);
  // Before a hub exists, or after it is gone, the message goes to the log so that it is not lost.
  if (PersistentUIManager* hub = PersistentUIManager::Instance()) {
    hub->ShowMessageWarningToUser(message, 0);
  } else {
    Log::Info("Warning for the player: " + message);
  }
}

void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}

// Gives the object behind a component reference, or null when the component is gone, so callers
// need a single test.
template <typename T>
GameObject* ObjectOf(const Ref<T>& component) {
  T* c = component.Get();
  return c ? &c->GetGameObject() : nullptr;
}

}  // namespace

void PlayerLevelMenuPanel::Awake() {
  // A second panel destroys its whole object and returns before subscribing, so player events are
  // handled once.
  if (_instance && _instance != this) {
    GameObject::Destroy(&GetGameObject());
    return;
  }
  _instance = this;
  MenuPanel::Awake();
  // Both callbacks capture this, so the subscriptions are kept in fields and reset in OnDestroy.
  levelChanged = Player::OnLevelChanged.Subscribe([this](int64_t level) { OnLevelChanged(level); });
  levelProgressChanged = Player::OnLevelProgressChanged.Subscribe([this](double p) { OnLevelProgressChanged(p); });
}

void PlayerLevelMenuPanel::OnDestroy() {
  levelChanged.Reset();
  levelProgressChanged.Reset();
  // A duplicate that is being destroyed must not clear the pointer to the panel in use.
  if (_instance == this) _instance = nullptr;
}

// --- The dialog ---

void PlayerLevelMenuPanel::MenuOpen(const BigInteger& reward) {
  // Makes the new reward claimable; from here exactly one of the payments may set it again.
  _playerLevelUpRewardIsGiven = false;
  const Player* player = Player::Instance();
  // Shows the level about to be reached: a player at level 4 sees 5, and without a player the text
  // shows 1.
  const int64_t next = (player ? player->GetLevel() : 0) + 1;
  if (Text* text = playerLevelText.Get())
    text->Value = LocalizedText::Get(LocalizationKeys::LevelText, std::to_string(next));
  // A reward of 100 is shown as +100, +200 with an ad and +400 with gems. The factors 2 and 4 have
  // to match the LevelUp calls in the claim methods, which do the paying.
  const std::string plain = BigIntegerUtils::bigIntegerToString(reward);
  if (Text* text = playerLevelUpRewardText.Get()) text->Value = plain;
  if (Text* text = playerLevelUpRewardGetText.Get()) text->Value = "+" + plain;
  if (Text* text = playerAdLevelUpRewardText.Get()) {
    text->Value = std::string("+").append(BigIntegerUtils::bigIntegerToString(reward * BigInteger(2)));
  }
  if (Text* text = playerGemLevelUpRewardText.Get()) {
    text->Value = std::string("+").append(BigIntegerUtils::bigIntegerToString(reward * BigInteger(4)));
    // The gem claim dims while the gems do not reach; a tap on it still says so.
    if (MenuButton* gems = text->GetGameObject().GetComponentInParent<MenuButton>()) {
      gems->OnButtonActiveStatusChanged(player && player->CanAffordWithGems(Player::levelUpCashMultiplierGemCost));
    }
  }

  if (MenuButton* skip = _menuBackgroundSkipButton.Get()) skip->OnButtonDeactive();
  // Stops the wait of an earlier opening, which could otherwise enable the background before this
  // opening's own guard time is over.
  skipButtonRoutine.Stop();
  skipButtonRoutine = StartRoutine(EnableSkipButton());

  // A call while the dialog is open refreshes the texts and restarts the guard, but does not
  // repeat the opening or its sound.
  if (!_menuOpen) {
    _menuOpen = true;
    ShowMenuOnOpen(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayLevelUpSound();
  }
}

Routine PlayerLevelMenuPanel::EnableSkipButton() {
  co_await WaitForSeconds(SkipButtonGuardSeconds);
  if (MenuButton* skip = _menuBackgroundSkipButton.Get()) skip->OnButtonActiveStatusChanged(true);
}

// Leaving without a larger claim pays the plain reward, so a player cannot lose a level-up by
// closing the dialog or by having another menu close it.
void PlayerLevelMenuPanel::MenuClose(bool instant) {
  MenuPanel::MenuClose(instant);
  if (_playerLevelUpRewardIsGiven) return;
  // Set before LevelUp, whose events could lead back to a close; that second close then returns
  // above without paying.
  _playerLevelUpRewardIsGiven = true;
  if (Player* player = Player::Instance()) player->LevelUp(1);
}

void PlayerLevelMenuPanel::ClickPlayerLevelUpAdReward() {
  // Offline no ad can be shown, so the dialog closes with the plain reward. If the reward was paid
  // already, the close pays nothing.
  if (_playerLevelUpRewardIsGiven || !GameConfiguration::IsConnectedToInternet()) {
    MenuClose(true);
    return;
  }
  AdManager* ads = AdManager::Instance();
  if (!ads || !ads->IsRewardedAdReady()) {
    Warn(LocalizationKeys::WarningNoAdAvailable);
    // Leaves the dialog open and unpaid, so the player can still choose another claim.
    return;
  }
  // The callback comes after the ad, when the panel may be gone, so it holds a Ref instead of
  // this.
  Ref<PlayerLevelMenuPanel> self(this);
  ads->ShowRewardedAd(AdPlacement::PlayerLevelUp, [self] {
    if (PlayerLevelMenuPanel* panel = self.Get()) panel->OnPlayerLevelUpAdFinished();
  });
}

void PlayerLevelMenuPanel::OnPlayerLevelUpAdFinished() {
  // A dialog left while the video played has paid its plain reward already.
  if (_playerLevelUpRewardIsGiven || !GameConfiguration::IsConnectedToInternet()) return;
  // Set before MenuClose, which would otherwise pay the plain reward on top of the doubled one.
  _playerLevelUpRewardIsGiven = true;
  MenuClose(true);
  if (Player* player = Player::Instance()) player->LevelUp(2);
}

void PlayerLevelMenuPanel::ClickPlayerLevelUpCashReward() {
  Player* player = Player::Instance();
  // A level-up that can no longer be claimed takes no gems; the close below pays nothing then.
  if (player && !_playerLevelUpRewardIsGiven && player->CanLevelUp() && GameConfiguration::IsConnectedToInternet()) {
    if (!player->CanAffordWithGems(Player::levelUpCashMultiplierGemCost)) {
      Warn(LocalizationKeys::WarningNotEnoughGem);
      // Returns without closing, since the close would use up the level-up for the plain reward.
      return;
    }
    {
      // Lives to the end of the inner block, so the gem payment and the level-up lie within one
      // purchase, which ends before the dialog closes.
      SaveSystem::Purchase purchase;
      player->AddGems(-Player::levelUpCashMultiplierGemCost);
      player->LevelUp(4);
    }
    // Keeps the close below from paying a second time.
    _playerLevelUpRewardIsGiven = true;
  }
  // Also reached when no gem claim was possible: offline with an unpaid reward, this pays the
  // plain one.
  MenuClose(true);
}

// --- The main screen ---

void PlayerLevelMenuPanel::OnLevelChanged(int64_t newValue) {
  if (Text* text = mainScreenPlayerLevelText.Get()) {
    text->GetGameObject().SetActive(true);
    text->Value = LocalizedText::Get(LocalizationKeys::LevelText, std::to_string(newValue));
  }
  // Brings the bar back in place of the button. OnLevelProgressChanged ignores a hidden bar, so
  // progress after a level-up depends on this step.
  if (GameObject* button = ObjectOf(mainScreenLevelUpButton)) button->SetActive(false);
  SetActive(mainScreenLevelUpProgress, true);
}

void PlayerLevelMenuPanel::OnLevelProgressChanged(double newValue) {
  GameObject* button = ObjectOf(mainScreenLevelUpButton);
  const GameObject* progress = mainScreenLevelUpProgress.Get();
  const bool barShown = progress && progress->ActiveSelf();
  // At 1 or more the button takes the place of the text and the bar. Further events then find the
  // button active and the bar hidden and change nothing until OnLevelChanged.
  if (newValue >= 1 && button && !button->ActiveSelf()) {
    button->SetActive(true);
    if (GameObject* text = ObjectOf(mainScreenPlayerLevelText)) text->SetActive(false);
    SetActive(mainScreenLevelUpProgress, false);
  } else if (newValue == 0 && barShown) {
    // The run back to empty gets 0.2 seconds, twice the time of a normal step.
    MoveBar(mainScreenProgressBarEmptyPosition.X, 0.2f);
  } else if (barShown) {
    const float empty = mainScreenProgressBarEmptyPosition.X;
    const float full = mainScreenProgressBarFullPosition.X;
    // Interpolates between the two positions: with empty at -400 and full at 0, a progress of 0.25
    // gives -300, so a quarter of the fill shows inside the track.
    MoveBar(empty + (full - empty) * static_cast<float>(newValue), 0.1f);
  }
}

void PlayerLevelMenuPanel::MoveBar(float x, float seconds) {
  GameObject* bar = mainScreenProgressBar.Get();
  if (!bar) return;
  // Progress events can come faster than the tween ends; without this, two tweens would pull the
  // bar to different places.
  barTween.Kill();
  barTween = Tweens::LocalMoveX(bar->GetTransform(), x, seconds).SetEase(Ease::OutBack);
}

// --- Building ---

PlayerLevelMenuPanel* CreatePlayerLevelMenu(PersistentUIManager& hub) {
  GameObject* menus = hub.MenusRoot.Get();
  if (!menus) {
    Log::Error("The interface hub has no place for menus; no level-up dialog is built");
    return nullptr;
  }
  // The button callbacks hold Refs to the hub and the panel and test them, so a tap does nothing
  // once the object is gone.
  Ref<PersistentUIManager> owner(&hub);
  RectTransform* root = ui::CreateElement("PlayerLevelMenu", *menus);
  root->StretchToParent();
  GameObject& object = root->GetGameObject();
  // Kept inactive while the dialog is built; it is switched on below when the dialog's own fields
  // are filled. The main-screen fields follow after that.
  object.SetActive(false);
  PlayerLevelMenuPanel* panel = object.AddComponent<PlayerLevelMenuPanel>();
  panel->menuCanvasGroup = ui::AddCanvasGroup(object, 0, false, false);

  // The dim background is the skip button: a tap beside the box leaves with the plain reward.
  MenuButton* skip = ui::CreateMenuButton("PlayerLevelMenuBackground", object, "", Color(0, 0, 0, 0.6f), [owner] {
    if (owner) owner->ClosePlayerLevelUpMenu();
  });
  RectOf(*skip)->StretchToParent();
  skip->OnButtonClickScaleEnabled(false);
  skip->ButtonClickMakesSound = false;
  // MenuOpen disables this button for the guard time, and a visible shadow would darken the whole
  // screen for that long.
  if (Image* shadow = skip->DisabledShadow()) shadow->Tint = Color(0, 0, 0, 0);
  panel->_menuBackgroundSkipButton = skip;

  Image* box = ui::CreateImage("Box", object, PanelTint, nullptr, {900, 1000});
  GameObject& boxObject = box->GetGameObject();
  Text* level = ui::CreateText("NextLevel", boxObject, "", 90, Gold);
  RectOf(*level)->Place({0.5f, 1}, {0, -60}, {800, 120});
  // The reward is coins: a coin before the number, the pair about the box's middle.
  Image* coin = CoinMark(boxObject, 96);
  RectOf(*coin)->Place({0.5f, 1}, {-190, -247}, {96, 96});
  Text* reward = ui::CreateText("Reward", boxObject, "", 110, Color::White(), TextAlignment::Left);
  RectOf(*reward)->Place({0.5f, 1}, {110, -220}, {500, 150});
  panel->playerLevelText = level;
  panel->playerLevelUpRewardText = reward;

  Ref<PlayerLevelMenuPanel> self(panel);
  MenuButton* plain = ui::CreateMenuButton("LevelUpClaimButton", boxObject, "", Color(0.3f, 0.35f, 0.45f, 1),
                                           [owner] {
                                             if (owner) owner->ClosePlayerLevelUpMenu();
                                           },
                                           {760, 150});
  // The claims stack upwards from the bottom edge at 40, 215 and 390. With a height of 150 that
  // leaves gaps of 25, in the order plain, gems, ad.
  RectOf(*plain)->Place({0.5f, 0}, {0, 40}, {760, 150});
  MenuButton* ad = ui::CreateMenuButton("LevelUpAdClaimButton", boxObject, "", Color(0.28f, 0.3f, 0.55f, 1),
                                        [self] {
                                          if (self) self->ClickPlayerLevelUpAdReward();
                                        },
                                        {760, 150});
  RectOf(*ad)->Place({0.5f, 0}, {0, 390}, {760, 150});
  MenuButton* gems = ui::CreateMenuButton("LevelUpGemClaimButton", boxObject, "", Color(0.16f, 0.42f, 0.3f, 1),
                                          [self] {
                                            if (self) self->ClickPlayerLevelUpCashReward();
                                          },
                                          {760, 150});
  RectOf(*gems)->Place({0.5f, 0}, {0, 215}, {760, 150});
  // Lets a tap through while the button is dimmed, so that ClickPlayerLevelUpCashReward can show
  // the warning about missing gems.
  gems->_clickAlwaysActive = true;
  // Ties each button to its mark and to the panel field that receives its amount text. The field
  // pointers are used in the loop below and not kept.
  const struct {
    MenuButton* Button;
    std::string Mark;
    Ref<Text>* Field;
  } claims[] = {
      {plain, "", &panel->playerLevelUpRewardGetText},
      {ad, "\xE2\x96\xB6  ", &panel->playerAdLevelUpRewardText},
      {gems, "\xE2\x97\x86 " + std::to_string(Player::levelUpCashMultiplierGemCost) + "  ",
       &panel->playerGemLevelUpRewardText},
  };
  for (const auto& claim : claims) {
    Text* mark =
        ui::CreateText("Mark", claim.Button->GetGameObject(), claim.Mark, 60, Color::White(), TextAlignment::Left);
    RectOf(*mark)->StretchToParent(40, 0, 40, 0);
    Text* amount = ui::CreateText("Amount", claim.Button->GetGameObject(), "", 70, Gold, TextAlignment::Right);
    // The wider inset of 110 keeps the number clear of the coin, which reaches at most 95 from the
    // right edge: 35 of offset plus 60 of width.
    RectOf(*amount)->StretchToParent(40, 0, 110, 0);
    *claim.Field = amount;
    RectOf(*CoinMark(claim.Button->GetGameObject(), 60))->Place({1, 0.5f}, {-35, 0}, {60, 60});
    // Moved behind the newly added children in the sibling order, so that it is drawn over them
    // and dims the texts too.
    if (Image* shadow = claim.Button->DisabledShadow()) shadow->GetTransform().SetAsLastSibling();
  }
  object.SetActive(true);

  hub.PlayerLevelPanelUI = panel;
  // Ignores the instant flag and goes through the hub, so CloseAllMenus also pays an unclaimed
  // plain reward.
  hub.RegisterMainMenu({MainMenu::PlayerLevelUp, panel, [owner](bool) {
                          if (owner) owner->ClosePlayerLevelUpMenu();
                        }});

  // The main screen: the level and its bar under the gem counter, the level-up button in their place.
  RectTransform* display = ui::CreateElement("PlayerLevel", hub.GetGameObject());
  display->Place({1, 1}, {-30, -134}, {BarWidth, 96});
  // Takes the place of MenusRoot in the order, which puts the display before the menus so that
  // open menus cover it.
  display->GetTransform().SetSiblingIndex(menus->GetTransform().GetSiblingIndex());
  GameObject& displayObject = display->GetGameObject();
  Text* levelText = ui::CreateText("PlayerLevelText", displayObject, "", 42, Color::White(), TextAlignment::Right);
  RectOf(*levelText)->Place({1, 1}, {0, 0}, {BarWidth, 56});
  levelText->RaycastTarget = false;
  Image* track = ui::CreateImage("PlayerLevelProgress", displayObject, Color(0, 0, 0, 0.45f), nullptr, {BarWidth, 22});
  track->RaycastTarget = false;
  RectOf(*track)->Place({1, 0}, {0, 10}, {BarWidth, 22});
  // Cuts off what lies outside the track, so that sliding the full-width fill looks like a bar
  // filling up.
  track->GetGameObject().AddComponent<RectMask>();
  Image* fill = ui::CreateImage("PlayerLevelProgressFill", track->GetGameObject(), Gold, nullptr, {BarWidth, 22});
  fill->RaycastTarget = false;
  // Starts one full width to the left, entirely outside the mask; this must agree with
  // mainScreenProgressBarEmptyPosition below.
  fill->GetTransform().LocalPosition.X = -BarWidth;
  MenuButton* levelUp = ui::CreateMenuButton("LevelUpButton", displayObject, "\xE2\x98\x85", Gold,
                                             [owner] {
                                               if (owner) owner->OpenPlayerLevelUpMenu();
                                             },
                                             {BarWidth, 96});
  RectOf(*levelUp)->StretchToParent();
  // Covers the area of the text and the bar, so it stays hidden until the progress reaches 1.
  levelUp->GetGameObject().SetActive(false);

  // From here the player events can reach the main screen; the handlers skip parts that are not
  // set.
  panel->mainScreenPlayerLevelText = levelText;
  panel->mainScreenLevelUpProgress = &track->GetGameObject();
  panel->mainScreenProgressBar = &fill->GetGameObject();
  panel->mainScreenProgressBarEmptyPosition = {-BarWidth, 0, 0};
  panel->mainScreenProgressBarFullPosition = {0, 0, 0};
  panel->mainScreenLevelUpButton = levelUp;
  return panel;
}

}  // namespace torvane
