/*
 * Runs the interface hub with the tests' own menus registered to it and checks how the back key,
 * the confirmation dialog and the close-all call act on them. Each registered menu passes a
 * callback that notes its name in closes before closing its panel, which lets the tests see which
 * closes the hub asked for and in what order. Panels made without registration stand for those the
 * hub must leave alone. Other tests cover saving on quit, the store's attention mark and the
 * currency pop-ups. Tests that shut the engine down must build the hub again before using it.
 */
#include "ui/persistent_ui_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui_builder.h"
#include "platform/ad_network_simulated.h"
#include "ui/interface_hub.h"
#include "ui_test_support.h"

namespace torvane {
namespace {

// The hub as the game builds it, with main menus of the test's own registered to it.
class HubTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    LaunchSaves();
    audio = LaunchAudio();
    hub = CreateInterfaceHub();
    ASSERT_NE(hub, nullptr);
  }

  // Only a RectTransform is added and nothing is registered, so the hub does not count this panel
  // as a main menu. Tests that need it counted go through MainMenuPanel.
  MenuPanel* Menu(const std::string& name) {
    return AddAwake<MenuPanel>(
        name, [](GameObject& object, MenuPanel&) { object.AddComponent<RectTransform>(); }, hub->MenusRoot.Get());
  }

  // A registered main menu whose close the test can see.
  MenuPanel* MainMenuPanel(MainMenu which, const std::string& name, bool parked = false) {
    MenuPanel* panel = Menu(name);
    Ref<MenuPanel> ref(panel);
    // The callback tests its Ref before use, so a close that arrives after the panel is gone still
    // notes the name but touches nothing. It also captures the fixture, which has to outlive the
    // registration.
    hub->RegisterMainMenu({which, panel,
                           [this, ref, name](bool instant) {
                             closes.push_back(name);
                             if (ref) ref->MenuClose(instant);
                           },
                           parked});
    return panel;
  }

  void BackKey() {
    // The key press is only queued here; the step that follows delivers it to the hub.
    Input::PushBackKey();
    Engine::Step(Step);
  }

  bool CloseSoundPlayed() {
    bool played = audio->MenuCloseAudioSource->IsPlaying();
    audio->MenuCloseAudioSource->Stop();
    return played;
  }

  AudioManager* audio = nullptr;
  PersistentUIManager* hub = nullptr;
  // Names in the order the hub called the callbacks, including calls for menus that were not open.
  std::vector<std::string> closes;
};

// One press does one thing, chosen by state: an open dialog means quit, otherwise an open main
// menu is closed, otherwise the quit question is asked. The last row has both a menu and the
// dialog open, which shows that the dialog comes first.
TEST_F(HubTest, BackKeyClosesMenusAsksToQuitAndQuitsFromTheDialog) {
  struct Case {
    const char* Name;
    bool MainMenuOpen;
    bool OtherPanelOpen;  // like the board map or the wheel: not a main menu
    bool DialogOpen;
    // After the key:
    bool MenuClosed;
    bool AsksToQuit;
    bool Quits;
  };
  const Case cases[] = {
      {"nothing open asks to quit", false, false, false, false, true, false},
      {"a main menu open closes it", true, false, false, true, false, false},
      {"only a panel that is not a main menu asks to quit", false, true, false, false, true, false},
      {"the dialog open quits, whatever it asked", true, false, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Every row gets a fresh engine. The shutdown ends the objects behind audio and hub, so both
    // pointers are set anew before use.
    Engine::Shutdown();
    LaunchSaves();
    audio = LaunchAudio();
    hub = CreateInterfaceHub();
    MenuPanel* upgrades = MainMenuPanel(MainMenu::Upgrades, "upgrades");
    MenuPanel* map = Menu("map");
    Engine::Step(Step);
    if (c.MainMenuOpen) upgrades->MenuOpen();
    if (c.OtherPanelOpen) map->MenuOpen();
    bool purchaseAccepted = false;
    if (c.DialogOpen) hub->OpenConfirmationMenu("Buy it?", [&] { purchaseAccepted = true; });
    closes.clear();

    LogCapture log;
    BackKey();
    // The menu is expected shut if the key closed it or if it was never opened. In the dialog row
    // both are false, so it must still be open.
    EXPECT_EQ(!upgrades->IsMenuOpen(), c.MenuClosed || !c.MainMenuOpen);
    EXPECT_EQ(closes.size(), c.MenuClosed ? 1u : 0u);
    EXPECT_EQ(map->IsMenuOpen(), c.OtherPanelOpen);
    EXPECT_EQ(Engine::QuitRequested(), c.Quits);
    EXPECT_EQ(log.Contains(LogLevel::Info, "Quitting the application."), c.Quits);
    EXPECT_FALSE(purchaseAccepted) << "quitting does not answer the dialog's question";
    if (c.AsksToQuit) {
      ASSERT_TRUE(hub->IsConfirmationMenuOpen());
      EXPECT_EQ(hub->_confirmationMenuPanel->descriptionText->Value, "<CONFIRMATION_QUIT_GAME>");
    } else if (!c.Quits) {
      EXPECT_FALSE(hub->IsConfirmationMenuOpen());
    }
  }
}

TEST_F(HubTest, TheBackKeyDoesNothingWhileAnAdCoversTheScreen) {
  SimulatedAdNetwork network;
  // Clears the agent when the scope ends, even if an ASSERT returns early, so no pointer to the
  // local network stays behind. It is declared after the network and is therefore destroyed before
  // it.
  struct Agent {
    explicit Agent(AdNetwork* network) { AdNetwork::SetAgent(network); }
    ~Agent() { AdNetwork::SetAgent(nullptr); }
  } agent(&network);
  network.Init("key", {AdUnit::RewardedVideo, AdUnit::Interstitial});
  MenuPanel* upgrades = MainMenuPanel(MainMenu::Upgrades, "upgrades");
  // Gives the simulated network time to load a video; the assertion below stops the test if none
  // is ready.
  RunFor(4);
  ASSERT_TRUE(network.IsRewardedVideoAvailable());
  upgrades->MenuOpen();
  network.ShowRewardedVideo("free_gear");
  ASSERT_TRUE(network.IsShowingAd());
  // Without the ad, three presses would close the menu, ask to quit and then quit, so each of the
  // checks below guards one of those steps.
  for (int press = 0; press < 3; ++press) BackKey();
  EXPECT_TRUE(network.IsShowingAd());
  EXPECT_TRUE(upgrades->IsMenuOpen());
  EXPECT_FALSE(hub->IsConfirmationMenuOpen());
  EXPECT_FALSE(Engine::QuitRequested());

  network.CloseAd();
  BackKey();
  EXPECT_FALSE(upgrades->IsMenuOpen()) << "with the ad gone the key works again";
}

TEST_F(HubTest, QuittingWritesTheSavesFirst) {
  struct Case {
    const char* Name;
    bool ByAccept;
  };
  for (const Case& c : {Case{"second back key", false}, Case{"accept on the quit question", true}}) {
    SCOPED_TRACE(c.Name);
    // Audio is not launched again after this shutdown, so CloseSoundPlayed must not be called in
    // this test.
    Engine::Shutdown();
    LaunchSaves();
    hub = CreateInterfaceHub();
    Engine::Step(Step);
    // Deferred writes: only in memory until the store tick. (A finished tutorial keeps the coins.)
    SaveSystem::SaveTutorialState(TutorialState::Finished);
    SaveSystem::SavePlayerCoins(777);
    BackKey();
    ASSERT_TRUE(hub->IsConfirmationMenuOpen());
    // Both ways of confirming have to write the deferred saves before the quit request: the accept
    // button and a second back key over the dialog.
    if (c.ByAccept) {
      hub->OnClickAcceptConfirmation();
    } else {
      BackKey();
    }
    EXPECT_TRUE(Engine::QuitRequested());
    // The process ends here without any further save: the next launch sees what quitting wrote.
    Engine::Shutdown();
    LaunchSaves();
    EXPECT_EQ(SaveSystem::LoadPlayerCoins(), BigInteger(777));
  }
}

TEST_F(HubTest, DeclineClosesTheQuitQuestionAndPlayGoesOn) {
  Engine::Step(Step);
  BackKey();
  ASSERT_TRUE(hub->IsConfirmationMenuOpen());
  hub->OnClickDeclineConfirmation();
  EXPECT_FALSE(hub->IsConfirmationMenuOpen());
  EXPECT_TRUE(CloseSoundPlayed());
  EXPECT_FALSE(Engine::QuitRequested());
  // With the dialog still open this press would quit; asking again proves that the decline
  // returned the hub to its idle state.
  BackKey();
  EXPECT_TRUE(hub->IsConfirmationMenuOpen()) << "the next back key asks again";
}

TEST_F(HubTest, CloseAllMenusClosesRegisteredMainMenusInTheirOrderAndLeavesTheRest) {
  // Registered out of order; closed in the order of the main menus.
  MenuPanel* boost = MainMenuPanel(MainMenu::BoostHustler, "boost");
  MenuPanel* upgrades = MainMenuPanel(MainMenu::Upgrades, "upgrades");
  MenuPanel* store = MainMenuPanel(MainMenu::Store, "store");
  MenuPanel* wheel = Menu("wheel");
  Engine::Step(Step);
  EXPECT_FALSE(hub->IsAnyMenuOpen());
  wheel->MenuOpen();
  EXPECT_FALSE(hub->IsAnyMenuOpen()) << "a panel that is not a main menu does not count";

  store->MenuOpen();
  boost->MenuOpen();
  hub->OpenConfirmationMenu("Sure?", [] {});
  EXPECT_TRUE(hub->IsAnyMenuOpen());
  CloseSoundPlayed();
  hub->CloseAllMenus(false);
  // The upgrades menu was never opened, yet it is in the list: the hub calls every registered
  // close and leaves it to the panel to cope with being closed already.
  EXPECT_EQ(closes, (std::vector<std::string>{"upgrades", "store", "boost"}));
  EXPECT_FALSE(upgrades->IsMenuOpen() || store->IsMenuOpen() || boost->IsMenuOpen());
  EXPECT_TRUE(CloseSoundPlayed());
  EXPECT_TRUE(wheel->IsMenuOpen());
  EXPECT_TRUE(hub->IsConfirmationMenuOpen()) << "the dialog is not a main menu";
  EXPECT_FALSE(hub->IsAnyMenuOpen());

  // A menu that opens over the others closes them first; re-registering replaces.
  store->MenuOpen();
  closes.clear();
  hub->OpenMenuClosingOthers(*upgrades);
  EXPECT_TRUE(upgrades->IsMenuOpen());
  EXPECT_FALSE(store->IsMenuOpen());
  // Registration goes by the menu's MainMenu value, so this entry takes the place of the earlier
  // store entry and its callback. With a null callback the hub closes the panel itself, and the
  // name no longer reaches closes.
  hub->RegisterMainMenu({MainMenu::Store, store, nullptr, false});
  closes.clear();
  hub->CloseAllMenus(false);
  EXPECT_EQ(closes, (std::vector<std::string>{"upgrades", "boost"})) << "the store closes by its panel now";
}

TEST_F(HubTest, ConfirmationParksTheMenuBeneathUntilAnswered) {
  // The last argument registers the store to be parked under the dialog; upgrades leaves it at
  // false and serves as the contrast.
  MenuPanel* store = MainMenuPanel(MainMenu::Store, "store", true);
  MenuPanel* upgrades = MainMenuPanel(MainMenu::Upgrades, "upgrades");
  Engine::Step(Step);
  store->MenuOpen();
  upgrades->MenuOpen();
  const CanvasGroup* storeGroup = store->menuCanvasGroup.Get();
  int accepted = 0;
  hub->OpenConfirmationMenu("Spend 40 gems?", [&] { ++accepted; });
  EXPECT_EQ(hub->_confirmationMenuPanel->descriptionText->Value, "Spend 40 gems?");
  EXPECT_TRUE(store->IsMenuOpen());
  EXPECT_FALSE(storeGroup->Interactable) << "parked under the dialog";
  EXPECT_TRUE(upgrades->menuCanvasGroup->Interactable) << "only the menus registered for it are parked";

  hub->OnClickAcceptConfirmation();
  EXPECT_EQ(accepted, 1);
  EXPECT_FALSE(hub->IsConfirmationMenuOpen());
  EXPECT_TRUE(storeGroup->Interactable);

  // The same question again, now declined: both answers must hand input back to the parked store,
  // and only an accept may run the action.
  hub->OpenConfirmationMenu("Spend 40 gems?", [&] { ++accepted; });
  hub->OnClickDeclineConfirmation();
  EXPECT_EQ(accepted, 1);
  EXPECT_FALSE(hub->IsConfirmationMenuOpen());
  EXPECT_TRUE(storeGroup->BlocksInput);
}

TEST_F(HubTest, TheDialogsButtonsAnswerATap) {
  Engine::Step(Step);
  int accepted = 0;
  hub->OpenConfirmationMenu("Sure?", [&] { ++accepted; });
  RunFor(0.5);
  // Presses and releases at the centre of the named button, so the tap passes through the real hit
  // test rather than calling the handler. The object must exist, as the result of Find is used
  // unchecked.
  auto tapCentreOf = [](const char* name) {
    Vector2 centre = Engine::Find(name)->GetComponent<RectTransform>()->ScreenBounds().Center();
    Input::PushPointerDown(0, centre);
    Input::PushPointerUp(0, centre);
    Engine::Step(Step);
  };
  tapCentreOf("Accept");
  EXPECT_EQ(accepted, 1);
  EXPECT_FALSE(hub->IsConfirmationMenuOpen());
  // Lets the closing fade finish, so the tap that follows meets a fully hidden dialog.
  RunFor(0.5);
  tapCentreOf("Accept");
  EXPECT_EQ(accepted, 1) << "a closed dialog lets taps through and its buttons take none";

  hub->OpenConfirmationMenu("Sure?", [&] { ++accepted; });
  RunFor(0.5);
  tapCentreOf("Decline");
  EXPECT_EQ(accepted, 1);
  EXPECT_FALSE(hub->IsConfirmationMenuOpen());
}

TEST_F(HubTest, StoreMarkShowsWhileAnyEntryWantsAttention) {
  GameObject* mark = GameObject::Create("mark");
  hub->_shopAttentionExclamationMark = mark;
  struct Change {
    bool NeedAttention;
    int Count;
    bool Shown;
  };
  // The hub counts requests instead of keeping a flag: two starts and one stop leave 1, so the
  // mark stays. Stops at zero leave the count at zero; if it went negative, the next start would
  // not show the mark.
  const Change changes[] = {
      {false, 0, false},  // a stop without a start
      {true, 1, true},   {true, 2, true}, {false, 1, true}, {false, 0, false}, {false, 0, false},
  };
  for (const Change& s : changes) {
    hub->OnIAPAttentionStatusChange(s.NeedAttention);
    EXPECT_EQ(hub->StoreNeedsAttentionCount(), s.Count);
    EXPECT_EQ(mark->ActiveSelf(), s.Shown);
  }
}

TEST_F(HubTest, OneHubForTheRunAndItsPopUpsServeTheWallet) {
  GameObject* first = &hub->GetGameObject();
  EXPECT_TRUE(first->SurvivesSceneLoads());
  EXPECT_EQ(CreateInterfaceHub(), hub);
  // The surplus hub is gone only after a step, so the count has to wait for it.
  Engine::Step(Step);
  EXPECT_EQ(Engine::FindObjectsOfType<PersistentUIManager>().size(), 1u) << "the second hub removed itself";

  ASSERT_EQ(CurrencyPopups::Get(), hub);
  CurrencyPopups::Get()->ShowCoinsPeakNHideSubMenu("+1.23m", true);
  CurrencyPopups::Get()->ShowGemsPeakNHideSubMenu("-30", false);
  PeakNHideSubMenuPanel* coins = hub->_coinsPeakNHideSubMenu.Get();
  PeakNHideSubMenuPanel* gems = hub->_gemsPeakNHideSubMenu.Get();
  EXPECT_EQ(coins->peakNHideText->Value, "+1.23m");
  EXPECT_EQ(coins->peakNHidePanelImage->Tint, coins->positiveColor);
  EXPECT_EQ(gems->peakNHideText->Value, "-30");
  EXPECT_EQ(gems->peakNHidePanelImage->Tint, gems->negativeColor);
  RunFor(1);
  EXPECT_FLOAT_EQ(coins->menuCanvasGroup->Alpha, 1);
  EXPECT_FLOAT_EQ(gems->menuCanvasGroup->Alpha, 1);
  // Four seconds after opening, past the pop-up's whole run of 3.8 seconds.
  RunFor(3);
  EXPECT_FLOAT_EQ(coins->menuCanvasGroup->Alpha, 0);

  GameObject::Destroy(first);
  // Destruction takes effect with this step; after it both global accessors must return null
  // rather than a hub that no longer exists.
  Engine::Step(Step);
  EXPECT_EQ(CurrencyPopups::Get(), nullptr);
  EXPECT_EQ(PersistentUIManager::Instance(), nullptr);
}

}  // namespace
}  // namespace torvane
