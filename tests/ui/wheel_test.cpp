/*
 * Checks the wheel of fortune from three sides: the whole menu in a launched store, a lone slot's
 * prize ranges, and the choice of the winning slot on a small hand-built wheel. In the store a
 * spin is started through the hub, its prize is saved as pending at once, and it is paid when the
 * wheel stops or at the next launch. Two times matter: frames move the spin, while the cooldowns
 * follow a clock that the tests advance by hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "core/time_utils.h"
#include "economy/tutorial_links.h"
#include "store_test_support.h"

namespace torvane::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WheelTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    LaunchStore();
    RunFor(1.1);  // the first roll of the prizes
    // Seeded after the first roll, so just the draws from here on follow the fixed sequence.
    wheel().Seed(7);
  }
  WheelOfFortuneMenuPanel& wheel() { return *hub->_wheelOfFortuneMenuPanel; }
  float WheelAngle() { return wheel().wheel->GetTransform().LocalEulerAngles.Z; }
  // Every slot's prize, as type:amount.
  std::vector<std::string> Prizes() {
    std::vector<std::string> prizes;
    for (const Ref<WOFSlot>& slot : wheel().slots) {
      // Written in slot order, so two lists can be compared index by index.
      prizes.push_back(std::to_string(static_cast<int>(slot->SlotType())) + ":" + std::to_string(slot->rewardAmount));
    }
    return prizes;
  }
  RecordedReminders reminders;
};

TEST_F(WheelTest, AFreeSpinWaitsItsCooldownFromItsStartAndIsRemindedInTheHourAfter) {
  struct Case {
    bool daily;
    // In seconds: 172800 is 48 hours and 86400 is 24, and each reminder comes one hour later, at
    // 49 and 25.
    int64_t cooldown;
    int reminderHours;
  };
  hub->OpenWheelOfFortuneMenu();
  EXPECT_TRUE(wheel().mainScreenWOFAttentionScalerGuy->GetGameObject().ActiveSelf()) << "both free spins are ready";
  for (const Case c : {Case{true, 172800, 49}, Case{false, 86400, 25}}) {
    auto remaining = [&] {
      return c.daily ? wheel().TimeRemainingForDailyFreeSpin() : wheel().TimeRemainingForBonusFreeSpin();
    };
    auto spin = [&] { c.daily ? hub->OnClickSpinWithDailyFree() : hub->OnClickSpinWithBonusFree(); };
    EXPECT_LE(remaining(), 0);
    // Drops the reminder of the case before, so the count of one below belongs to this spin.
    reminders.Scheduled.clear();
    spin();
    EXPECT_TRUE(wheel().IsSpinning());
    EXPECT_EQ(remaining(), c.cooldown);
    ASSERT_EQ(reminders.Scheduled.size(), 1u);
    EXPECT_EQ(reminders.Scheduled[0].Id, "WOFSpin");
    EXPECT_EQ(reminders.Scheduled[0].HoursLater, c.reminderHours);
    // A spin lasts about 6.8 s, so it has ended by now.
    RunFor(7);
    EXPECT_FALSE(wheel().IsSpinning());
    clock->Advance(100);
    spin();
    EXPECT_FALSE(wheel().IsSpinning());
    EXPECT_THAT(TakeWarnings(), ElementsAre("<WARNING_COUNTDOWN_NOT_FINISHED>"));
    // Just the 100 s of Advance count; the 7 s of frames above did not shorten the cooldown.
    EXPECT_EQ(remaining(), c.cooldown - 100);
  }
  // One spin for each case; the refused second tries are not counted.
  EXPECT_EQ(SaveSystem::LoadWheelOfFortuneTotalSpinCount(), 2);
  RunFor(31);
  EXPECT_FALSE(wheel().mainScreenWOFAttentionScalerGuy->GetGameObject().ActiveSelf()) << "no free spin left";
  EXPECT_FALSE(wheel().spinWithDailyFreeButton->IsButtonActive());
  EXPECT_TRUE(wheel().dailyFreeCooldownText->GetGameObject().ActiveSelf());
}

TEST_F(WheelTest, ASpinTimeAheadOfTheClockWaitsNoLongerThanItsCooldown) {
  // Uncapped, the wait would be 1000000 + 172800 s.
  SaveSystem::SaveWheelOfFortuneFreeDailyLastSpinTS(TimeUtils::GetSecondsSinceEpoch() + 1000000);
  EXPECT_EQ(wheel().TimeRemainingForDailyFreeSpin(), 172800);
  // The saved time would still lie 827199 s ahead, and capping it anew would give 172800 again.
  // The wait can end here only if it runs on from the first reading.
  clock->Advance(172801);
  EXPECT_LE(wheel().TimeRemainingForDailyFreeSpin(), 0);
}

TEST_F(WheelTest, DuringASpinTheButtonsTheCloseAndAnotherOpenChangeNothing) {
  // Enough for four spins, so a refused gem spin below is not a matter of price.
  player->SetGems(1000);
  hub->OpenWheelOfFortuneMenu();
  hub->OnClickSpinWithGems();
  ASSERT_TRUE(wheel().IsSpinning());
  RunFor(3);
  // No frame runs between this read and the comparison, so the angle must match exactly.
  const float angle = WheelAngle();
  const BigInteger gems = player->GetGems();
  hub->OnClickSpinWithGems();
  hub->OnClickSpinWithDailyFree();
  hub->OnClickSpinWithBonusFree();
  hub->CloseWheelOfFortuneMenu();
  hub->OpenWheelOfFortuneMenu();
  EXPECT_TRUE(wheel().IsSpinning());
  EXPECT_TRUE(hub->IsWheelOfFortuneMenuOpen());
  EXPECT_EQ(WheelAngle(), angle) << "no new turn of an open wheel";
  EXPECT_EQ(player->GetGems(), gems);
  EXPECT_LE(wheel().TimeRemainingForDailyFreeSpin(), 0) << "the free spins were not taken";
  // 3 + 3.7 = 6.7 s is just before the end of the spin, and the 0.2 s after it just past.
  RunFor(3.7);
  EXPECT_TRUE(wheel().IsSpinning()) << "6.8 s";
  RunFor(0.2);
  EXPECT_FALSE(wheel().IsSpinning());
  EXPECT_EQ(SaveSystem::LoadWheelOfFortuneTotalSpinCount(), 1) << "one prize";
  hub->CloseWheelOfFortuneMenu();
  EXPECT_FALSE(hub->IsWheelOfFortuneMenuOpen());
}

TEST_F(WheelTest, TheGemSpinCostsTwoHundredFiftyGems) {
  hub->OpenWheelOfFortuneMenu();
  // One gem short, to pin the price from below; 250 then pays exactly and leaves 0.
  player->SetGems(249);
  hub->OnClickSpinWithGems();
  EXPECT_FALSE(wheel().IsSpinning());
  EXPECT_THAT(TakeWarnings(), ElementsAre("<WARNING_NOT_ENOUGH_GEM>"));
  EXPECT_EQ(player->GetGems(), BigInteger(249));
  player->SetGems(250);
  hub->OnClickSpinWithGems();
  EXPECT_TRUE(wheel().IsSpinning());
  EXPECT_EQ(player->GetGems(), BigInteger(0));
  EXPECT_EQ(SaveSystem::LoadWheelOfFortuneTotalGemSpent(), BigInteger(250));
  EXPECT_THAT(TakeWarnings(), IsEmpty());
}

TEST_F(WheelTest, OpeningRerollsOnlyTheCoinPrizesAndTheTutorialsEndAllOfThem) {
  const std::vector<std::string> first = Prizes();
  bool coinsChanged = false, othersChanged = false;
  // Rolls can repeat an amount, so one reopening might show no change; twenty make that unlikely.
  for (int i = 0; i < 20; ++i) {
    hub->OpenWheelOfFortuneMenu();
    hub->CloseWheelOfFortuneMenu();
    const std::vector<std::string> now = Prizes();
    // The slot's type picks the flag, and a flag once set stays set through the later rounds.
    for (size_t s = 0; s < now.size(); ++s) {
      (wheel().slots[s]->SlotType() == WOFSlotType::Coin ? coinsChanged : othersChanged) |= now[s] != first[s];
    }
  }
  EXPECT_TRUE(coinsChanged);
  EXPECT_FALSE(othersChanged);

  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    TutorialEvents::OnTutorialCompleted.Raise();
    // The same wait as for the first roll in SetUp.
    RunFor(1.1);
    for (const std::string& prize : Prizes()) seen.insert(prize);
  }
  // A set drops repeats, so the total must pass the number of slots by more than four different
  // prizes.
  EXPECT_GT(seen.size(), first.size() + 4) << "rare and legendary gem and gear prizes were drawn anew";
}

TEST_F(WheelTest, ACoinPrizePaysTheIncomeAtThePrizeForItsMinutes) {
  WOFSlot* coins = nullptr;
  for (const Ref<WOFSlot>& slot : wheel().slots) {
    if (slot->SlotType() == WOFSlotType::Coin) coins = slot.Get();
  }
  ASSERT_NE(coins, nullptr);
  player->MoneyEarnedPerSecondAllLevels = 3;
  std::mt19937_64 random(1);
  coins->PrepReward(random);
  // The income changes between roll and payment to show which one counts: a prize of 10 minutes
  // pays 7 * 60 * 10 = 4200, not the 1800 of the income at the roll.
  player->MoneyEarnedPerSecondAllLevels = 7;
  const BigInteger before = player->GetCoins();
  coins->GiveReward();
  EXPECT_EQ(player->GetCoins() - before, BigInteger(int64_t{7} * 60 * coins->rewardAmount));
}

TEST_F(WheelTest, AGearPrizeWaitsForAFreeStall) {
  WOFSlot* gear = nullptr;
  for (const Ref<WOFSlot>& slot : wheel().slots) {
    if (slot->SlotType() == WOFSlotType::Gear) gear = slot.Get();
  }
  ASSERT_NE(gear, nullptr);
  gear->GiveReward();
  RunFor(2);
  EXPECT_EQ(StallPowers(), gear->rewardAmount * 100);
}

TEST_F(WheelTest, ThePrizeIsDecidedAtTheStartAndASpinCutShortPaysItOnceAtTheNextStart) {
  hub->OpenWheelOfFortuneMenu();
  player->SetGems(1000);
  // A whole spin pays the slot that stops under the pointer, the one decided at its start.
  hub->OnClickSpinWithGems();
  // Read before any frame has run: the prize is already saved while the wheel has yet to turn.
  const std::optional<WheelPrize> decided = SaveSystem::LoadWheelOfFortunePendingPrize();
  ASSERT_TRUE(decided);
  RunFor(7);
  ASSERT_FALSE(wheel().IsSpinning());
  // Found from where the wheel came to rest, so the match ties the saved prize to what the player
  // sees.
  const WOFSlot* winner = wheel().FindWinningSlot();
  EXPECT_EQ(decided->SlotType, static_cast<int>(winner->SlotType()));
  EXPECT_EQ(decided->Amount, winner->rewardAmount);
  EXPECT_FALSE(SaveSystem::LoadWheelOfFortunePendingPrize()) << "paid";

  // The run ends two seconds into the next spin, with no quit (a kill).
  hub->OnClickSpinWithGems();
  const WheelPrize prize = SaveSystem::LoadWheelOfFortunePendingPrize().value();
  RunFor(2);
  // Taken after the spin's price has gone, so a later gain can only be the prize.
  const BigInteger gems = player->GetGems();
  // The first start must pay the pending prize, the second must not pay it again. The spin count
  // stays at 2: the whole spin and the one cut short.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    RelaunchStore(60);
    RunFor(2);
    EXPECT_EQ(SaveSystem::LoadWheelOfFortuneTotalSpinCount(), 2) << "paid at the first start, and only then";
    EXPECT_FALSE(SaveSystem::LoadWheelOfFortunePendingPrize());
    // Other prize types must leave the gems as they were.
    const BigInteger paid = prize.SlotType == static_cast<int>(WOFSlotType::Gem) ? BigInteger(prize.Amount) : 0;
    EXPECT_EQ(player->GetGems(), gems + paid);
    if (prize.SlotType == static_cast<int>(WOFSlotType::Gear)) {
      // A gear prize may still be waiting or already stand in a stall. Counting both places and
      // asking for 1 catches a lost gear as well as a doubled one.
      int found = SaveSystem::GetPurchasedGearWaitingPlacementAtLevel(0).GearPower == prize.Amount ? 1 : 0;
      for (const char* name : {"stall_1", "stall_2", "stall_3"}) {
        GearHandler* gear = GearIn(name);
        found += gear && gear->GetGearPower() == prize.Amount ? 1 : 0;
      }
      EXPECT_EQ(found, 1);
    }
  }
}

// Prizes by type, tier and the player's highest gear power, over many rolls.
struct PrizeCase {
  WOFSlotType type;
  WOFSlotTier tier;
  int highestPower;
  // The inclusive ends of the amount, and the number it must be a multiple of.
  int least, most, step;
};

// Needs no store: a slot rolls its prize with just the save system there to tell the highest gear.
class WheelPrizeTest : public UiTest, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(WheelPrizeTest, StayInTheirRanges) {
  const PrizeCase& c = GetParam();
  LaunchSaves();
  // Saved before the first roll, since the range of a gear prize depends on it.
  SaveSystem::SaveHighestLevelGear(c.highestPower);
  WOFSlot* slot = GameObject::Create("Slot")->AddComponent<WOFSlot>();
  slot->slotType = c.type;
  slot->slotTier = c.tier;
  std::set<int> seen;
  std::mt19937_64 random(3);
  // The widest case, 140 to 600 in tens, has 47 amounts. If they are equally likely, 400 rolls
  // miss a given end about twice in 10000 runs, and the fixed seed repeats the same sequence.
  for (int i = 0; i < 400; ++i) {
    slot->PrepReward(random);
    seen.insert(slot->rewardAmount);
    ASSERT_GE(slot->rewardAmount, c.least);
    ASSERT_LE(slot->rewardAmount, c.most);
    ASSERT_EQ(slot->rewardAmount % c.step, 0);
  }
  EXPECT_TRUE(seen.count(c.least) && seen.count(c.most)) << "both ends are drawn";
}

// With highest power 4 each gear tier has a single amount, so least equals most; at 48 the
// legendary prize spreads over 47 to 50 and can fall below what the player has.
INSTANTIATE_TEST_SUITE_P(Cases, WheelPrizeTest,
                         ::testing::Values(PrizeCase{WOFSlotType::Gem, WOFSlotTier::Common, 1, 50, 50, 50},
                                           PrizeCase{WOFSlotType::Gem, WOFSlotTier::Rare, 1, 100, 350, 50},
                                           PrizeCase{WOFSlotType::Gem, WOFSlotTier::Legendary, 1, 500, 1500, 50},
                                           PrizeCase{WOFSlotType::Coin, WOFSlotTier::Common, 1, 10, 30, 10},
                                           PrizeCase{WOFSlotType::Coin, WOFSlotTier::Rare, 1, 40, 120, 10},
                                           PrizeCase{WOFSlotType::Coin, WOFSlotTier::Legendary, 1, 140, 600, 10},
                                           PrizeCase{WOFSlotType::Gear, WOFSlotTier::Common, 4, 8, 8, 1},
                                           PrizeCase{WOFSlotType::Gear, WOFSlotTier::Rare, 4, 10, 10, 1},
                                           PrizeCase{WOFSlotType::Gear, WOFSlotTier::Legendary, 4, 12, 12, 1},
                                           PrizeCase{WOFSlotType::Gear, WOFSlotTier::Legendary, 48, 47, 50, 1}));

// The slot under the pointer wins: the one whose middle lies at the smallest angle from it.
class WheelWinnerTest : public UiTest {
 protected:
  // The middle is given in the wheel's own space and its point is a child of the wheel, so it
  // turns along. Slots join the panel in the order of the calls, which settles a tie.
  WOFSlot* AddSlot(GameObject& wheel, GameObject& centre, Vector3 middle) {
    GameObject* point = GameObject::Create("Middle", &wheel);
    point->GetTransform().LocalPosition = middle;
    WOFSlot* slot = GameObject::Create("Slot", &wheel)->AddComponent<WOFSlot>();
    slot->rewardDecisionPoint = &centre;
    slot->rewardDecisionPoint2 = point;
    panel->slots.emplace_back(slot);
    return slot;
  }
  void SetUp() override {
    UiTest::SetUp();
    GameObject* area = GameObject::Create("Area");
    wheel = GameObject::Create("Wheel", area);
    centre = GameObject::Create("Centre", wheel);
    GameObject* pointer = GameObject::Create("Pointer", area);
    // Under the area and not the wheel, so it stays straight above the centre when the wheel
    // turns.
    pointer->GetTransform().LocalPosition = {0, 5, 0};
    panel = GameObject::Create("Panel")->AddComponent<WheelOfFortuneMenuPanel>();
    panel->wheelDecisionPoint = pointer;
    panel->wheel = wheel;
  }
  GameObject* wheel = nullptr;
  GameObject* centre = nullptr;
  WheelOfFortuneMenuPanel* panel = nullptr;
};

TEST_F(WheelWinnerTest, TheSlotOppositeThePointerNeverWins) {
  WOFSlot* bottom = AddSlot(*wheel, *centre, {0, -2, 0});
  WOFSlot* left = AddSlot(*wheel, *centre, {-2, 0, 0});
  WOFSlot* top = AddSlot(*wheel, *centre, {0, 2, 0});
  EXPECT_EQ(panel->FindWinningSlot(), top);
  wheel->GetTransform().LocalEulerAngles.Z = 180;
  EXPECT_EQ(panel->FindWinningSlot(), bottom) << "turned half round";
  // Turned by -80 degrees, left lies 10 degrees from the pointer, top 80 and bottom 100.
  wheel->GetTransform().LocalEulerAngles.Z = -80;
  EXPECT_EQ(panel->FindWinningSlot(), left);
}

TEST_F(WheelWinnerTest, APointerExactlyBetweenTwoSlotsGivesTheEarlierOne) {
  // Both middles lie 45 degrees from the pointer, one on each side, so the order of adding
  // decides.
  WOFSlot* right = AddSlot(*wheel, *centre, {1, 1, 0});
  AddSlot(*wheel, *centre, {-1, 1, 0});
  EXPECT_EQ(panel->FindWinningSlot(), right);
}

}  // namespace
}  // namespace torvane::testing
