#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "engine/file_util.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "platform/gzip.h"
#include "platform/save_store.h"
#include "platform/save_writer.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

class SaveStoreTest : public testing::EngineTest {
 protected:
  std::string PathOf(const std::string& name) const { return TempDir() + "/" + name; }
  static std::string Bytes(const std::string& path) { return ReadWholeFile(path).value_or("<missing>"); }
};

TEST_F(SaveStoreTest, StoreWritesAUserOnlyGzipThatLoadsBack) {
  SaveStore store(PathOf("save"));
  store.Set("gems", SaveValue::BigInteger(SaveBigInteger{"100"}));
  store.Set("level", SaveValue::Int32(3));
  ASSERT_TRUE(store.Store());

  std::string bytes = Bytes(store.Path());
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x1f);
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x8b);
  struct stat info {};
  ASSERT_EQ(::stat(store.Path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  SaveStore again(store.Path());
  SaveReadResult result = again.Load();
  ASSERT_EQ(result.State, SaveFileState::Loaded) << result.Error;
  EXPECT_EQ(*again.Find("level")->AsInt32(), 3);
  EXPECT_EQ(again.Find("gems")->AsBigInteger()->Digits, "100");
  EXPECT_EQ(again.Find("coins"), nullptr);
}

TEST_F(SaveStoreTest, BackupIsMadeAndRestoredOnlyFromFilesThatDecode) {
  SaveStore store(PathOf("save"));
  store.Set("gems", SaveValue::Int32(1));
  ASSERT_TRUE(store.Store());
  ASSERT_TRUE(store.MakeBackup());
  std::string goodBackup = Bytes(store.BackupPath());
  EXPECT_EQ(goodBackup, Bytes(store.Path()));

  // A damaged file neither replaces the backup nor is it restored over.
  ASSERT_TRUE(AtomicWriteFile(store.Path(), GzipCompress("garbage", 1)));
  LogCapture log;
  EXPECT_FALSE(store.MakeBackup());
  EXPECT_TRUE(log.ContainsSubstring("its backup is kept"));
  EXPECT_EQ(Bytes(store.BackupPath()), goodBackup);

  EXPECT_TRUE(store.RestoreBackup());
  EXPECT_EQ(Bytes(store.Path()), goodBackup);

  ASSERT_TRUE(AtomicWriteFile(store.BackupPath(), "not a save"));
  ASSERT_TRUE(AtomicWriteFile(store.Path(), "also not a save"));
  EXPECT_FALSE(store.RestoreBackup());
  EXPECT_TRUE(log.ContainsSubstring("it is not restored"));
  EXPECT_EQ(Bytes(store.Path()), "also not a save");

  // Nothing there: nothing happens.
  SaveStore absent(PathOf("absent"));
  EXPECT_FALSE(absent.MakeBackup());
  EXPECT_FALSE(absent.RestoreBackup());
  EXPECT_FALSE(absent.Exists());
  EXPECT_FALSE(absent.BackupExists());
}

TEST_F(SaveStoreTest, LoadTellsMissingFromDamagedAndEmptiesTheCache) {
  SaveStore store(PathOf("save"));
  store.Set("stale", SaveValue::Bool(true));
  EXPECT_EQ(store.Load().State, SaveFileState::Missing);
  EXPECT_TRUE(store.Entries().empty());

  store.Set("stale", SaveValue::Bool(true));
  ASSERT_TRUE(AtomicWriteFile(store.Path(), ""));
  SaveReadResult empty = store.Load();
  EXPECT_EQ(empty.State, SaveFileState::Damaged);
  EXPECT_EQ(empty.Error, "empty file");
  EXPECT_TRUE(store.Entries().empty());

  std::filesystem::remove(store.Path());
  std::filesystem::create_directory(store.Path());
  EXPECT_EQ(store.Load().State, SaveFileState::Damaged);
}

TEST_F(SaveStoreTest, FailedStoreLeavesTheOldFile) {
  SaveStore store(PathOf("save"));
  store.Set("gems", SaveValue::Int32(1));
  ASSERT_TRUE(store.Store());
  std::string before = Bytes(store.Path());

  // The temporary cannot be created: as with a full disk, the write fails cleanly.
  std::filesystem::create_directory(store.Path() + ".tmp");
  store.Set("gems", SaveValue::Int32(2));
  LogCapture log;
  EXPECT_FALSE(store.Store());
  EXPECT_EQ(Bytes(store.Path()), before);
  EXPECT_GE(log.Count(LogLevel::Error), 1u);
}

// The writer keeps the order asked for: a backup posted after a store copies that store, a
// synchronous read sees both, and a failed background store reports on the main thread.
TEST_F(SaveStoreTest, BackgroundStoresAndBackupsLandInOrderAndFailuresComeBack) {
  SaveStore store(PathOf("save"));
  for (int gems = 1; gems <= 3; ++gems) {
    store.Set("gems", SaveValue::Int32(gems));
    store.StoreInBackground(gems == 3);
    if (gems == 2) store.MakeBackupInBackground();
  }
  SaveStore file(store.Path());
  ASSERT_EQ(file.Load().State, SaveFileState::Loaded);
  EXPECT_EQ(*file.Find("gems")->AsInt32(), 3);
  SaveReadResult backup = SaveStore::ReadFile(store.BackupPath());
  ASSERT_EQ(backup.State, SaveFileState::Loaded);
  EXPECT_EQ(*backup.Entries->at("gems").AsInt32(), 2);

  std::filesystem::create_directory(store.Path() + ".tmp");
  store.Set("gems", SaveValue::Int32(4));
  int failures = 0;
  LogCapture log;
  store.StoreInBackground(true, [&failures] { ++failures; });
  SaveWriter::WaitIdle();
  EXPECT_EQ(failures, 0);  // not on the writer thread: on the main thread's next drain
  MainThread::Drain();
  EXPECT_EQ(failures, 1);
  ASSERT_EQ(file.Load().State, SaveFileState::Loaded);
  EXPECT_EQ(*file.Find("gems")->AsInt32(), 3);
}

// The writer hands each file buffer back for the next store: a smaller file after a larger
// one is whole and holds nothing of the larger.
TEST_F(SaveStoreTest, ABackgroundStoreInAReusedBufferWritesOnlyTheNewFile) {
  SaveStore store(PathOf("save"));
  for (int i = 0; i < 200; ++i) store.Set("level1_tile" + std::to_string(i), SaveValue::Int32(i));
  store.StoreInBackground();
  SaveWriter::WaitIdle();
  store.DropCache();
  store.Set("gems", SaveValue::Int32(7));
  store.StoreInBackground();
  SaveWriter::WaitIdle();
  store.StoreInBackground();  // the buffer the last one left
  SaveStore file(store.Path());
  SaveReadResult result = file.Load();
  ASSERT_EQ(result.State, SaveFileState::Loaded) << result.Error;
  EXPECT_EQ(file.Entries().size(), 1u);
  EXPECT_EQ(*file.Find("gems")->AsInt32(), 7);
  EXPECT_EQ(Bytes(store.Path()), store.Serialize());
}

// A store of the bytes it last wrote leaves the file alone (each write costs a flush), but
// only while the file is still that write: anything else that touched it is written over.
TEST_F(SaveStoreTest, StoringTheSameBytesAgainWritesOnlyWhenTheFileIsNoLongerThem) {
  auto inode = [](const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
  };
  SaveStore store(PathOf("save"));
  store.Set("level", SaveValue::Int32(3));
  ASSERT_TRUE(store.Store(true));
  const auto flushed = inode(store.Path());
  ASSERT_TRUE(store.Store(true));
  ASSERT_TRUE(store.Store(false));
  EXPECT_EQ(inode(store.Path()), flushed) << "rewrote the same bytes";

  // A store that loaded the file knows it too, but makes it durable before it counts it.
  SaveStore loaded(store.Path());
  ASSERT_EQ(loaded.Load().State, SaveFileState::Loaded);
  ASSERT_TRUE(loaded.Store(true));
  EXPECT_EQ(inode(store.Path()), flushed) << "rewrote the bytes it had read";

  const std::string kept = store.Serialize();
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"deleted by hand", [&] { std::filesystem::remove(store.Path()); }},
      {"replaced by hand", [&] { ASSERT_TRUE(AtomicWriteFile(store.Path(), "junk")); }},
      {"deleted by the store", [&] { store.DeleteFile(); }},
      {"written in the background",
       [&] {
         store.Set("level", SaveValue::Int32(4));
         store.StoreInBackground();
         SaveWriter::WaitIdle();
         store.Set("level", SaveValue::Int32(3));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    ASSERT_TRUE(store.Store());
    EXPECT_EQ(Bytes(store.Path()), kept);
  }
}

TEST_F(SaveStoreTest, SetAsideMovesTheFileAndDeleteIgnoresMissingFiles) {
  SaveStore store(PathOf("save"));
  ASSERT_TRUE(AtomicWriteFile(store.Path(), "junk"));
  EXPECT_TRUE(store.SetAside());
  EXPECT_FALSE(store.Exists());
  EXPECT_EQ(Bytes(store.SetAsidePath()), "junk");

  store.DeleteFile();  // already gone: ignored
  store.Set("k", SaveValue::Int32(1));
  ASSERT_TRUE(store.Store());
  store.DeleteFile();
  EXPECT_FALSE(store.Exists());
  EXPECT_TRUE(store.Contains("k"));  // the cache is dropped separately
  store.DropCache();
  EXPECT_FALSE(store.Contains("k"));
}

}  // namespace
}  // namespace torvane
