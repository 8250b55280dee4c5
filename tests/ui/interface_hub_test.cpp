/*
 * Runs the interface hub with a real player and checks two things: that counters and popups follow
 * the wallet whichever of the two is created first, and that the layout fits several window sizes.
 * The first test changes coins and gems and then measures text, colours and movement frame by
 * frame. The second brings up counters, popups, toasts and a dialog together and compares their
 * screen boxes. Both restart the engine for each case, so no case sees the state of the one
 * before.
 */
#include "ui/interface_hub.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "economy/currency_presentation.h"
#include "economy/player.h"
#include "engine/ui_rect_transform.h"
#include "ui/persistent_ui_manager.h"
#include "ui_test_support.h"

namespace torvane {
namespace {

using InterfaceHubTest = testing::UiTest;

Player* LaunchPlayer() { return GameObject::Create("Player")->AddComponent<Player>(); }

// The coins and gems arrive the moment they are earned.
struct ArrivingAtOnce : ICurrencyFlyIn {
  // Registers for exactly as long as the object lives, so a block in a test decides when arrivals
  // are immediate.
  ArrivingAtOnce() { CurrencyFlyIn::Set(this); }
  ~ArrivingAtOnce() override { CurrencyFlyIn::Clear(this); }
  // The callback runs inside the call, before the earning code gets its result back. It must hold
  // a function, since calling an empty std::function throws.
  int MoneyEarned(std::function<void()> onArrival) override {
    onArrival();
    return 1;
  }
  int GemsEarned(std::function<void()> onArrival) override {
    onArrival();
    return 1;
  }
};

// The largest value measure gives over the next half second of frames.
float LargestChange(const std::function<float()>& measure) {
  float largest = 0;
  // 30 frames of 1/60 s make the half second. Sampling after each frame catches a shake or punch
  // that is back at rest by the end. The measure should not be negative, as the search starts from
  // 0.
  for (int i = 0; i < 30; ++i) {
    Engine::Step(1.0 / 60);
    largest = std::max(largest, measure());
  }
  return largest;
}

TEST_F(InterfaceHubTest, CountersShowTheWalletAndItsChangesPopUp) {
  enum class Order { HubFirst, PlayerFirst, PlayerLater };
  struct Case {
    const char* Name;
    Order Launch;
  };
  const Case cases[] = {
      {"hub made first", Order::HubFirst},
      {"player made first", Order::PlayerFirst},
      {"player arriving after the hub's first frame", Order::PlayerLater},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine::Shutdown();
    // A folder of its own for each case, so the wallet starts at 100 and not with the last case's
    // sums.
    DataFolder::Configure(TempDir() + "/data" + std::to_string(++run));  // a fresh game each time
    LaunchSaves();
    Player* player = nullptr;
    PersistentUIManager* hub = nullptr;
    if (c.Launch == Order::PlayerFirst) player = LaunchPlayer();
    hub = CreateInterfaceHub();
    if (c.Launch == Order::HubFirst) player = LaunchPlayer();
    if (c.Launch == Order::PlayerLater) {
      // The hub gets through a whole frame without a player, so it has to pick up the wallet
      // later.
      Engine::Step(Step);
      player = LaunchPlayer();
    }
    RunFor(0.25);
    Text& coins = *hub->CoinsCounterText;
    Text& gems = *hub->GemsCounterText;
    EXPECT_EQ(coins.Value, "100") << "a fresh game";
    EXPECT_EQ(gems.Value, "100");
    // The key in angle brackets comes from the fake texts; only the 0 is a value.
    EXPECT_EQ(hub->EarningsPerSecondText->Value, "0/<SECOND_ABBREVIATION>");

    player->AddCoins(BigInteger(1234567), true, true, false);
    // The counter shows the total, 100 + 1234567 = 1234667, and the popup the gain alone; both
    // shorten to 1.23m.
    EXPECT_EQ(coins.Value, "1.23m") << "coins in the amount text";
    PeakNHideSubMenuPanel& coinPopup = *hub->_coinsPeakNHideSubMenu;
    EXPECT_EQ(coinPopup.peakNHideText->Value, "+1.23m");
    EXPECT_EQ(coinPopup.peakNHidePanelImage->Tint, coinPopup.positiveColor);

    player->AddGems(BigInteger(1234467));
    player->AddGems(BigInteger(-30));
    // 100 + 1234467 - 30 = 1234537, written in full where coins would be shortened.
    EXPECT_EQ(gems.Value, "1234537") << "gems in plain digits";
    // Spent gems shake their counter and arriving coins punch theirs, whichever came first.
    const Vector3 gemsRest = gems.GetTransform().LocalPosition;
    EXPECT_GT(LargestChange([&] { return (gems.GetTransform().LocalPosition - gemsRest).Magnitude(); }), 1.0f);
    {
      // With this fly-in the coins arrive within AddCoins, so the punch is already due when the
      // measuring begins. It must change the scale by more than 0.05 from 1.
      ArrivingAtOnce flyIn;
      player->AddCoins(BigInteger(5), true, true, false);
      EXPECT_GT(LargestChange([&] { return std::fabs(coins.GetTransform().LocalScale.X - 1); }), 0.05f);
    }
    PeakNHideSubMenuPanel& gemPopup = *hub->_gemsPeakNHideSubMenu;
    // The popup shows the latest change, not the sum of the two.
    EXPECT_EQ(gemPopup.peakNHideText->Value, "-30");
    EXPECT_EQ(gemPopup.peakNHidePanelImage->Tint, gemPopup.negativeColor);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(coinPopup.menuCanvasGroup->Alpha, 1);
    // The gem popup has been up for 1.5 s by now, two measured half seconds and this run, and must
    // still be fully opaque.
    EXPECT_FLOAT_EQ(gemPopup.menuCanvasGroup->Alpha, 1);
  }
}

// Whether a screen box lies wholly on a screen of that size.
::testing::AssertionResult OnScreen(const std::string& name, const Rect& box, int width, int height) {
  // Half a pixel of slack absorbs rounding at the edges. A box without width or height fails, so
  // an element that has collapsed does not pass as fitting.
  const float slack = 0.5f;
  if (box.X >= -slack && box.Y >= -slack && box.XMax() <= width + slack && box.YMax() <= height + slack &&
      box.Width > 0 && box.Height > 0) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << name << " at (" << box.X << ", " << box.Y << ") size " << box.Width << " x "
                                       << box.Height << " is not on a " << width << " x " << height << " screen";
}

Rect BoxOf(const std::string& name) {
  GameObject* object = Engine::Find(name);
  // ASSERT_NE cannot be used in a function that returns a value, so a name that is not found is
  // reported here and an empty box is returned in place of a crash.
  EXPECT_NE(object, nullptr) << name;
  return object ? object->GetComponent<RectTransform>()->ScreenBounds() : Rect();
}

TEST_F(InterfaceHubTest, LayoutFitsPhoneAndDesktopWindows) {
  struct Case {
    const char* Name;
    int Width, Height;
  };
  const Case cases[] = {
      {"phone, 9:16", 1080, 1920},   {"small phone window", 540, 960}, {"tall phone", 1080, 2400},
      {"desktop, 16:9", 1920, 1080}, {"wide desktop", 2560, 1080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine::Shutdown();
    // The size is set before the hub is created, so the interface is laid out for it from its
    // first frame.
    Screen::SetSize(c.Width, c.Height);
    PersistentUIManager* hub = CreateInterfaceHub();
    Engine::Step(Step);
    // Everything that can be on screen at once, each at its shown place.
    for (int i = 0; i < 3; ++i) hub->ShowMessageWarningToUser("warning", 0);
    hub->ShowCoinsPeakNHideSubMenu("+1", true);
    hub->ShowGemsPeakNHideSubMenu("+1", true);
    hub->OpenConfirmationMenu("Quit?", [] {});
    // Gives the elements time to reach their final places; boxes taken earlier could be those of a
    // movement under way.
    RunFor(0.5);

    const std::vector<std::string> shown = {"CoinsCounter", "GemsCounter", "EarningsPerSecond",
                                            "CoinsPopup",   "GemsPopup",   "Toast0",
                                            "Toast1",       "Toast2",      "Box",
                                            "Accept",       "Decline"};
    for (const std::string& name : shown) EXPECT_TRUE(OnScreen(name, BoxOf(name), c.Width, c.Height));

    const Rect coins = BoxOf("CoinsCounter"), gems = BoxOf("GemsCounter");
    EXPECT_FALSE(coins.Overlaps(gems));
    EXPECT_FALSE(BoxOf("CoinsPopup").Overlaps(gems));
    EXPECT_FALSE(BoxOf("GemsPopup").Overlaps(coins));
    EXPECT_FALSE(BoxOf("EarningsPerSecond").Overlaps(gems));
    for (const char* a : {"Toast0", "Toast1", "Toast2"}) {
      for (const char* b : {"Toast0", "Toast1", "Toast2"}) {
        // Compared as a string, since comparing two const char pointers would compare addresses.
        // Only a toast paired with itself is skipped.
        if (std::string(a) != b) {
          EXPECT_FALSE(BoxOf(a).Overlaps(BoxOf(b))) << a << " over " << b;
        }
      }
      EXPECT_FALSE(BoxOf(a).Overlaps(coins)) << a;
      EXPECT_FALSE(BoxOf(a).Overlaps(BoxOf("CoinsPopup"))) << a;
      // Warnings can come up while a question is open, so they must leave the dialog readable.
      EXPECT_FALSE(BoxOf(a).Overlaps(BoxOf("Box"))) << a << " hides the dialog";
    }
    const Rect box = BoxOf("Box");
    for (const char* button : {"Accept", "Decline"}) {
      Rect b = BoxOf(button);
      // Both buttons must lie wholly inside the dialog, this time without slack.
      EXPECT_TRUE(b.X >= box.X && b.XMax() <= box.XMax() && b.Y >= box.Y && b.YMax() <= box.YMax()) << button;
    }
    EXPECT_FALSE(BoxOf("Accept").Overlaps(BoxOf("Decline")));
    // Readable on the smallest window: the toast text is at least this many pixels tall.
    const Canvas* canvas = hub->GetGameObject().GetComponent<Canvas>();
    // Font size is in canvas units, and the scale factor turns it into pixels: at a factor of 0.5
    // the font would have to be 40 or more.
    EXPECT_GE(hub->_errors[0]->messageText->FontSize * canvas->ScaleFactor(), 20);
  }
}

}  // namespace
}  // namespace torvane
