/*
 * Lets a child process die of an uncaught exception and checks what it leaves in the data folder:
 * a JSON record while fatal reporting is on, no file once it is switched off. The death test runs
 * its statement in the child, so the parent lives on to read the folder.
 */
#include "platform/crash_report.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "engine/file_util.h"
#include "platform/data_folder.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

class CrashReportTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DataFolder::Configure(TempDir());
  }
  void TearDown() override {
    DataFolder::Configure();
    EngineTest::TearDown();
  }
  static void ThrowOnAThread() {
    // An exception that leaves a thread's function ends the process through std::terminate. Thrown
    // on the test's own thread, GoogleTest could catch it first.
    std::thread([] { throw std::runtime_error("gear overflow"); }).join();
  }
  std::string RecordFile() const { return TempDir() + "/" + CrashReport::FileName; }
};

TEST_F(CrashReportTest, AnUncaughtExceptionLeavesACrashRecord) {
  EXPECT_DEATH(
      {
        CrashReport::SetReportUncaughtExceptionsAsFatal(true);
        ThrowOnAThread();
      },
      "uncaught exception std::runtime_error: gear overflow");
  auto content = ReadWholeFile(RecordFile());
  ASSERT_TRUE(content);
  auto record = nlohmann::json::parse(*content);
  EXPECT_EQ(record["fatal"], true);
  EXPECT_EQ(record["exception"], "std::runtime_error");
  EXPECT_EQ(record["message"], "gear overflow");
}

TEST_F(CrashReportTest, SwitchedOffTheProgramEndsAsBeforeWithoutARecord) {
  EXPECT_DEATH(
      {
        CrashReport::SetReportUncaughtExceptionsAsFatal(true);
        CrashReport::SetReportUncaughtExceptionsAsFatal(false);
        ThrowOnAThread();
      },
      "terminate called after throwing");
  EXPECT_FALSE(ReadWholeFile(RecordFile()));
}

}  // namespace
}  // namespace torvane
