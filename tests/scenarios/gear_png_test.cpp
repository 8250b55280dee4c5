/*
 * Checks the way from a list of gear powers to PNG files: ParsePowerList reads the text, and
 * WriteGearPngs draws each power into the request's folder. Both show a refusal in their result
 * and take a string for the error. The pictures are loaded back from disk and sampled by pixel,
 * and writing them must raise no gear event and load no save.
 */
#include "app/gear_png.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "board/gear_properties.h"
#include "board/playground.h"
#include "core/save_system.h"
#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace torvane::testing {
namespace {

class GearPngTest : public EngineTest {
 protected:
  void TearDown() override {
    Engine::Shutdown();
    EngineTest::TearDown();
  }
  std::set<std::string> FilesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.insert(entry.path().filename().string());
    return names;
  }
};

TEST_F(GearPngTest, PowerListsAreReadOrRefused) {
  std::string error;
  // Ranges include both ends, so 5-7 gives 5, 6 and 7. A refused list turns into an empty vector
  // here and fails the comparison.
  EXPECT_EQ(ParsePowerList("1,5-7", 60, error).value_or(std::vector<int>{}), (std::vector<int>{1, 5, 6, 7}));
  EXPECT_EQ(ParsePowerList("60", 60, error).value_or(std::vector<int>{}), std::vector<int>{60});
  for (const char* refused : {"", "0", "61", "1-61", "7-5", "1,,2", "1,", "a", "-3", "2-"}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(ParsePowerList(refused, 60, error));
  }
}

TEST_F(GearPngTest, EachPowerGetsATransparentPictureNamedByItsPower) {
  int created = 0;
  // Declared after the counter, so it is destroyed first, while the variable its callback refers
  // to still exists.
  Subscription counting = Playground::OnGearCreated.Subscribe([&](int, BigInteger, bool) { ++created; });
  GearPngRequest request;
  request.Powers = {1, 2, 3};
  request.OutFolder = TempDir() + "/out/gears";
  std::string error;
  ASSERT_TRUE(WriteGearPngs(request, error)) << error;
  EXPECT_EQ(FilesIn(request.OutFolder), (std::set<std::string>{"gear_1.png", "gear_2.png", "gear_3.png"}));
  for (int power : request.Powers) {
    SCOPED_TRACE(power);
    SDL_Surface* loaded = IMG_Load((request.OutFolder + "/gear_" + std::to_string(power) + ".png").c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(s->w, 1024);
    EXPECT_EQ(s->h, 1024);
    // Alpha is the last of a pixel's four bytes, and rows lie pitch bytes apart: with a pitch of
    // 4096, (512, 300) is at 300 * 4096 + 512 * 4 + 3 = 1230851.
    auto alphaAt = [s](int x, int y) { return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3]; };
    EXPECT_EQ(alphaAt(0, 0), 0) << "the corner is background";
    EXPECT_EQ(alphaAt(1023, 1023), 0);
    EXPECT_EQ(alphaAt(512, 300), 255) << "the gear is opaque";
    SDL_FreeSurface(s);
  }
  // Showcase gears: no gear event, and nothing of a save.
  EXPECT_EQ(created, 0);
  EXPECT_FALSE(SaveSystem::IsLoaded());
}

TEST_F(GearPngTest, AnUnwritableFolderOrAPowerOutsideTheCatalogueFails) {
  const std::string blocker = TempDir() + "/not_a_folder";
  // The unnamed stream closes at the end of the statement, so the file already stands where the
  // folder would go.
  std::ofstream(blocker) << "x";
  struct Case {
    const char* Name;
    std::vector<int> Powers;
    std::string Folder;
    const char* Says;
  };
  const Case cases[] = {
      {"FileInTheWay", {1}, blocker, "cannot make the folder"},
      {"PowerOutside", {GearProperties::Asset().GetMaxGearPower() + 1}, TempDir() + "/out", "not in the catalogue"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string error;
    EXPECT_FALSE(WriteGearPngs({c.Powers, c.Folder}, error));
    EXPECT_NE(error.find(c.Says), std::string::npos) << error;
  }
  // A refused power must leave no picture behind; the name fits a catalogue whose highest power is
  // 60.
  EXPECT_FALSE(std::filesystem::exists(TempDir() + "/out/gear_61.png"));
}

}  // namespace
}  // namespace torvane::testing
