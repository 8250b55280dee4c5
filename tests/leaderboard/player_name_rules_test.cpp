/*
 * Runs display names through two vetting functions, one with the server's rules and one with the
 * hosted rules, and compares the localization key each returns; an empty string means the name
 * passes. The fixture provides what the vetting reads besides its arguments: a save system that
 * holds the time of the last name change, and a wall clock standing at Now. One test gives the
 * same names to a real hosted database as well, so that vetting and storage have to agree.
 */
#include "leaderboard/player_name_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/localization_keys.h"
#include "core/save_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/utf8.h"
#include "engine/wall_clock.h"
#include "platform/data_folder.h"
#include "platform/hosted_database.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

using Keys = LocalizationKeys;
constexpr int64_t Now = 1'800'000'000;

class PlayerNameRulesTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Set before the SaveSystem component exists, so that whatever it keeps in the data folder
    // stays in this test's own directory.
    DataFolder::Configure(TempDir() + "/data");
    GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
  }
  void TearDown() override {
    DataFolder::Configure();
    EngineTest::TearDown();
  }
  // The time is held still, so the cooldown cases can sit on the exact second of the boundary.
  ManualWallClock clock{Now};
};

struct VetCase {
  std::string Name;
  std::string Server;  // refusal of the server's rules
  std::string Hosted;  // refusal of the hosted rules
};

TEST_F(PlayerNameRulesTest, BothRuleSetsInTheirOrder) {
  const std::string empty;
  // The outer spaces do not count: "  abcde  " passes as five characters and "  ab  " is too short
  // as two. The two rule sets differ on purpose: underscore and dot pass only the server's rules,
  // "=" and "ë" only the hosted ones. Each set also gets its own current name, so "Player" and
  // "Gearhead" are each refused by one set alone.
  const VetCase cases[] = {
      {"  abcde  ", empty, empty},
      {"ab", Keys::WarningLeaderboardNameTooShort, Keys::WarningLeaderboardNameTooShort},
      {"  ab  ", Keys::WarningLeaderboardNameTooShort, Keys::WarningLeaderboardNameTooShort},
      {std::string(20, 'a'), empty, empty},
      {std::string(21, 'a'), Keys::WarningLeaderboardNameTooLong, Keys::WarningLeaderboardNameTooLong},
      {"ab cd", Keys::WarningLeaderboardNameNoSpecialCharacters, Keys::WarningLeaderboardNameNoSpaces},
      {"gear_man", empty, Keys::WarningLeaderboardNameNoSpecialCharacters},
      {"gear.man", empty, Keys::WarningLeaderboardNameNoSpecialCharacters},
      {"gear-man", empty, empty},
      {"a=b=c", Keys::WarningLeaderboardNameNoSpecialCharacters, empty},
      {"Zoë12", Keys::WarningLeaderboardNameNoSpecialCharacters, empty},
      // Twenty characters of two bytes each: within the limit, counted as characters.
      {[] {
         std::string s;
         for (int i = 0; i < 20; ++i) s += "\xC3\xA9";
         return s;
       }(),
       Keys::WarningLeaderboardNameNoSpecialCharacters, empty},
      {"\xE5\x90\x8D\xE5\x89\x8D", Keys::WarningLeaderboardNameTooShort, Keys::WarningLeaderboardNameTooShort},
      {"Player", Keys::WarningLeaderboardNameSameAsCurrent, empty},
      {"Gearhead", empty, Keys::WarningLeaderboardNameSameAsCurrent},
  };
  for (const VetCase& c : cases) {
    EXPECT_EQ(PlayerNameRules::VetForServer(c.Name, "Player"), c.Server) << c.Name;
    EXPECT_EQ(PlayerNameRules::VetForHosted(c.Name, std::string("Gearhead")), c.Hosted) << c.Name;
  }
  // Without an own hosted entry no name is the current one.
  EXPECT_EQ(PlayerNameRules::VetForHosted("Gearhead", std::nullopt), "");
}

TEST_F(PlayerNameRulesTest, ANameTheHostedVettingPassesIsOneTheHostedBackEndStores) {
  HostedDatabase backEnd;
  ASSERT_TRUE(backEnd.Open(TempDir() + "/hosted.sqlite")) << backEnd.Error();
  const std::string player = backEnd.CreateAccount(Now)->Id;
  const std::string empty;
  // The hosted limit on the text as typed is 50 characters, outer spaces included: "Gearhead" has
  // 8, so 42 spaces make 50 and pass, while 43 make 51 and are refused. The first name is built
  // with an explicit length of 3, because a plain literal would end at its zero byte.
  const struct {
    std::string Name;
    std::string Refusal;
  } cases[] = {
      {std::string("e\0e", 3), Keys::WarningLeaderboardNameNoSpecialCharacters},
      {"Gear\x7Fhead", Keys::WarningLeaderboardNameNoSpecialCharacters},
      // White space to the trim, yet sent as typed: a tab, a next-line control.
      {"\tGearhead", Keys::WarningLeaderboardNameNoSpecialCharacters},
      {"Gearhead\xC2\x85", Keys::WarningLeaderboardNameNoSpecialCharacters},
      {"Gearhead" + std::string(43, ' '), Keys::WarningLeaderboardNameTooLong},
      {"Gearhead" + std::string(42, ' '), empty},
      {"  Gearhead  ", empty},
      {"Zoë12", empty},
  };
  for (const auto& c : cases) {
    // Some names hold control bytes, which would garble the failure message unless escaped.
    SCOPED_TRACE(utf8::EscapeForLog(c.Name));
    const std::string refusal = PlayerNameRules::VetForHosted(c.Name, std::nullopt);
    EXPECT_EQ(refusal, c.Refusal);
    // Checked in both directions: a passed name must be stored and a refused one must be turned
    // down by the database too.
    EXPECT_EQ(backEnd.SetName(player, c.Name).Ok(), refusal.empty());
  }
}

TEST_F(PlayerNameRulesTest, CooldownComesFirstAndEndsAfterAnHour) {
  struct Case {
    int64_t LastChange;
    bool Refused;
  };
  // At 3599 seconds one second of cooldown is left; at 3600 it is over. A last change 500 seconds
  // in the future, as after the clock was set back, still refuses.
  const Case cases[] = {{Now - 3599, true}, {Now - 3600, false}, {Now + 500, true}, {0, false}};
  for (const Case& c : cases) {
    SaveSystem::SaveLeaderboardLastNameChangeTS(c.LastChange);
    const std::string expected = c.Refused ? Keys::WarningLeaderboardNameChangeCooldown : "";
    EXPECT_EQ(PlayerNameRules::VetForServer("Valid1", "Player"), expected) << c.LastChange;
    EXPECT_EQ(PlayerNameRules::VetForHosted("Valid1", std::nullopt), expected) << c.LastChange;
    // Even a name broken otherwise meets the cooldown first.
    if (c.Refused) {
      // Without the cooldown "a" would be refused as too short, so the key shows which rule ran
      // first.
      EXPECT_EQ(PlayerNameRules::VetForHosted("a", std::nullopt), expected);
    }
  }
}

TEST_F(PlayerNameRulesTest, SuffixIsCutAndTheVettingLogLineIsEscaped) {
  EXPECT_EQ(PlayerNameRules::StripSuffix(std::string("Gearhead#1234")), "Gearhead");
  EXPECT_EQ(PlayerNameRules::StripSuffix(std::string("Gearhead")), "Gearhead");
  // A missing name stays missing and does not turn into an empty one.
  EXPECT_EQ(PlayerNameRules::StripSuffix(std::nullopt), std::nullopt);

  // The capture has to exist before the call whose line it checks.
  LogCapture log;
  PlayerNameRules::VetForHosted("evil\nGRPC Status: OK", std::nullopt);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].Text, "Vetting name: evil\\u000AGRPC Status: OK...20");
}

}  // namespace
}  // namespace torvane
