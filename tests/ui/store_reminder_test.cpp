/*
 * Checks whether the store reminder comes up after a launch, with the random draw replaced by a
 * fixed number so that each outcome is certain. A case is written into the save before anything
 * starts, the engine runs for a moment, and the hub's open state is compared together with the
 * saved count of reminders shown. The last test holds the reminder back behind an open store menu,
 * then follows its button into the store.
 */
#include "ui/store_reminder.h"

#include <gtest/gtest.h>

#include "core/time_utils.h"
#include "store_test_support.h"

namespace torvane::testing {
namespace {

struct ReminderCase {
  const char* name;
  int launches;
  int shownBefore;
  bool tutorialDone;
  bool freeWaiting;
  double draw;
  bool shown;
};

class StoreReminderTest : public StoreTest, public ::testing::WithParamInterface<ReminderCase> {
 protected:
  void TearDown() override {
    // The draw is set through a static call, so it is taken back here rather than left to the next
    // test.
    StoreReminder::SetRandomSource({});
    StoreTest::TearDown();
  }
  void LaunchWith(const ReminderCase& c) {
    StoreReminder::SetRandomSource([draw = c.draw] { return draw; });
    LaunchStore(100, false, [c] {
      SaveSystem::SaveGameLaunchCount(c.launches);
      SaveSystem::SaveShopReminderShownCount(c.shownBefore);
      // LaunchStore has already saved a finished tutorial, so only the unfinished case has to
      // overwrite it.
      if (!c.tutorialDone) SaveSystem::SaveTutorialState(TutorialState::Prep);
      if (!c.freeWaiting) {
        const int64_t today = TimeUtils::GetDayNumberSinceEpoch();
        for (const char* id : {"free_coin", "free_gem"}) {
          SaveSystem::SaveFreeIAPAllowanceRemaining(id, 0);
          // An allowance of 0 with an older reset day would be refilled at launch, and something
          // free would be waiting after all.
          SaveSystem::SaveFreeIAPAllowanceLastResetDay(id, today);
        }
      }
    });
  }
};

TEST_P(StoreReminderTest, IsShownOnlyWhenEveryConditionHolds) {
  const ReminderCase& c = GetParam();
  LaunchWith(c);
  RunFor(0.5);
  EXPECT_EQ(hub->IsReminderForStoreMenuOpen(), c.shown);
  EXPECT_EQ(SaveSystem::LoadShopReminderShownCount(), c.shownBefore + (c.shown ? 1 : 0));
}

// The pairs mark the limits: a draw of 0.49 shows the reminder and 0.5 does not, two earlier
// showings allow a third and three allow no more.
INSTANTIATE_TEST_SUITE_P(Cases, StoreReminderTest,
                         ::testing::Values(ReminderCase{"SecondLaunch", 2, 0, true, true, 0.49, true},
                                           ReminderCase{"FirstLaunchEver", 1, 0, true, true, 0.1, false},
                                           ReminderCase{"OneMoreAfterTwo", 5, 2, true, true, 0.1, true},
                                           ReminderCase{"NeverAfterThree", 5, 3, true, true, 0.1, false},
                                           ReminderCase{"BeforeTheTutorialEnds", 5, 0, false, true, 0.1, false},
                                           ReminderCase{"NothingFreeWaiting", 5, 0, true, false, 0.1, false},
                                           ReminderCase{"TheOtherHalfOfTheDraws", 5, 0, true, true, 0.5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreReminderTest, WaitsForTheLastMenuToCloseAndComesWithinASecond) {
  // With a draw of 0 and all else fulfilled, only the open menu can hold the reminder back.
  LaunchWith({"", 2, 0, true, true, 0, true});
  hub->OpenStoreMenu();
  RunFor(5);
  EXPECT_FALSE(hub->IsReminderForStoreMenuOpen());
  EXPECT_EQ(SaveSystem::LoadShopReminderShownCount(), 0);
  hub->CloseStoreMenu(false);
  const double closed = Time::GameTime();
  while (!hub->IsReminderForStoreMenuOpen() && Time::GameTime() < closed + 2) Engine::Step(Step);
  EXPECT_TRUE(hub->IsReminderForStoreMenuOpen());
  // The loop sees the time only at whole steps, hence one step of slack on the second.
  EXPECT_LE(Time::GameTime() - closed, 1.0 + Step);
  EXPECT_EQ(SaveSystem::LoadShopReminderShownCount(), 1);

  // Its button goes to the store.
  Engine::Find("ReminderOpenStore")->GetComponent<MenuButton>()->OnClick.Raise(nullptr);
  EXPECT_TRUE(hub->IsStoreMenuOpen());
  EXPECT_FALSE(hub->IsReminderForStoreMenuOpen());
}

}  // namespace
}  // namespace torvane::testing
