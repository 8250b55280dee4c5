/*
 * Tests the gear network as a graph of fake gears with fixed earnings. Links are made and cut
 * through the network, and after that the background rate is compared with a sum worked out by
 * hand and with the slower walk over the graph. Contact events are checked by the turns each fake
 * records, and a counter follows how often the network announces an update. The later tests cover
 * deferred recomputes and long random sequences of links.
 */
#include "board/gear_syncer.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "board/board_links.h"
#include "economy/board_events.h"
#include "economy/upgrade_links.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

// A gear of the network reduced to what the network asks of it.
class FakeGear : public IGear {
 public:
  BigInteger Earn = 1;        // per turn without boost; the boost doubles it
  float ContactsPerSecond = 0;  // main gears
  Vector3 Axis{0, 0, 1};
  std::vector<float> Turns;  // z of every turn asked

  Vector3 GetRotationDirection() const override { return Axis; }
  float GetCollisionsPerSecond(bool) const override { return ContactsPerSecond; }
  // Records the request and does not turn, so repeated hits are never ignored as they would be by
  // a gear in mid-turn.
  void RotationEvent(Vector3 direction) override { Turns.push_back(direction.Z); }
  // The doubling keeps the two sums of a contact apart, so swapping them would be noticed.
  BigInteger GetGearEarnPerRotation(bool includeBoost) const override { return includeBoost ? Earn * 2 : Earn; }
};

class GearSyncerTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    network = GameObject::Create("network")->AddComponent<GearSyncer>();
    // The subscription is kept in a member so that it lasts for the whole test; events counts each
    // announced update.
    updates = GearSyncer::OnGearNetworkUpdated.Subscribe([this] { ++events; });
  }

  FakeGear* Gear(BigInteger earn) {
    auto* gear = GameObject::Create("gear")->AddComponent<FakeGear>();
    gear->Earn = earn;
    network->RegisterGear(gear, false);
    return gear;
  }
  FakeGear* Main(float contactsPerSecond, float axis = 1) {
    auto* gear = GameObject::Create("main")->AddComponent<FakeGear>();
    // A main gear earns nothing itself; it only sets how often its neighbours are hit.
    gear->Earn = 0;
    gear->ContactsPerSecond = contactsPerSecond;
    gear->Axis = Vector3(0, 0, axis);
    network->RegisterGear(gear, true);
    return gear;
  }
  // Both ways of computing the background earnings, which must agree.
  BigInteger Background() {
    const BigInteger walked = network->MoneyEarnedPerSecondByWalk();
    EXPECT_EQ(network->GetMoneyEarnedPerSecond(), walked);
    return walked;
  }

  GearSyncer* network = nullptr;
  int events = 0;
  Subscription updates;
};

// Each link reverses the direction: the main gear turns with +1, its neighbour with -1 and the
// next gear with +1 again.
TEST_F(GearSyncerTest, AChainTurnsAwayFromTheMainGear) {
  FakeGear* main = Main(1.0f / 3);
  FakeGear* a = Gear(25);
  FakeGear* b = Gear(5);
  network->ConnectGears(a, main);
  network->ConnectGears(a, b);
  EXPECT_EQ(events, 2);
  // A hit pays 25 + 5 = 30, and a third of a hit a second makes 10.
  EXPECT_EQ(Background(), BigInteger(10));

  const auto [withBoost, withoutBoost] = network->RotationEvent(main, a, false);
  EXPECT_EQ(withBoost, BigInteger(60));
  EXPECT_EQ(withoutBoost, BigInteger(30));
  EXPECT_EQ(a->Turns, std::vector<float>{-1});
  EXPECT_EQ(b->Turns, std::vector<float>{1});
  EXPECT_TRUE(main->Turns.empty());

  // A simulation sums without turning anything.
  EXPECT_EQ(network->RotationEvent(main, a, true).second, BigInteger(30));
  EXPECT_EQ(a->Turns.size(), 1u);
}

// Every link to the main gear is a contact of its own, and each contact pays for the whole
// connected group.
TEST_F(GearSyncerTest, ASecondLinkToTheMainGearCountsTheGroupTwice) {
  FakeGear* main = Main(1.0f / 3, -1);
  FakeGear* a = Gear(25);
  FakeGear* b = Gear(5);
  network->ConnectGears(a, main);
  network->ConnectGears(a, b);
  network->ConnectGears(b, main);
  // Two contacts, each paying 30 at a third a second, make 20.
  EXPECT_EQ(Background(), BigInteger(20));
  // Each gear still turns once per hit; the clockwise main gear turns its neighbour the other way.
  network->RotationEvent(main, b, false);
  EXPECT_EQ(b->Turns, std::vector<float>{1});
  EXPECT_EQ(a->Turns, std::vector<float>{-1});
}

TEST_F(GearSyncerTest, ATriangleTurnsEachGearOnceTheFirstPathDeciding) {
  FakeGear* main = Main(1);
  FakeGear* a = Gear(1);
  FakeGear* b = Gear(10);
  FakeGear* c = Gear(100);
  network->ConnectGears(a, main);
  network->ConnectGears(a, b);
  network->ConnectGears(b, c);
  // Closes the loop. Without a record of the gears already visited, a walk would go round it for
  // ever.
  network->ConnectGears(c, a);
  // Each gear is counted once for the single contact, 1 + 10 + 100, although the loop offers two
  // ways to reach it.
  EXPECT_EQ(Background(), BigInteger(111));
  network->RotationEvent(main, a, false);
  EXPECT_EQ(a->Turns, std::vector<float>{-1});
  EXPECT_EQ(b->Turns, std::vector<float>{1});
  // Reached through b (a's earlier link) before a's own link to it.
  EXPECT_EQ(c->Turns, std::vector<float>{-1});
}

TEST_F(GearSyncerTest, GearsWithoutAPathToAMainGearEarnNothing) {
  FakeGear* main = Main(5);
  FakeGear* a = Gear(7);
  FakeGear* b = Gear(9);
  network->ConnectGears(a, b);
  EXPECT_EQ(Background(), BigInteger(0));
  network->ConnectGears(a, main);
  // Linking one gear of the pair to the main gear brings in both: (7 + 9) x 5 = 80.
  EXPECT_EQ(Background(), BigInteger(80));
  network->DisconnectGear(a);
  EXPECT_EQ(Background(), BigInteger(0));
  // Disconnecting removes the link from the other gear's list as well, so b keeps no way back to
  // a.
  EXPECT_EQ(network->FindNode(b)->ConnectedGears().size(), 0u);
}

TEST_F(GearSyncerTest, SelfLinksAndMainGearPairsAreRefused) {
  FakeGear* main1 = Main(1);
  FakeGear* main2 = Main(2);
  FakeGear* a = Gear(3);
  LogCapture log;
  network->ConnectGears(a, a);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot connect gear to itself!"));
  // A self link is turned away before any recompute, whereas the refused main gear pair below
  // still announces one update.
  EXPECT_EQ(events, 0);

  log.Clear();
  network->ConnectGears(main1, main2);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot connect two main gears!"));
  EXPECT_EQ(events, 1);
  EXPECT_TRUE(network->FindNode(main1)->ConnectedGears().empty());

  // One group on two main gears is paid by each at its own rate.
  network->ConnectGears(a, main1);
  network->ConnectGears(a, main2);
  // The gear is paid 3 x 1 through the first main gear and 3 x 2 through the second.
  EXPECT_EQ(Background(), BigInteger(9));
}

TEST_F(GearSyncerTest, MisusesAreLoggedAndStillRecompute) {
  FakeGear* main = Main(1);
  FakeGear* a = Gear(4);
  // Never registered with the network, which makes it the wrong argument for every call below.
  auto* stranger = GameObject::Create("stranger")->AddComponent<FakeGear>();
  network->ConnectGears(a, main);
  const int before = events;
  LogCapture log;

  network->DisconnectGear(stranger);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot disconnect gear that is not registered!"));
  EXPECT_EQ(events, before + 1);

  network->ConnectGears(a, stranger);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot connect gears that are not registered!"));
  EXPECT_EQ(events, before + 2);

  network->DeleteGear(stranger);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot delete gear that is not registered!"));
  EXPECT_EQ(events, before + 3);

  // An unknown main gear yields a pair of zeros, so a caller can still add the result up.
  EXPECT_EQ(network->RotationEvent(stranger, a, false), (std::pair<BigInteger, BigInteger>{0, 0}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Main gear is not registered!"));
  // The valid link is untouched by all the refused calls.
  EXPECT_EQ(Background(), BigInteger(4));
}

TEST_F(GearSyncerTest, DeletedAndDestroyedGearsLeaveTheNetwork) {
  FakeGear* main = Main(1);
  FakeGear* a = Gear(4);
  FakeGear* b = Gear(6);
  network->ConnectGears(a, main);
  network->ConnectGears(a, b);
  network->DeleteGear(b);
  EXPECT_EQ(network->FindNode(b), nullptr);
  EXPECT_EQ(Background(), BigInteger(4));

  // Destroyed without DeleteGear: it goes quietly and no walk reaches it again.
  const int before = events;
  // Destruction takes effect during the step that follows, and the node has to go with it: a
  // pointer left behind would lead later walks to a dead gear.
  GameObject::Destroy(&a->GetGameObject());
  Engine::Step(1.0 / 60);
  EXPECT_EQ(network->NodeCount(), 1u);
  EXPECT_EQ(events, before);
  // The main gear's side of the link is removed too, not just the destroyed gear's node.
  EXPECT_TRUE(network->FindNode(main)->ConnectedGears().empty());
  EXPECT_EQ(network->MoneyEarnedPerSecondByWalk(), BigInteger(0));
}

TEST_F(GearSyncerTest, TheRecomputeWaitsForTheGearsAfterATierChange) {
  FakeGear* main = Main(1);
  FakeGear* a = Gear(10);
  network->ConnectGears(a, main);
  // Plays the part of gears taking a new multiplier: the event raises the earnings from 10 to 60
  // at once.
  Subscription tier = BoardLinkEvents::OnBoardTierChanged.Subscribe([a](int percent) { a->Earn = 10 + percent; });
  BoardLinkEvents::OnBoardTierChanged.Raise(50);
  EXPECT_EQ(network->GetMoneyEarnedPerSecond(), BigInteger(10));
  Engine::RunFor(0.05);
  // After 0.05 s the old rate still stands; by 0.15 s in all, the recompute has run.
  EXPECT_EQ(network->GetMoneyEarnedPerSecond(), BigInteger(10));
  Engine::RunFor(0.1);
  EXPECT_EQ(network->GetMoneyEarnedPerSecond(), BigInteger(60));
}

TEST_F(GearSyncerTest, UpgradesAndBoardLoadsRecomputeAtOnce) {
  FakeGear* main = Main(1);
  FakeGear* a = Gear(10);
  network->ConnectGears(a, main);
  // Written straight into the fake, which the network cannot notice; only the event raised next
  // makes it read the earnings again.
  a->Earn = 20;
  UpgradeEvents::OnUpgradePurchased.Raise(Upgrade{});
  EXPECT_EQ(network->GetMoneyEarnedPerSecond(), BigInteger(20));
  a->Earn = 30;
  BoardEvents::OnLevelChanged.Raise(1);
  EXPECT_EQ(network->GetMoneyEarnedPerSecond(), BigInteger(30));
  // The network also registers itself as the source that other code asks for background earnings.
  EXPECT_EQ(GearNetworkEarnings::Get(), network);
}

// Random boards: every link and unlink the game makes, checked against the walk each time.
TEST_F(GearSyncerTest, TheLabellingAgreesWithTheWalkOnRandomBoards) {
  // This generator gives the same sequence on every platform for a given seed, and plain
  // remainders keep it so; the library's distributions may differ between implementations.
  std::mt19937 random(2024);
  int earning = 0;
  for (int board = 0; board < 25; ++board) {
    std::vector<FakeGear*> mains, gears;
    const int mainCount = 1 + static_cast<int>(random() % 4);
    // Rates are sevenths and so mostly not whole, which makes both computations face the same
    // rounding; a rate of 0 can occur too.
    for (int i = 0; i < mainCount; ++i) mains.push_back(Main(static_cast<float>(random() % 100) / 7.0f));
    const int gearCount = 5 + static_cast<int>(random() % 40);
    for (int i = 0; i < gearCount; ++i) {
      // Some earnings beyond a machine word.
      gears.push_back(Gear(BigInteger::Pow(5, static_cast<int>(random() % 40))));
    }
    for (int step = 0; step < 120; ++step) {
      FakeGear* a = gears[random() % gears.size()];
      // Six in ten steps link two gears, two in ten link a gear to a main gear and two in ten cut
      // a gear loose.
      const unsigned action = random() % 10;
      if (action < 6) {
        // Both picks may be the same gear or an already linked pair, so self links and repeated
        // links are exercised as well.
        network->ConnectGears(a, gears[random() % gears.size()]);
      } else if (action < 8) {
        network->ConnectGears(a, mains[random() % mains.size()]);
      } else {
        network->DisconnectGear(a);
      }
      // An assertion, so the run stops at the first step where the two disagree and names it,
      // before later steps bury the cause.
      ASSERT_EQ(network->GetMoneyEarnedPerSecond(), network->MoneyEarnedPerSecondByWalk())
          << "board " << board << " step " << step;
      if (!network->GetMoneyEarnedPerSecond().IsZero()) ++earning;
    }
    // All boards share one network, so each must be emptied before the next or old gears would
    // join the new sums.
    for (FakeGear* g : gears) network->DeleteGear(g);
    for (FakeGear* m : mains) network->Forget(m);
  }
  // There are 25 x 120 = 3000 steps, of which more than a thousand must have had a rate above
  // zero.
  EXPECT_GT(earning, 1000);  // the boards really earned: the sums compared were not all zero
}


// Every trigger is raised twice: once with unchanged earnings, which must stay silent, and once
// after the gear earns one more, which must announce exactly one update.
TEST_F(GearSyncerTest, AnUpgradeABoardChangeOrATierChangeAnnouncesARecomputeOnlyWhenTheRateMoved) {
  FakeGear* main = Main(1);
  FakeGear* a = Gear(4);
  network->ConnectGears(a, main);
  struct Trigger {
    const char* name;
    std::function<void()> raise;
    double settleSeconds;  // the tier change waits for the gears to take their new multiplier
  } triggers[] = {
      {"upgrade", [] { UpgradeEvents::OnUpgradePurchased.Raise(Upgrade{}); }, 0},
      {"board change", [] { BoardEvents::OnLevelChanged.Raise(0); }, 0},
      {"tier change", [] { BoardLinkEvents::OnBoardTierChanged.Raise(10); }, 0.2},
  };
  for (const Trigger& t : triggers) {
    SCOPED_TRACE(t.name);
    // Clears the update announced by the link above, or those left by the previous trigger.
    events = 0;
    t.raise();
    Engine::RunFor(t.settleSeconds);
    EXPECT_EQ(events, 0) << "same rate: nothing to tell";
    a->Earn += 1;
    t.raise();
    Engine::RunFor(t.settleSeconds);
    EXPECT_EQ(events, 1);
    // One contact a second makes the rate equal to the gear's earnings, which go 5, 6, 7 over the
    // three triggers.
    EXPECT_EQ(network->GetMoneyEarnedPerSecond(), a->Earn);
  }
}

}  // namespace
}  // namespace torvane
