/*
 * Checks the achievement rules as plain numbers, then the achievements menu in a running game.
 * AchievementTest launches the persistent systems, the player and the hub over a save that a test
 * can prepare, and clicks rows through Claim. Results are read from row texts and tints, the
 * player's gems, the saved counts and the main screen's marker. Saves have to be written before
 * the player is created, and TakeWarnings empties the toasts it reads, so a later call reports
 * only newer messages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "core/game_configuration.h"
#include "core/save_system.h"
#include "economy/achievements.h"
#include "economy/level_manager.h"
#include "economy/player.h"
#include "platform/network_reachability.h"
#include "ui/achievement_manager.h"
#include "ui/interface_hub.h"
#include "ui/persistent_ui_manager.h"
#include "ui_test_support.h"

namespace torvane::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ValueTexts : public ILocalizedTextSource {
 public:
  // Returns the key with an unfilled slot after it. A text that was given a value shows it in the
  // slot, as in <ACHIEVEMENT_MENU_1_DETAIL 1>; one that was given none keeps the slot, so a test
  // sees both key and value.
  std::string GetLocalizedText(const std::string& key) override { return "<" + key + " [PLACEHOLDER1]>"; }
};

TEST(AchievementRulesTest, GoalAndRewardGrowWithTheCount) {
  // The goal is count + 1 for daily logins and maps and count + 6 for gear. Rewards are 5 per day
  // of the goal up to 200 (goal 39 pays 195, goals 40 and 61 pay 200), 15 + 3 x count for gear
  // (count 2 pays 21) and 50 x goal for maps (goal 3 pays 150).
  const struct {
    AchievementType type;
    int64_t count, goal, reward;
  } cases[] = {
      {AchievementType::DailyLogin, 0, 1, 5},     {AchievementType::DailyLogin, 1, 2, 10},
      {AchievementType::DailyLogin, 38, 39, 195}, {AchievementType::DailyLogin, 39, 40, 200},
      {AchievementType::DailyLogin, 60, 61, 200}, {AchievementType::GearLevel, 0, 6, 15},
      {AchievementType::GearLevel, 2, 8, 21},     {AchievementType::UnlockedMap, 0, 1, 50},
      {AchievementType::UnlockedMap, 2, 3, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(AchievementRules::TypeName(c.type) + " " + std::to_string(c.count));
    EXPECT_EQ(AchievementRules::NextGoal(c.type, c.count), c.goal);
    EXPECT_EQ(AchievementRules::NextReward(c.type, c.count), c.reward);
  }
  // A type value outside the three in the table pays nothing.
  EXPECT_EQ(AchievementRules::NextReward(static_cast<AchievementType>(7), 3), 0);
}

class AchievementTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    LocalizedText::SetSource(&valueTexts);
    // The lambda reads online at the time of the query, so a test goes offline by just changing
    // the member.
    NetworkReachability::SetSource([this] { return online; });
  }
  void TearDown() override {
    UiTest::TearDown();
    // Both sources refer to this fixture, the lambda through this and the texts through a member,
    // so they are withdrawn before it is destroyed.
    NetworkReachability::SetSource(nullptr);
    LocalizedText::ClearSource(&valueTexts);
    GameConfiguration::Reset();
  }
  // prepare writes the save before the player loads it.
  void Launch(const std::function<void()>& prepare = [] {}) {
    GameObject* persistent = GameObject::Create("Persistent");
    persistent->AddComponent<SaveSystem>();
    SaveSystem::SaveTutorialState(TutorialState::Finished);
    prepare();
    persistent->AddComponent<GameConfiguration>();
    persistent->AddComponent<LevelManager>();
    player = GameObject::Create("Player")->AddComponent<Player>();
    hub = CreateInterfaceHub();
    achievements = CreateAchievements(*hub);
    Engine::Step(Step);
  }
  std::vector<std::string> TakeWarnings() {
    std::vector<std::string> shown;
    for (const Ref<SlideUpAndFade>& toast : hub->_errors) {
      // Taken by reference, so that clear() empties the toast itself and not a copy.
      std::string& text = toast->messageText->Value;
      if (!text.empty()) shown.push_back(text);
      text.clear();
    }
    return shown;
  }
  bool Marker() const { return achievements->_mainScreenAttentionScalerGuy->ActiveSelf(); }
  // Raises the click directly, without a pointer or hit test, so a row can be claimed while the
  // menu is closed.
  void Claim(AchievementEntry& row) { row._achievementButton->OnClick.Raise(nullptr); }

  ValueTexts valueTexts;
  bool online = true;
  Player* player = nullptr;
  PersistentUIManager* hub = nullptr;
  AchievementManager* achievements = nullptr;
};

TEST_F(AchievementTest, ANewPlayerSeesNoMarkerAndIsToldToComeBackTomorrow) {
  Launch();
  hub->OpenAchievementsMenu();
  ASSERT_TRUE(hub->IsAchievementsMenuOpen());
  const DailyAchievementEntry& daily = *achievements->_dailyAchievementEntry;
  EXPECT_FALSE(Marker());
  EXPECT_EQ(daily._goalDayText->Value, "<TOMORROW_TEXT [PLACEHOLDER1]>");
  EXPECT_EQ(daily._currentDayText->Value, "<ACHIEVEMENT_MENU_1_DETAIL 1>");
  EXPECT_EQ(daily._achievementRewardText->Value, "5");
  EXPECT_EQ(daily._achievementLevelText->Value, "1");
  EXPECT_EQ(daily._achievementPanel->Tint, daily._achievementImpossibleColor);
  EXPECT_EQ(achievements->_unlockedMapAchievementEntry->_goalMapText->Value, "<ACHIEVEMENT_MENU_3_DETAIL 1>");
  EXPECT_EQ(achievements->_gearLevelAchievementEntry->_nextGearLevelImage->GetGearPower(), 6);
  // The rewards are gems, and say so.
  for (const AchievementEntry* row : std::initializer_list<const AchievementEntry*>{
           &daily, achievements->_gearLevelAchievementEntry.Get(), achievements->_unlockedMapAchievementEntry.Get()}) {
    EXPECT_TRUE(MarkBeside(*row->_achievementRewardText, "\xE2\x99\xA6")) << row->_achievementRewardText->Value;
  }
}

TEST_F(AchievementTest, EachClaimPaysOneLevelUntilTheGoalIsAheadAndTheMarkerFollows) {
  // Highest power 8 reaches goals 6, 7 and 8 but not 9, so three claims pay and the fourth only
  // warns.
  Launch([] { SaveSystem::SaveHighestLevelGear(8); });
  EXPECT_TRUE(Marker());
  GearLevelAchievementEntry& row = *achievements->_gearLevelAchievementEntry;
  EXPECT_EQ(row._achievementPanel->Tint, row._achievementPossibleColor);
  EXPECT_EQ(row._achievementButton->RestColor(), row._achievementPossibleColor);
  // The count is counted before the gems arrive; both reach the disk in one write.
  std::vector<int> countsAtPayment;
  // Reads the saved count from inside the gem event, which gives 1, 2 and 3 only if a claim stores
  // its count before it pays.
  Subscription paid = Player::OnGemsChanged.Subscribe(
      [&](const BigInteger&) { countsAtPayment.push_back(SaveSystem::LoadAchievementCompletedCount("GearLevel")); });
  std::vector<BigInteger> gems;
  for (int i = 0; i < 4; ++i) {
    const BigInteger before = player->GetGems();
    Claim(row);
    gems.push_back(player->GetGems() - before);
  }
  EXPECT_THAT(gems, ElementsAre(15, 18, 21, 0));
  EXPECT_THAT(countsAtPayment, ElementsAre(1, 2, 3));
  EXPECT_THAT(TakeWarnings(), ElementsAre("<WARNING_ACHIEVEMENT_CANNOT_CLAIM_YET [PLACEHOLDER1]>"));
  EXPECT_EQ(SaveSystem::LoadAchievementCompletedCount("GearLevel"), 3);
  EXPECT_FALSE(SaveSystem::GameSaveRequired()) << "count and gems are on disk";
  EXPECT_FALSE(Marker()) << "nothing left to claim";
  EXPECT_EQ(row._achievementPanel->Tint, row._achievementImpossibleColor);
  EXPECT_EQ(row._achievementRewardText->Value, "24");

  // With three claims counted the goal is 6 + 3 = 9, which this power just meets.
  player->SetHighestGearPower(9);
  EXPECT_TRUE(Marker()) << "a new highest power makes it claimable again";
}

TEST_F(AchievementTest, TheDailyAchievementPaysForADayPlayed) {
  // One played day against a count of 0 meets the goal of 1 and pays 5; the claim moves the goal
  // to 2, which needs another day.
  Launch([] { SaveSystem::SaveTotalPlayedDays(1); });
  EXPECT_TRUE(Marker());
  const BigInteger before = player->GetGems();
  hub->OpenAchievementsMenu();
  EXPECT_EQ(achievements->_dailyAchievementEntry->_goalDayText->Value, "<COMPLETED_TEXT [PLACEHOLDER1]>");
  Claim(*achievements->_dailyAchievementEntry);
  EXPECT_EQ(player->GetGems() - before, BigInteger(5));
  EXPECT_EQ(achievements->_dailyAchievementEntry->_goalDayText->Value, "<TOMORROW_TEXT [PLACEHOLDER1]>");
  EXPECT_FALSE(Marker());
}

TEST_F(AchievementTest, TheMenuIsRefusedOfflineAndClosesWithTheOthers) {
  Launch();
  online = false;
  hub->OpenAchievementsMenu();
  EXPECT_FALSE(hub->IsAchievementsMenuOpen());
  EXPECT_THAT(TakeWarnings(), ElementsAre("<WARNING_NO_INTERNET_CONNECTION [PLACEHOLDER1]>"));
  online = true;
  hub->OpenAchievementsMenu();
  EXPECT_TRUE(hub->IsAchievementsMenuOpen());
  EXPECT_TRUE(hub->IsAnyMenuOpen());
  hub->CloseAllMenus(false);
  EXPECT_FALSE(hub->IsAchievementsMenuOpen());
  // The offline warning was already taken above, so an empty list shows that opening and closing
  // online add none.
  EXPECT_THAT(TakeWarnings(), IsEmpty());
}

}  // namespace
}  // namespace torvane::testing
