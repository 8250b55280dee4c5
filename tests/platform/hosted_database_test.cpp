/*
 * Exercises the hosted leaderboard database on a real SQLite file that each test opens afresh in
 * its temp directory. Tests create accounts, add scores to a board named "B" and read them back as
 * single entries and as pages, which have to agree on one order. Ranks start at zero, with the
 * higher score first, then the earlier update, then the smaller id. Other tests cover extreme
 * counts in the file, name suffixes, session tokens and the device id.
 */
#include "platform/hosted_database.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/file_util.h"
#include "platform/data_folder.h"
#include "platform/device_id.h"
#include "platform/sqlite_connection.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

class HostedDatabaseTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(database.Open(TempDir() + "/hosted.sqlite")) << database.Error();
  }
  std::string Player(int64_t created = 0) { return database.CreateAccount(created)->Id; }
  std::vector<std::string> PageIds(int offset, int limit) {
    std::vector<std::string> ids;
    // The page is kept in a local because the loop walks a list inside it; looping over the result
    // of a temporary would leave that list dangling.
    const auto page = database.GetPage("B", offset, limit);
    for (const auto& entry : page.Value->Results) ids.push_back(entry.PlayerId);
    return ids;
  }
  HostedDatabase database;
};

TEST_F(HostedDatabaseTest, RanksOrderByScoreThenEarlierUpdateAndKeepTheBestScore) {
  const std::string a = Player(), b = Player(), c = Player(), d = Player();
  // Players a and c tie at 10. The update of c at 99 is earlier than that of a at 100, so c ranks
  // higher although it was added later.
  ASSERT_TRUE(database.AddScore("B", a, 10, {}, 100).Ok());
  ASSERT_TRUE(database.AddScore("B", b, 20, {}, 101).Ok());
  ASSERT_TRUE(database.AddScore("B", c, 10, {}, 99).Ok());
  ASSERT_TRUE(database.AddScore("B", d, 5, {{"k", "v"}}, 102).Ok());
  EXPECT_EQ(PageIds(0, 10), (std::vector<std::string>{b, c, a, d}));
  EXPECT_EQ(PageIds(2, 2), (std::vector<std::string>{a, d}));
  EXPECT_EQ(PageIds(3, 10), (std::vector<std::string>{d}));
  // An offset past the last entry gives an empty page, not an error.
  EXPECT_TRUE(PageIds(4, 10).empty());
  EXPECT_EQ(database.GetPage("B", 0, 10).Value->Total, 4);

  // A lower score changes nothing; a higher one moves the player up.
  auto kept = database.AddScore("B", b, 1, {}, 200);
  // The answer carries the best score that was kept, not the 1 just sent.
  EXPECT_EQ(kept.Value->Score, 20);
  EXPECT_EQ(kept.Value->Rank, 0);
  auto raised = database.AddScore("B", d, 15, {}, 201);
  EXPECT_EQ(raised.Value->Rank, 1);
  EXPECT_EQ(PageIds(0, 10), (std::vector<std::string>{b, d, c, a}));
  // NaN compares false with every number, so it would have no place in the order.
  EXPECT_FALSE(database.AddScore("B", a, std::nan(""), {}, 202).Ok());
  EXPECT_FALSE(database.GetEntry("B", Player()).Ok()) << "no entry yet";
}

TEST_F(HostedDatabaseTest, RanksAndPagesAgreeWithTheFullOrderAcrossBlocksOfScores) {
  // Scores across several blocks, with ties, negatives and fractions.
  struct Placed {
    std::string Id;
    double Score;
    int64_t Updated;
  };
  std::vector<Placed> players;
  for (int i = 0; i < 60; ++i) {
    // Spreads the scores over negatives and fractions without random numbers: i = 0 gives -19.5, i
    // = 1 gives 17 and i = 6 gives 222 % 211 - 20 = -9.
    const double score = (i * 37) % 211 - 20 + (i % 5 == 0 ? 0.5 : 0);
    // The update times run backwards, so players added later carry earlier times.
    players.push_back({Player(), score, 1000 - i});
    ASSERT_TRUE(database.AddScore("B", players.back().Id, score, {}, players.back().Updated).Ok());
  }
  std::vector<Placed> order = players;
  // States the expected order apart from the database, which makes the sorted list the reference
  // for both ranks and pages.
  std::sort(order.begin(), order.end(), [](const Placed& a, const Placed& b) {
    if (a.Score != b.Score) return a.Score > b.Score;
    if (a.Updated != b.Updated) return a.Updated < b.Updated;
    return a.Id < b.Id;
  });
  for (size_t rank = 0; rank < order.size(); ++rank) {
    EXPECT_EQ(database.GetEntry("B", order[rank].Id).Value->Rank, static_cast<int>(rank));
  }
  // Steps of 3 with pages of 7 make the pages overlap and start at many different places. The last
  // offset, 60, lies just past the end and expects an empty page.
  for (int offset = 0; offset <= 60; offset += 3) {
    std::vector<std::string> expected;
    for (size_t i = static_cast<size_t>(offset); i < order.size() && expected.size() < 7; ++i) {
      expected.push_back(order[i].Id);
    }
    EXPECT_EQ(PageIds(offset, 7), expected) << offset;
  }
}

TEST_F(HostedDatabaseTest, CountsOfADamagedFileSaturateRanksAndTotals) {
  const std::string a = Player(), b = Player(), c = Player();
  ASSERT_TRUE(database.AddScore("B", a, 10, {}, 100).Ok());
  ASSERT_TRUE(database.AddScore("B", b, 20, {}, 100).Ok());
  ASSERT_TRUE(database.AddScore("B", c, 70, {}, 100).Ok());
  // Counts no real board reaches, in the file.
  testing::SqliteConnection file(TempDir() + "/hosted.sqlite");
  // This is the largest signed 64-bit value, so adding even one more to it would overflow. Ranks
  // and totals are expected to stop at INT32_MAX and not to wrap around.
  ASSERT_TRUE(file.Exec("UPDATE score_blocks SET count = 9223372036854775807 WHERE block = 1;"
                        "UPDATE score_counts SET count = 9223372036854775807 WHERE score = 70;"))
      << file.Error();

  EXPECT_EQ(database.GetEntry("B", a).Value->Rank, INT32_MAX);
  const auto top = database.GetPage("B", 0, 10);
  ASSERT_TRUE(top.Ok()) << top.Error;
  EXPECT_EQ(top.Value->Total, INT32_MAX);
  // Only the counts were changed, so the players' own scores still give the right order.
  EXPECT_EQ(PageIds(0, 10), (std::vector<std::string>{c, b, a}));
  // A page past the int's last rank: its ranks stop there.
  const auto far = database.GetPage("B", INT32_MAX, 10);
  ASSERT_TRUE(far.Ok()) << far.Error;
  // The size is asserted first; over an empty list the loop below would pass without checking
  // anything.
  ASSERT_EQ(far.Value->Results.size(), 2u);
  for (const auto& entry : far.Value->Results) EXPECT_EQ(entry.Rank, INT32_MAX);
}

TEST_F(HostedDatabaseTest, NamesGetASuffixAndTheBackEndRefusesWhatItCannotTake) {
  const std::string id = Player();
  struct Case {
    std::string Name;
    bool Taken;
  };
  // The limit of 50 counts characters, not bytes: fifty times "é" is 100 bytes and is still taken.
  // A control character such as the tab is refused at any length.
  const Case cases[] = {{"Gearhead", true},
                        {"", false},
                        {std::string(50, 'x'), true},
                        {std::string(51, 'x'), false},
                        {[] {
                           std::string s;
                           for (int i = 0; i < 50; ++i) s += "\xC3\xA9";
                           return s;
                         }(),
                         true},
                        {"tab\there", false}};
  for (const Case& c : cases) {
    auto result = database.SetName(id, c.Name);
    EXPECT_EQ(result.Ok(), c.Taken) << c.Name;
    if (c.Taken) {
      // The value is an optional inside another one, so both layers are checked before the double
      // dereference below.
      ASSERT_TRUE(result.Value && *result.Value);
      EXPECT_EQ((**result.Value).substr(0, c.Name.size()), c.Name);
      // The suffix is "#" and four more characters: "Gearhead" has 8 bytes and comes back with 13,
      // the "#" at index 8.
      EXPECT_EQ((**result.Value).size(), c.Name.size() + 5);
      EXPECT_EQ((**result.Value)[c.Name.size()], '#');
    }
  }
}

TEST_F(HostedDatabaseTest, SessionTokensFindTheirAccountAndAreNotStoredInClear) {
  auto account = database.CreateAccount(0);
  ASSERT_TRUE(account);
  EXPECT_EQ(database.FindAccountByToken(account->Token), account->Id);
  EXPECT_FALSE(database.FindAccountByToken("guess"));
  // The database is still open, and in write-ahead mode SQLite may hold recent changes only in the
  // -wal file, so both files are searched. A missing file counts as empty.
  const std::string bytes = ReadWholeFile(TempDir() + "/hosted.sqlite").value_or("") +
                            ReadWholeFile(TempDir() + "/hosted.sqlite-wal").value_or("");
  EXPECT_EQ(bytes.find(account->Token), std::string::npos);
  struct stat info {};
  ASSERT_EQ(stat((TempDir() + "/hosted.sqlite").c_str(), &info), 0);
  // The mask 077 picks the permission bits of the group and of others, all of which must be off.
  EXPECT_EQ(info.st_mode & 077, 0u) << "the database is the user's only";
}

TEST_F(HostedDatabaseTest, DeviceIdIsMadeOnceAndKeptInAUserOnlyFile) {
  DataFolder::Configure(TempDir() + "/data");
  // Drops any id held in memory, so that the next call has to use the folder configured just
  // above.
  DeviceId::Reset();
  const std::string id = DeviceId::Get();
  EXPECT_TRUE(DeviceId::IsValid(id));
  DeviceId::Reset();
  EXPECT_EQ(DeviceId::Get(), id) << "a new run reads the same id";
  struct stat info {};
  ASSERT_EQ(stat(DataFolder::File(DeviceId::FileName).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 077, 0u);
  EXPECT_NE(DeviceId::MakeUuid(), DeviceId::MakeUuid());
  // Forgets this test's id before the folder is put back, so that later tests do not meet it.
  DeviceId::Reset();
  DataFolder::Configure();
}

}  // namespace
}  // namespace torvane
