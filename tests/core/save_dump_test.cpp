/*
 * Runs DumpSaveFile on a save the game itself wrote and on paths that hold no save, and checks the
 * return code, the text output and the error output. The first test makes a few saves and quits,
 * so that both files are on disk before they are dumped. The second expects 1, an empty output and
 * one error line for each bad path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "core/save_system.h"
#include "engine/engine.h"
#include "engine/file_util.h"
#include "platform/gzip.h"
#include "platform/save_dump.h"
#include "save_test_fixture.h"

namespace torvane {
namespace {

using SaveDumpTest = testing::SaveTest;

TEST_F(SaveDumpTest, ShowsEveryEntryOfARealSaveWithItsType) {
  Launch();
  SaveSystem::SavePlayerGems(55);
  SaveSystem::SaveTutorialState(TutorialState::Step3);
  SaveSystem::SaveMarketplace(7, 0.0015f);
  // The quotes in the tile name make the dump escape the key.
  SaveSystem::SaveGear(GearProperty{3, 25, {}}, "tile \"1\"");
  Engine::SendApplicationQuit();

  std::ostringstream out, err;
  EXPECT_EQ(DumpSaveFile(GamePath(), out, err), 0);
  EXPECT_EQ(err.str(), "");
  const std::string text = out.str();
  // 0.0015f prints with nine significant digits, enough to read the same float back.
  for (const char* line : {"\"gems\" biginteger 55\n", "\"tutorialState\" enum TutorialState(4)\n",
                           "\"itemPriceInflation\" float 0.00150000001\n", "\"saveFileVersion\" int32 12\n",
                           "\"firstLoginDate\" datetime 2023-11-14T22:13:20.000000Z\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " in:\n" << text;
  }
  // One line per entry: the newlines must match the number of entries in the file.
  EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), OnDisk(GamePath()).size());

  std::ostringstream boardOut;
  EXPECT_EQ(DumpSaveFile(BoardPath(), boardOut, err), 0);
  EXPECT_EQ(boardOut.str(),
            "\"level0_tile \\\"1\\\"\" record GearProperty{GearPower=3, GearEarnPerRotation=25, "
            "GearDesign=GearDesign{GearColor=Color{R=0, G=0, B=0, A=0}, GearMaterialSprite=\"\", X_Offset=0, "
            "Y_Offset=0}}\n");
}

TEST_F(SaveDumpTest, RefusesFilesThatAreNotSaves) {
  EnsureFolder();
  const std::string junk = TempDir() + "/junk";
  ASSERT_TRUE(AtomicWriteFile(junk, "hello"));
  const std::string headless = TempDir() + "/headless";
  ASSERT_TRUE(AtomicWriteFile(headless, GzipCompress("hello, not a save", 6)));
  // The first two differ in where they fail: junk is not gzip at all, while headless unpacks well
  // but lacks the save header.
  struct Case {
    std::string path;
    const char* message;
  } cases[] = {{junk, "not a save file (not gzip data)"},
               {headless, "not a save file (no save header)"},
               {TempDir() + "/absent", "no such file"}};
  for (const Case& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(DumpSaveFile(c.path, out, err), 1) << c.path;
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "savedump: " + c.path + ": " + c.message + "\n");
  }
}

}  // namespace
}  // namespace torvane
