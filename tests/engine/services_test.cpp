#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <thread>

#include "engine/engine.h"
#include "engine/file_util.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/module.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/wall_clock.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

using ServicesTest = testing::EngineTest;

TEST_F(ServicesTest, PostedWorkRunsOnTheNextFrameInOrder) {
  std::vector<int> order;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) MainThread::Post([&order, i] { order.push_back(i); });
  });
  worker.join();
  EXPECT_TRUE(order.empty());
  Engine::Step(0.1);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(ServicesTest, RandomRangesAndSeed) {
  Random::Seed(7);
  std::set<int> ints;
  bool sawMin = false, sawMax = false;
  for (int i = 0; i < 20000; ++i) {
    int v = Random::Range(2, 5);
    ASSERT_GE(v, 2);
    ASSERT_LT(v, 5);
    ints.insert(v);
    float f = Random::Range(0.0f, 1.0f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    double u = Random::Value();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    ASSERT_LE(Random::InsideUnitSphere().SqrMagnitude(), 1.0f);
    // Both ends of a float range can come up.
    float small = Random::Range(1.0f, 1.0f + 2e-7f);
    sawMin |= small == 1.0f;
    sawMax |= small == 1.0f + 2e-7f;
  }
  EXPECT_EQ(ints, (std::set<int>{2, 3, 4}));
  EXPECT_TRUE(sawMin);
  EXPECT_TRUE(sawMax);
  EXPECT_EQ(Random::Range(3, 3), 3);
  Random::Seed(99);
  int a = Random::Range(0, 1000000);
  Random::Seed(99);
  EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST_F(ServicesTest, ManualWallClockReplacesTheRealOne) {
  {
    ManualWallClock clock(1'700'000'000);
    EXPECT_EQ(WallClock::UnixSeconds(), 1'700'000'000);
    clock.Advance(90.5);
    EXPECT_EQ(WallClock::UnixSeconds(), 1'700'000'090);
    EXPECT_DOUBLE_EQ(WallClock::UnixSecondsPrecise(), 1'700'000'090.5);
  }
  EXPECT_GT(WallClock::UnixSeconds(), 1'700'000'000);
}

TEST_F(ServicesTest, LogGoesToAUserOnlyFileAndCapture) {
  std::string path = TempDir() + "/game.log";
  ::umask(022);
  ASSERT_TRUE(Log::SetFile(path));
  LogCapture capture;
  Log::Warning("Something odd");
  Log::SetFile("");
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Something odd"));
  auto content = ReadWholeFile(path);
  ASSERT_TRUE(content);
  EXPECT_NE(content->find("[warning] Something odd"), std::string::npos);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ServicesTest, LogFileStaysUnderItsCapAcrossLaunchesAndLines) {
  std::string path = TempDir() + "/game.log";
  const size_t cap = 2000;
  for (int launch = 0; launch < 5; ++launch) {
    ASSERT_TRUE(Log::SetFile(path, cap));
    for (int i = 0; i < 40; ++i) Log::Info("launch " + std::to_string(launch) + " line " + std::to_string(i));
  }
  Log::SetFile("");
  std::string current = *ReadWholeFile(path);
  std::string older = *ReadWholeFile(path + ".1");
  EXPECT_LE(current.size(), cap);
  EXPECT_LE(older.size(), cap);
  EXPECT_NE(current.find("launch 4 line 39"), std::string::npos);  // the newest line is kept
  EXPECT_EQ((current + older).find("launch 0 line 0\n"), std::string::npos);  // the oldest went
}

TEST_F(ServicesTest, EnsureDirectoryMakesOnlyTheFoldersItCreatesUserOnly) {
  std::string existing = TempDir() + "/shared";
  std::filesystem::create_directory(existing);
  ::chmod(existing.c_str(), 0755);
  ASSERT_TRUE(EnsureDirectory(existing + "/a/b"));
  ASSERT_TRUE(EnsureDirectory(existing));
  struct Case {
    std::string path;
    unsigned mode;
  } cases[] = {{existing, 0755u}, {existing + "/a", 0700u}, {existing + "/a/b", 0700u}};
  for (const Case& c : cases) {
    struct stat info {};
    ASSERT_EQ(::stat(c.path.c_str(), &info), 0) << c.path;
    EXPECT_EQ(info.st_mode & 0777, c.mode) << c.path;
  }
  LogCapture capture;
  std::ofstream(TempDir() + "/plain") << "x";
  EXPECT_FALSE(EnsureDirectory(TempDir() + "/plain"));
  EXPECT_FALSE(EnsureDirectory(TempDir() + "/plain/below"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
}

TEST_F(ServicesTest, PreferencesSurviveReopenAndADamagedFileStartsEmpty) {
  std::string path = TempDir() + "/prefs.json";
  Preferences::Open(path);
  Preferences::SetInt("selected-locale", 1);
  Preferences::SetString("name", "x");
  Preferences::SetFloat("volume", 0.5f);
  ASSERT_TRUE(Preferences::Save());
  Preferences::Close();
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  Preferences::Open(path);
  EXPECT_EQ(Preferences::GetInt("selected-locale", -1), 1);
  EXPECT_EQ(Preferences::GetString("name"), "x");
  EXPECT_FLOAT_EQ(Preferences::GetFloat("volume"), 0.5f);
  EXPECT_EQ(Preferences::GetInt("name", 4), 4);  // wrong type gives the default
  // Setting what is there writes nothing; the same number as another type is a change.
  const auto written = info.st_ino;
  Preferences::SetInt("selected-locale", 1);
  Preferences::SetString("name", "x");
  ASSERT_TRUE(Preferences::Save());
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_ino, written);
  Preferences::SetFloat("selected-locale", 1.0f);
  ASSERT_TRUE(Preferences::Save());
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_NE(info.st_ino, written);
  EXPECT_EQ(Preferences::GetInt("selected-locale", -1), -1);
  Preferences::Close();

  // Damaged: not JSON, valid JSON far larger than a file of preferences (never read whole), or
  // nested so deep that writing it out again would end the program.
  for (const std::string& damaged :
       {std::string("{not json"), R"({"selected-locale": 1)" + std::string(Preferences::MaxFileBytes, ' ') + "}",
        R"({"selected-locale": 1, "x": )" + std::string(200'000, '[') + std::string(200'000, ']') + "}"}) {
    SCOPED_TRACE(damaged.substr(0, 24));
    std::ofstream(path) << damaged;
    LogCapture capture;
    Preferences::Open(path);
    EXPECT_FALSE(Preferences::HasKey("selected-locale"));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    Preferences::Close();
  }
}

// A file is read whole whatever its size says: a large one, an empty one, and one whose size
// tells nothing (the kernel's files say 0).
TEST_F(ServicesTest, ReadWholeFileReadsEveryByteWhateverTheSizeSays) {
  std::string large(3 << 20, '\0');
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7919 >> 5);
  ASSERT_TRUE(AtomicWriteFile(TempDir() + "/large", large));
  EXPECT_EQ(ReadWholeFile(TempDir() + "/large"), large);
  ASSERT_TRUE(AtomicWriteFile(TempDir() + "/empty", ""));
  EXPECT_EQ(ReadWholeFile(TempDir() + "/empty"), "");
  ASSERT_EQ(std::filesystem::file_size("/proc/self/status"), 0u);
  std::optional<std::string> status = ReadWholeFile("/proc/self/status");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->rfind("Name:", 0), 0u) << *status;
}

// What a player or another program can put where a file is read whole: a file past the
// caller's cap, a device that never ends, a pipe that would keep the reader waiting, a folder.
TEST_F(ServicesTest, ReadWholeFileStopsAtItsCapAndReadsOnlyFiles) {
  ASSERT_TRUE(AtomicWriteFile(TempDir() + "/four", "four"));
  ASSERT_EQ(::mkfifo((TempDir() + "/pipe").c_str(), 0600), 0);
  struct Case {
    std::string Path;
    size_t Cap;
    std::optional<std::string> Read;
    bool TooLarge;
  };
  const Case cases[] = {
      {TempDir() + "/four", 4, "four", false},
      {TempDir() + "/four", 3, std::nullopt, true},
      {"/dev/zero", 1u << 20, std::nullopt, true},
      {"/dev/null", 16, "", false},
      {TempDir() + "/pipe", 16, std::nullopt, false},
      {TempDir(), 16, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Path + " at " + std::to_string(c.Cap));
    bool tooLarge = !c.TooLarge;
    EXPECT_EQ(ReadWholeFile(c.Path, c.Cap, &tooLarge), c.Read);
    EXPECT_EQ(tooLarge, c.TooLarge);
  }
}

TEST_F(ServicesTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
  std::string path = TempDir() + "/file.bin";
  ASSERT_TRUE(AtomicWriteFile(path, "old"));
  ASSERT_TRUE(AtomicWriteFile(path, std::string("new\0data", 8)));
  EXPECT_EQ(*ReadWholeFile(path), std::string("new\0data", 8));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  LogCapture capture;
  EXPECT_FALSE(AtomicWriteFile(TempDir() + "/missing/folder/file", "x"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
  EXPECT_FALSE(ReadWholeFile(TempDir() + "/nothing"));

  // Paths of every length: the temporary's name is built apart from the path for short ones.
  std::string deep = TempDir();
  for (int i = 0; i < 4; ++i) deep += "/" + std::string(200, static_cast<char>('a' + i));
  ASSERT_TRUE(std::filesystem::create_directories(deep));
  ASSERT_TRUE(std::filesystem::create_directory(TempDir() + "/doubled"));
  for (const std::string& file : {deep + "/save", TempDir() + "//doubled//file"}) {
    ASSERT_TRUE(AtomicWriteFile(file, "long")) << file;
    EXPECT_EQ(ReadWholeFile(file).value_or(""), "long") << file;
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp")) << file;
  }
}

}  // namespace
}  // namespace torvane

namespace torvane {
namespace {

struct ProbeModule {
  int Answer;
};

const ProbeModule* LinkedProbeModule() {
  static const ProbeModule module{42};
  return &module;
}

// The entry is called through its own type (a call through another one is undefined, and a
// clang build with -fsanitize=function stops on it); a module that is not there gives nothing.
TEST(ModuleTest, ALinkedEntryIsCalledAsItIsAndAMissingModuleGivesNothing) {
  const ProbeModule* linked = LoadModule<ProbeModule>(&LinkedProbeModule, "libtorvane_absent.so", "None");
  ASSERT_NE(linked, nullptr);
  EXPECT_EQ(linked->Answer, 42);
  LogCapture capture;
  EXPECT_EQ(LoadModule<ProbeModule>(nullptr, "libtorvane_absent.so", "None"), nullptr);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace torvane
