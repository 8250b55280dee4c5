/*
 * Damages save files in several ways, or writes values of the wrong type into them, and checks
 * what the game makes of them. Damages() builds the broken byte strings, and two tests loop over
 * that list, one with backups present and one without. Each round writes its files first, then
 * starts the log capture and launches, so that messages from start-up are caught, and at last
 * compares the loaded values and the bytes on disk. The backup test instead breaks the file while
 * the game runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/save_conversions.h"
#include "core/save_system.h"
#include "engine/file_util.h"
#include "engine/log.h"
#include "platform/gzip.h"
#include "platform/save_codec.h"
#include "platform/save_writer.h"
#include "save_test_fixture.h"

namespace torvane {
namespace {

using SaveDamageTest = testing::SaveTest;

SaveEntries GoodGame() {
  return {{"saveFileVersion", SaveValue::Int32(12)},
          {"gems", SaveConversions::FromBigInteger(77)},
          {"tutorialState", SaveConversions::FromTutorialState(TutorialState::Finished)}};
}

SaveEntries GoodBoard() { return {{"level0_tile1", SaveConversions::FromGear(GearProperty{4, 125, {}})}}; }

struct Damage {
  const char* name;
  std::string bytes;
};

// Seven bits go into each byte, lowest group first, and the high bit says that more follow. 300
// becomes 0xAC 0x02: 300 | 0x80 cut to a byte is 0xAC, and 300 >> 7 is 2. Zero still yields one
// byte.
void AppendVarint(std::string& bytes, uint64_t v) {
  while (v >= 0x80) {
    bytes.push_back(static_cast<char>(v | 0x80));
    v >>= 7;
  }
  bytes.push_back(static_cast<char>(v));
}

// Crafted to make a reader hold more than any save: records nested to the limit, each claiming
// as many fields as the rest could hold; and one well-formed list of twenty megabytes.
std::string OverTheDecodeBudget(bool nested) {
  // The lengths are given because the header holds a zero byte, at which a plain C string would
  // end.
  std::string bytes = std::string("TVSV\x01\x00", 6) + std::string("\x01\x01k", 3);
  if (nested) {
    const size_t padding = 1u << 20;
    for (int level = 0; level < SaveCodec::MaxNesting; ++level) {
      bytes += std::string("\x0c\x01T", 3);
      AppendVarint(bytes, padding / 2);
      // The literal is split because \x01f would be read as the single hex escape 0x1f.
      bytes += std::string("\x01" "f", 2);
    }
    bytes += std::string(padding, '\x05');
  } else {
    const size_t count = 5u << 20;
    bytes.push_back('\x09');
    AppendVarint(bytes, count);
    // 5242880 entries of four bytes make 20971520 bytes, so the claimed count matches the content
    // that follows.
    bytes += std::string(count * 4, '\0');
  }
  return GzipCompress(bytes, 6);
}

std::vector<Damage> Damages() {
  std::string good = GzipCompress(SaveCodec::Encode(GoodGame()), 1);
  std::string future = SaveCodec::Encode(GoodGame());
  future[4] = 9;  // a format version this game does not know
  // A fixed seed gives the same noise on each run, so a failure can be repeated.
  std::mt19937 random(3);
  std::string noise(600, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  return {
      {"truncated", good.substr(0, good.size() / 2)},
      {"zero-length", ""},
      {"random bytes", noise},
      {"valid gzip of garbage", GzipCompress("these are not the entries of a save file", 6)},
      {"future format", GzipCompress(future, 1)},
      {"nested counts over the decode budget", OverTheDecodeBudget(true)},
      {"a list over the decode budget", OverTheDecodeBudget(false)},
  };
}

TEST_F(SaveDamageTest, DamagedFileIsRestoredFromItsBackupAndKeptAside) {
  for (const Damage& damage : Damages()) {
    for (bool gameFile : {true, false}) {
      SCOPED_TRACE(std::string(damage.name) + (gameFile ? " game file" : " board file"));
      Engine::Shutdown();
      std::filesystem::remove_all(DataFolder::Path());
      SaveStore game(GamePath());
      SaveStore board(BoardPath());
      WriteSave(GamePath(), GoodGame());
      WriteSave(BoardPath(), GoodBoard());
      // Both backups are taken while the files are still good; the damage then hits one file, and
      // the other must load as it is.
      ASSERT_TRUE(game.MakeBackup());
      ASSERT_TRUE(board.MakeBackup());
      const SaveStore& hit = gameFile ? game : board;
      std::string backupBefore = *ReadWholeFile(hit.BackupPath());
      ASSERT_TRUE(AtomicWriteFile(hit.Path(), damage.bytes));

      LogCapture log;
      Launch();
      // The two messages differ in the case of their S, so the board's text cannot be found inside
      // the game's.
      EXPECT_TRUE(log.ContainsSubstring(gameFile ? "Game save file could not be read (" : "Save file could not be read ("));
      EXPECT_EQ(SaveSystem::LoadPlayerGems(), 77);
      EXPECT_EQ(SaveSystem::LoadGear("tile1").GearPower, 4);
      EXPECT_EQ(*ReadWholeFile(hit.SetAsidePath()), damage.bytes);
      EXPECT_EQ(*ReadWholeFile(hit.BackupPath()), backupBefore);
      // The restore must also have put a readable file back in place, not just filled the cache.
      EXPECT_EQ(SaveStore::ReadFile(hit.Path()).State, SaveFileState::Loaded);
    }
  }
}

TEST_F(SaveDamageTest, DamagedFileWithoutABackupStartsFromDefaults) {
  for (const Damage& damage : Damages()) {
    SCOPED_TRACE(damage.name);
    Engine::Shutdown();
    std::filesystem::remove_all(DataFolder::Path());
    EnsureFolder();
    ASSERT_TRUE(AtomicWriteFile(GamePath(), damage.bytes));
    ASSERT_TRUE(AtomicWriteFile(BoardPath(), damage.bytes));

    LogCapture log;
    Launch();
    EXPECT_TRUE(SaveSystem::IsLoaded());
    // One warning at least for each of the two damaged files.
    EXPECT_GE(log.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(SaveSystem::LoadPlayerGems(), 100);
    EXPECT_TRUE(SaveSystem::LoadGear("tile1").IsEmpty());
    // The game goes on and saves normally; the damaged bytes are kept aside.
    SaveSystem::SavePlayerGems(3);
    EXPECT_EQ(DiskValue(GamePath(), "gems"), BigValue(3));
    EXPECT_EQ(*ReadWholeFile(SaveStore(GamePath()).SetAsidePath()), damage.bytes);
  }
}

TEST_F(SaveDamageTest, BackupTickNeverCopiesADamagedFile) {
  WriteSave(GamePath(), GoodGame());
  SaveStore game(GamePath());
  ASSERT_TRUE(game.MakeBackup());
  std::string backupBefore = *ReadWholeFile(game.BackupPath());
  Launch();
  ASSERT_TRUE(AtomicWriteFile(GamePath(), "damaged while the game ran"));

  LogCapture log;
  // Backups come with every fourth 3 s tick, so 12.2 s just covers the first one.
  Engine::RunFor(12.2);
  SaveWriter::WaitIdle();  // the tick's backup is made on the save writer
  EXPECT_TRUE(log.ContainsSubstring("its backup is kept"));
  EXPECT_EQ(*ReadWholeFile(game.BackupPath()), backupBefore);
}

TEST_F(SaveDamageTest, ValueOfTheWrongTypeReadsAsItsDefault) {
  WriteSave(GamePath(), {{"gems", SaveValue::Int32(5)},
                         {"playerLevel", SaveValue::Text("seven")},
                         {"Income", SaveValue::Int32(3)},
                         {"tutorialState", SaveValue::Int32(4)}});
  LogCapture log;
  Launch();
  EXPECT_EQ(SaveSystem::LoadPlayerGems(), 100);
  EXPECT_EQ(SaveSystem::LoadPlayerGems(), 100);
  EXPECT_EQ(SaveSystem::LoadPlayerLevel(), 1);
  EXPECT_FALSE(SaveSystem::LoadUpgrade("Income"));
  EXPECT_TRUE(log.ContainsSubstring("Save key \"gems\" holds int32, not biginteger"));
  size_t gemsWarnings = 0;
  // The comparison adds 1 for an entry that names the key and 0 for any other.
  for (const LogEntry& e : log.Entries()) gemsWarnings += e.Text.find("\"gems\"") != std::string::npos;
  EXPECT_EQ(gemsWarnings, 1u);  // once per key, not once per read
}

}  // namespace
}  // namespace torvane
