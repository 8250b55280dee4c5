/*
 * Runs a real Player in the engine and checks what a change of coins or gems sets off: the
 * balance, the lifetime total, experience, the popup, the flight to the counter, the save, the
 * change event and the counter's text. A test launches the player through the fixture, puts its
 * recorders in place, makes a call and compares before and after. The change events and the pause
 * switch are static, so a recorder has to subscribe before the call it is meant to observe. The
 * case tables run on one player, so balances carry over from row to row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "economy/player_test_support.h"
#include "engine/log.h"

namespace torvane {
namespace {

using PlayerWalletTest = testing::PlayerTest;
using testing::Popup;

// Every change of the balance so far, in order.
struct CoinEvents {
  // The handler holds a pointer to this object, so it must stay where it was built. With sub
  // declared after Seen, the list exists before the handler can run and outlives the subscription.
  CoinEvents() : sub(Player::OnCoinsChanged.Subscribe([this](BigInteger coins) { Seen.push_back(coins); })) {}
  std::vector<BigInteger> Seen;
  Subscription sub;
};

TEST_F(PlayerWalletTest, AFreshGameStartsWithOneHundredCoinsAndGemsAndAnnouncesThem) {
  Player* player = Launch();
  // Both recorders are attached after Launch but before the first step, because that step
  // announces the opening balances. One entry of 100 in each list also shows that nothing is
  // announced twice.
  CoinEvents coins;
  std::vector<BigInteger> gems;
  Subscription gemSub = Player::OnGemsChanged.Subscribe([&](BigInteger g) { gems.push_back(g); });
  Engine::Step(Step);

  EXPECT_EQ(player->GetCoins(), 100);
  EXPECT_EQ(player->GetGems(), 100);
  EXPECT_EQ(player->GetLifetimeCoins(), 100);
  // Unlike the coins, the starting gems leave a lifetime total of twice the balance.
  EXPECT_EQ(player->GetLifetimeGems(), 200);
  EXPECT_EQ(coins.Seen, std::vector<BigInteger>{100});
  EXPECT_EQ(gems, std::vector<BigInteger>{100});
  EXPECT_EQ(player->coinsText->Value, "100");
  EXPECT_EQ(player->gemsText->Value, "100");
}

struct CoinCase {
  const char* Name;
  std::function<void(Player&)> Act;
  int64_t CoinsDelta, LifetimeDelta, ExperienceDelta;
  std::optional<Popup> ShownPopup;
  bool FliesIn;
};

TEST_F(PlayerWalletTest, EachCoinFlagHasItsOwnEffect) {
  testing::RecordingPopups popups;
  testing::RecordingFlyIn flyIn;
  Player* player = LaunchAndStart();
  player->AddCoins(1000, false, false, false);  // room to spend
  RunFor(4);  // past the first store tick and the play-time clock's first save

  // The rows show the three flags of AddCoins acting separately: the first raises the lifetime
  // total, the second brings the popup and the flight, the third adds experience.
  const CoinCase cases[] = {
      {"zero changes nothing", [](Player& p) { p.AddCoins(0, true, true, true); }, 0, 0, 0, std::nullopt, false},
      {"spending", [](Player& p) { p.RemoveCoins(50); }, -50, 0, 0, std::nullopt, false},
      {"a reward pops up in the suffix form",
       [](Player& p) { p.AddCoins(1234567, true, true, false); }, 1234567, 1234567, 0, Popup{"+1.23m", true}, true},
      {"a loss pops up in the negative colour", [](Player& p) { p.AddCoins(-500, false, true, false); }, -500, 0, 0,
       Popup{"-500", false}, true},
      {"income is experience", [](Player& p) { p.AddCoins(70, true, false, true); }, 70, 70, 70, std::nullopt, false},
      {"experience without the lifetime total", [](Player& p) { p.AddCoins(30, false, false, true); }, 30, 0, 30,
       std::nullopt, false},
      {"a negative amount is never experience", [](Player& p) { p.AddCoins(-40, false, false, true); }, -40, 0, 0,
       std::nullopt, false},
      {"a gear turn", [](Player& p) { p.AddGearEarns(25); }, 25, 25, 25, std::nullopt, false},
  };
  for (const CoinCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Saving first clears the request left by the previous row, so GameSaveRequired below answers
    // for this row alone.
    SaveSystem::SaveGameToDisk();
    const BigInteger coins = player->GetCoins(), lifetime = player->GetLifetimeCoins();
    const BigInteger experience = player->GetCurrentLevelExp();
    popups.Coins.clear();
    const int flights = flyIn.MoneyFlights;
    CoinEvents events;

    c.Act(*player);
    Engine::Step(Step);

    EXPECT_EQ(player->GetCoins(), coins + c.CoinsDelta);
    EXPECT_EQ(player->GetLifetimeCoins(), lifetime + c.LifetimeDelta);
    EXPECT_EQ(player->GetCurrentLevelExp(), experience + c.ExperienceDelta);
    EXPECT_EQ(popups.Coins, c.ShownPopup ? std::vector<Popup>{*c.ShownPopup} : std::vector<Popup>{});
    EXPECT_EQ(flyIn.MoneyFlights - flights, c.FliesIn ? 1 : 0);
    const bool changed = c.CoinsDelta != 0;
    // A change is announced once, with the new balance and not the difference: from 1100, spending
    // 50 gives one entry of 1050. A zero amount gives no entry and leaves no save wanted.
    EXPECT_EQ(events.Seen, changed ? std::vector<BigInteger>{player->GetCoins()} : std::vector<BigInteger>{});
    EXPECT_EQ(SaveSystem::GameSaveRequired(), changed);
    EXPECT_EQ(player->coinsText->Value, player->GetCoinsString());
  }
  EXPECT_TRUE(popups.Gems.empty());
}

// Any movement of the gem counter within the shake's 0.1 s.
bool GemCounterShakes(Player& player) {
  Transform& transform = player.gemsText->GetTransform();
  bool moved = false;
  for (int i = 0; i < 8; ++i) {
    Engine::Step(testing::PlayerTest::Step);
    Vector3 p = transform.LocalPosition;
    // Movement is gathered over the steps because a shaking counter can be back at its rest
    // position in the last one. The loop does not stop early, so the engine advances eight steps
    // whatever the answer.
    moved = moved || p.X != 0 || p.Y != 0;
  }
  return moved;
}

TEST_F(PlayerWalletTest, GemsChangeEvenByZeroAndSpendingLowersTheLifetimeTotal) {
  struct GemCase {
    const char* Name;
    std::function<void(Player&)> Act;
    int64_t Delta;
    Popup ShownPopup;
    // ShakesAtOnce covers the time before an arrival: spending shakes the counter straight away, a
    // gain does so when its gems land, and zero does not shake it.
    bool FliesIn, ShakesAtOnce;
  };
  const GemCase cases[] = {
      {"spending", [](Player& p) { p.AddGems(-30); }, -30, {"-30", false}, false, true},
      {"zero still saves, pops up and announces", [](Player& p) { p.AddGems(0); }, 0, {"0", true}, false, false},
      {"a gain flies in", [](Player& p) { p.AddGems(BigInteger(25)); }, 25, {"+25", true}, true, false},
  };
  testing::RecordingPopups popups;
  testing::RecordingFlyIn flyIn;
  Player* player = LaunchAndStart();
  for (const GemCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const BigInteger gems = player->GetGems(), lifetime = player->GetLifetimeGems();
    popups.Gems.clear();
    const int flights = flyIn.GemFlights;
    std::vector<BigInteger> seen;
    Subscription sub = Player::OnGemsChanged.Subscribe([&](BigInteger g) { seen.push_back(g); });

    // No engine step follows, so the checks before the shake show work done within AddGems itself.
    // GemCounterShakes has to come after them because it moves the engine on.
    c.Act(*player);

    EXPECT_EQ(player->GetGems(), gems + c.Delta);
    // Lifetime gems follow losses too: a total of 200 becomes 170 when 30 are spent, whereas spent
    // coins leave their lifetime total alone.
    EXPECT_EQ(player->GetLifetimeGems(), lifetime + c.Delta);
    EXPECT_EQ(testing::PlayerTest::DiskAmount(SaveKeys::Gems), player->GetGems());  // a critical write
    EXPECT_EQ(testing::PlayerTest::DiskAmount(SaveKeys::LifetimeGems), player->GetLifetimeGems());
    EXPECT_EQ(popups.Gems, std::vector<Popup>{c.ShownPopup});
    EXPECT_EQ(seen, std::vector<BigInteger>{player->GetGems()});
    EXPECT_EQ(player->gemsText->Value, player->GetGems().ToString());
    EXPECT_EQ(flyIn.GemFlights - flights, c.FliesIn ? 1 : 0);
    EXPECT_EQ(GemCounterShakes(*player), c.ShakesAtOnce);
    if (c.FliesIn) {
      flyIn.GemArrival();
      EXPECT_TRUE(GemCounterShakes(*player));
    }
  }
  EXPECT_TRUE(popups.Coins.empty());
}

TEST_F(PlayerWalletTest, TheGemCounterShowsDigitsWhereTheCoinCounterShowsTheSuffixForm) {
  Player* player = LaunchAndStart();
  player->SetCoins(1234567);
  player->SetGems(1234567);
  EXPECT_EQ(player->coinsText->Value, "1.23m");
  EXPECT_EQ(player->gemsText->Value, "1234567");
}

TEST_F(PlayerWalletTest, TheCoinsFlyInOnlyOncePlayResumesAndEachArrivalPunchesTheCounter) {
  testing::RecordingFlyIn flyIn;
  Player* player = LaunchAndStart();
  GameConfiguration::GamePaused = true;
  player->AddCoins(100, true, true, false);
  // A full second shows that the flight waits for the pause to end and not for a short delay; once
  // play resumes, 0.15 s is enough.
  RunFor(1);
  EXPECT_EQ(flyIn.MoneyFlights, 0);

  GameConfiguration::GamePaused = false;
  RunFor(0.15);
  ASSERT_EQ(flyIn.MoneyFlights, 1);

  Transform& counter = player->coinsText->GetTransform();
  flyIn.MoneyArrival();
  Engine::Step(Step);
  Engine::Step(Step);
  EXPECT_GT(counter.LocalScale.X, 1.0f);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(counter.LocalScale.X, 1.0f);
}

// A throwing subscriber is logged; the change, the other subscribers and the counter all happen.
TEST_F(PlayerWalletTest, AThrowingSubscriberStopsNeitherTheChangeNorTheOthers) {
  struct EventCase {
    const char* Name;
    Event<BigInteger>& Changed;
    std::function<void(Player&)> Act;
    std::function<BigInteger(Player&)> Balance;
    std::function<std::string(Player&)> Counter;
  };
  const EventCase cases[] = {
      {"coins", Player::OnCoinsChanged, [](Player& p) { p.AddCoins(10, true, false, true); },
       [](Player& p) { return p.GetCoins(); }, [](Player& p) { return p.coinsText->Value; }},
      {"gems", Player::OnGemsChanged, [](Player& p) { p.AddGems(10); }, [](Player& p) { return p.GetGems(); },
       [](Player& p) { return p.gemsText->Value; }},
  };
  Player* player = LaunchAndStart();
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.Name);
    LogCapture log;
    std::optional<BigInteger> seenByTheNext;
    // The thrower subscribes first, so the second handler gets its value only if the exception is
    // contained between the two calls.
    Subscription thrower = c.Changed.Subscribe([](BigInteger) { throw std::runtime_error("handler broke"); });
    Subscription next = c.Changed.Subscribe([&](BigInteger value) { seenByTheNext = value; });
    const BigInteger before = c.Balance(*player);

    c.Act(*player);

    EXPECT_EQ(c.Balance(*player), before + 10);
    EXPECT_EQ(seenByTheNext, before + 10);
    // Plain digits fit both counters because the amounts stay small: 110 coins read the same in
    // the suffix form.
    EXPECT_EQ(c.Counter(*player), (before + 10).ToString());
    EXPECT_TRUE(log.ContainsSubstring("handler broke"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  }
}

TEST_F(PlayerWalletTest, ALaterCopyRemovesItselfAndTheFirstKeepsItsState) {
  Player* first = LaunchAndStart();
  first->AddCoins(400, true, false, false);
  // Subscribed after the 400 coins are added, so an entry here would mean that the copy announced
  // a balance of its own.
  CoinEvents events;
  AddPlayer();
  Engine::Step(Step);
  Engine::Step(Step);
  EXPECT_EQ(Player::Instance(), first);
  EXPECT_EQ(first->GetCoins(), 500);
  EXPECT_TRUE(events.Seen.empty());  // the copy never ran the start sequence
  EXPECT_EQ(Engine::FindObjectsOfType<Player>().size(), 1u);
}

}  // namespace
}  // namespace torvane
