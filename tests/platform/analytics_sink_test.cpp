/*
 * Checks that analytics events reach a file in the data folder as one JSON object per line, and
 * only while collection is switched on. The dependency check runs asynchronously, so the fixture
 * wraps it in a call that waits for the result. One test goes straight to the line-appending
 * function and its size cap, and the last one uses a folder that cannot be created.
 */
#include "platform/analytics_sink.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/file_util.h"
#include "platform/data_folder.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

class AnalyticsSinkTest : public testing::EngineTest {
 protected:
  void TearDown() override {
    // A check still running could use the data folder, so it has to end before the folder is
    // reset.
    sink.WaitForCheck();
    DataFolder::Configure();
    EngineTest::TearDown();
  }

  AnalyticsDependencyStatus Check() {
    AnalyticsDependencyStatus status{};
    // The callback writes to a local by reference, so the wait below must come before the return.
    sink.CheckAndFixDependenciesAsync([&](AnalyticsDependencyStatus s) { status = s; });
    sink.WaitForCheck();
    return status;
  }

  AnalyticsSink sink;
};

TEST_F(AnalyticsSinkTest, RecordsTypedEventsOnlyWhileCollectionIsOn) {
  DataFolder::Configure(TempDir() + "/data");
  ASSERT_EQ(Check(), AnalyticsDependencyStatus::Available);
  // Collection is still off, so this event is neither written nor kept for later: the first line
  // of the file is "gear_create".
  sink.LogEvent("before", {{"level", int64_t{1}}});
  sink.SetAnalyticsCollectionEnabled(true);
  // One value of each type. The quote and the newline in the string would break the line format if
  // they were written unescaped.
  sink.LogEvent("gear_create", {{"level", int64_t{12}}, {"value", 0.5}, {"creation_type", std::string("merge\"\n")}});

  auto content = ReadWholeFile(AnalyticsSink::FilePath());
  ASSERT_TRUE(content);
  std::istringstream lines(*content);
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  auto event = nlohmann::json::parse(line);
  EXPECT_EQ(event["event"], "gear_create");
  EXPECT_TRUE(event["parameters"]["level"].is_number_integer());
  EXPECT_EQ(event["parameters"]["level"], 12);
  EXPECT_TRUE(event["parameters"]["value"].is_number_float());
  EXPECT_EQ(event["parameters"]["creation_type"], "merge\"\n") << "outside text stays inside its value";
  EXPECT_FALSE(std::getline(lines, line)) << "one event, one line";

  struct stat info {};
  ASSERT_EQ(::stat(AnalyticsSink::FilePath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(AnalyticsSinkTest, AppendedFilesKeepOneOlderCopyUnderTheCap) {
  std::string path = TempDir() + "/events.jsonl";
  const size_t cap = 1000;
  // The 200 lines take 10 * 8 + 90 * 9 + 100 * 10 = 1890 bytes with their newlines, so a cap of
  // 1000 forces the file to roll over.
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(AppendLineToFile(path, "event " + std::to_string(i), cap));
  std::string current = *ReadWholeFile(path);
  std::string older = *ReadWholeFile(path + ".1");
  EXPECT_LE(current.size(), cap);
  EXPECT_LE(older.size(), cap);
  EXPECT_NE(current.find("event 199\n"), std::string::npos);
  EXPECT_EQ(older.back(), '\n');  // whole lines only: a line is never split between the two
  EXPECT_EQ(current.substr(0, 6), "event ");
}

TEST_F(AnalyticsSinkTest, ADataFolderThatCannotBeWrittenIsUnavailable) {
  // A plain file stands where a parent folder is needed, so creating "data" fails whatever the
  // user's permissions are.
  std::ofstream(TempDir() + "/plain-file") << "x";
  DataFolder::Configure(TempDir() + "/plain-file/data");
  EXPECT_EQ(Check(), AnalyticsDependencyStatus::UnavailableStorage);
  sink.SetAnalyticsCollectionEnabled(true);
  EXPECT_THROW(sink.LogEvent("level_up", {}), std::runtime_error);
}

}  // namespace
}  // namespace torvane
