#include "platform/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/log.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

using SettingsTest = testing::EngineTest;

// A file in the data folder that a player or a program made far larger than settings ever are:
// warned, and the built-in settings apply (it is not read into memory).
TEST_F(SettingsTest, AnOversizedSettingsFileIsWarnedAndTheBuiltInSettingsApply) {
  const std::string path = TempDir() + "/settings.json";
  std::ofstream(path) << R"({"font_path": "/x.ttf")" << std::string(Settings::MaxFileBytes, ' ') << "}";
  LogCapture log;
  Settings::Load(path);
  EXPECT_EQ(Settings::GetString("font_path", "built-in"), "built-in");
  EXPECT_TRUE(log.ContainsSubstring("Settings file " + path + " is larger than 1048576 bytes"));

  std::ofstream(path) << R"({"font_path": "/x.ttf"})";
  Settings::Load(path);
  EXPECT_EQ(Settings::GetString("font_path", "built-in"), "/x.ttf");
  Settings::Clear();
}

}  // namespace
}  // namespace torvane
