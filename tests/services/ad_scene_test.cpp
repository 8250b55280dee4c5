/*
 * Checks scripted demonstration scenes, from the JSON text through the parser to the running
 * board. Most tests build a small script with SceneJson, hand it to Play, which parses it, builds
 * the scene and steps one frame, and then look at tiles, gears or the camera as more frames go by.
 * The rest feed the parser or the file loader directly and compare the error text. Since Play has
 * already run a frame, the first action of a script is done by the time a test looks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "board/board_test_support.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/time.h"
#include "services/ad_scene_controller.h"
#include "services/ad_scene_script.h"

namespace torvane::testing {
namespace {

// A power of two, so adding up frames gives exact times and the waits below end on the expected
// frame.
constexpr double Step = 1.0 / 64;

// A row of tiles at these x positions (world units, unscaled), a script and its camera.
std::string SceneJson(const std::vector<float>& tileX, const std::string& actions, const std::string& extra = "") {
  // Tiles are named t0, t1 and so on by index, matching the tile numbers used in the actions;
  // PowerAt relies on these names.
  std::string tiles;
  for (size_t i = 0; i < tileX.size(); ++i) {
    if (i) tiles += ", ";
    tiles += R"({"name": "t)" + std::to_string(i) + R"(", "position": [)" + std::to_string(tileX[i]) + ", 0]}";
  }
  // The extra text lands between two members of the object, so it must begin with its own comma
  // and end without one. Empty actions give an empty array, which is a valid script.
  return R"({"board": {"name": "Demo", "mainGears": [], "tiles": [)" + tiles +
         R"(], "stalls": [], "trashCan": {"name": "bin", "position": [0, -30]}}, "audioEnabled": false)" + extra +
         R"(, "actions": [)" + actions + "]}";
}

// RowOf(3) gives 0, 1, 2. The spacing is of no interest to the tile limit it is used for, just the
// count.
std::vector<float> RowOf(int tiles) {
  std::vector<float> x;
  for (int i = 0; i < tiles; ++i) x.push_back(static_cast<float>(i));
  return x;
}

// One step up front without a comma, then 10000 with one, which makes 10001: a single step over
// the limit.
std::string TenThousandAndOneWaits() {
  std::string steps = R"({"type": "Wait"})";
  for (int i = 0; i < 10000; ++i) steps += R"(, {"type": "Wait"})";
  return steps;
}

class AdSceneTest : public BoardTest {
 protected:
  AdSceneController* Play(const std::string& json) {
    std::string error;
    // 60 is the highest gear power a step may ask for; the refusal cases below try 61.
    std::optional<AdSceneScript> script = AdSceneScript::Parse(json, "demo.json", 60, error);
    EXPECT_TRUE(script) << error;
    // The function returns a value, so a fatal assertion is not possible here. A script that fails
    // to parse is reported above and the caller gets null.
    if (!script) return nullptr;
    AdSceneController* controller = BuildAdScene(*script);
    Engine::Step(Step);
    return controller;
  }
  static int PowerAt(int tile) {
    GearHandler* gear = GearOn(std::string("t").append(std::to_string(tile)));
    // Zero stands for an empty tile and cannot be mistaken for a gear, because powers in a script
    // start at 1.
    return gear ? gear->GetGearPower() : 0;
  }
};

// Actions run one per frame even when they take no time, so three spawns in a row need three
// frames. A Wait holds back the action after it for its length in game time.
TEST_F(AdSceneTest, OneStepAFrameAndOnlyWaitsTakeTime) {
  AdSceneController* controller = Play(SceneJson(
      {0, 3, 6, 9},
      R"({"type": "SpawnGear", "gearPower": 1, "atTile": 0}, {"type": "SpawnGear", "gearPower": 2, "atTile": 1},
                        {"type": "SpawnGear", "gearPower": 3, "atTile": 2}, {"type": "Wait", "seconds": 2},
                        {"type": "SpawnGear", "gearPower": 4, "atTile": 3})"));
  // The first frame ran the first spawn.
  EXPECT_EQ(PowerAt(0), 1);
  EXPECT_EQ(PowerAt(1), 0);
  Engine::Step(Step);
  EXPECT_EQ(PowerAt(1), 2);
  EXPECT_EQ(PowerAt(2), 0);
  Engine::Step(Step);
  EXPECT_EQ(PowerAt(2), 3);
  Engine::Step(Step);  // the wait
  const double waitStarted = Time::GameTime();
  // The half frame of slack keeps rounding from adding a pass. The body runs for 128 frames of
  // 1/64 s, with its last check one frame short of the 2 s.
  while (Time::GameTime() < waitStarted + 2 - Step / 2) {
    EXPECT_EQ(PowerAt(3), 0) << "at " << Time::GameTime() - waitStarted << " s into the wait";
    EXPECT_FALSE(controller->IsScriptDone());
    Engine::Step(Step);
  }
  // The spawn may fall on the frame that ends the wait or on the one after it; this step allows
  // for both.
  Engine::Step(Step);
  EXPECT_EQ(PowerAt(3), 4);
  EXPECT_TRUE(controller->IsScriptDone());
}

TEST_F(AdSceneTest, TilesCloserThanTheLinkDistanceMeshBothWays) {
  struct Case {
    float Distance;
    bool Linked;
  };
  // The two distances bracket the limit: 0.64 still links and 0.65 no longer does, so a change of
  // a hundredth is noticed.
  for (const Case c : {Case{0.64f, true}, Case{0.65f, false}}) {
    SCOPED_TRACE(c.Distance);
    Play(SceneJson({0, c.Distance}, ""));
    Tile* a = TileNamed("t0");
    Tile* b = TileNamed("t1");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetNeighbours().size(), c.Linked ? 1u : 0u);
    EXPECT_EQ(b->GetNeighbours().size(), c.Linked ? 1u : 0u);
    if (c.Linked) {
      // The link is held by both tiles, in the list of neighbours as well as in
      // ConnectedNeighbouringTiles, and neither may gain a duplicate.
      EXPECT_EQ(a->GetNeighbours()[0].Get(), b);
      EXPECT_EQ(b->ConnectedNeighbouringTiles.size(), 1u);
      // Linking again adds nothing.
      a->LinkNeighbour(*b);
      EXPECT_EQ(a->GetNeighbours().size(), 1u);
      EXPECT_EQ(a->ConnectedNeighbouringTiles.size(), 1u);
    }
    // The next case builds another board with the same tile names, so the old one has to go first
    // or a lookup by name could find the wrong tile.
    Engine::Shutdown();
    LaunchSaves();
  }
}

TEST_F(AdSceneTest, TheScaleBringsOurTilesWithinTheLinkDistance) {
  // 1.5 times 0.4 is 0.6, just inside the distance that links; unscaled, the tiles would be far
  // outside it.
  Play(SceneJson({0, 1.5f}, "", R"(, "scale": 0.4)"));
  EXPECT_EQ(TileNamed("t0")->GetNeighbours().size(), 1u);
  EXPECT_NEAR(TileNamed("t1")->GetPosition().X, 0.6f, 1e-5f);
}

TEST_F(AdSceneTest, EqualGearsMovedTogetherMergeOnce) {
  AdSceneController* controller = Play(SceneJson(
      {0, 1.5f},
      R"({"type": "SpawnGear", "gearPower": 3, "atTile": 0}, {"type": "SpawnGear", "gearPower": 3, "atTile": 1},
         {"type": "Wait", "seconds": 1}, {"type": "MoveGear", "fromTile": 0, "toTile": 1}, {"type": "Wait", "seconds": 1})",
      R"(, "scale": 0.4)"));
  // The two waits take 2 s and the other steps a frame apiece, so 3 s leaves room for the move and
  // the merge to finish.
  Run(3);
  EXPECT_TRUE(controller->IsScriptDone());
  EXPECT_EQ(PowerAt(0), 0);
  EXPECT_EQ(PowerAt(1), 4);
  // The single gear left shows that both power 3 gears were used up for the one of power 4, with
  // no copy remaining on the board.
  EXPECT_EQ(Engine::FindObjectsOfType<GearHandler>().size(), 1u);
}

TEST_F(AdSceneTest, AMoveFromAnEmptyTileIsSkippedWithAWarning) {
  // Created before Play, because the faulty move is the first action and its warning is logged in
  // the frame that Play steps.
  LogCapture log;
  AdSceneController* controller = Play(SceneJson(
      {0, 3},
      R"({"type": "MoveGear", "fromTile": 0, "toTile": 1}, {"type": "SpawnGear", "gearPower": 2, "atTile": 1})"));
  // The skipped move used up its own frame, and the script goes on with the spawn in the next one
  // instead of stopping.
  Engine::Step(Step);
  EXPECT_TRUE(log.ContainsSubstring("has no gear to move"));
  EXPECT_EQ(PowerAt(1), 2);
  EXPECT_TRUE(controller->IsScriptDone());
}

TEST_F(AdSceneTest, TheCameraPullsBackOnlyWhenAskedTo) {
  struct Case {
    const char* Name;
    float Starts, In, StartZ, EndZ;
    bool Moves;
  };
  // A pull back needs both a duration and two different depths. The first case lacks the duration
  // and the second the difference, so neither may move the camera.
  const Case cases[] = {
      {"NoDuration", 0, 0, -6, -10, false},
      {"EqualDepths", 0, 2, -8, -8, false},
      {"PullBack", 1, 2, -5, -10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string camera = R"(, "camera": {"panOutStartsInSeconds": )" + std::to_string(c.Starts) +
                               R"(, "panOutInSeconds": )" + std::to_string(c.In) + R"(, "panOutStartingZ": )" +
                               std::to_string(c.StartZ) + R"(, "panOutEndingZ": )" + std::to_string(c.EndZ) + "}";
    Play(SceneJson({0, 3}, "", camera));
    Camera* main = Camera::Main();
    const float fittedZ = -BoardGeometry::CameraDistance;
    // Without a pull back the script's starting depth is ignored as well: the camera stays at the
    // distance fitted to the board, not at -6 or -8.
    const float startZ = c.Moves ? c.StartZ : fittedZ;
    const float sizeAtStart = main->OrthographicSize;
    EXPECT_FLOAT_EQ(main->GetTransform().Position().Z, startZ);
    // Half a second past the end of the movement, to show that the camera also stays where it
    // arrived.
    Run(c.Starts + c.In + 0.5);
    const float endZ = c.Moves ? c.EndZ : fittedZ;
    EXPECT_FLOAT_EQ(main->GetTransform().Position().Z, endZ);
    // The shown height follows the distance to the board.
    EXPECT_NEAR(main->OrthographicSize / sizeAtStart, endZ / startZ, 1e-4);
    Engine::Shutdown();
    LaunchSaves();
  }
}

TEST_F(AdSceneTest, AScriptThatCannotBePlayedIsRefusedWithItsFile) {
  struct Case {
    const char* Name;
    std::string Json;
    const char* Fault;
  };
  // Steps are counted from 1 in the messages and tiles from 0 in the script, so with two tiles the
  // first bad index is 2. Several cases sit just past a limit: power 61, 1001 tiles, 10001 steps,
  // and 3.5e38, slightly above the largest float.
  const Case cases[] = {
      {"NotJson", "{", "is not valid JSON"},
      {"SpawnOutsideTheTiles", SceneJson({0, 3}, R"({"type": "SpawnGear", "gearPower": 1, "atTile": 2})"),
       "step 1's \"atTile\" 2 is not a tile"},
      {"MoveOutsideTheTiles",
       SceneJson({0, 3}, R"({"type": "Wait"}, {"type": "MoveGear", "fromTile": -1, "toTile": 0})"),
       "step 2's \"fromTile\" -1 is not a tile"},
      {"PowerOutsideTheCatalogue", SceneJson({0}, R"({"type": "SpawnGear", "gearPower": 61, "atTile": 0})"),
       "step 1 needs a \"gearPower\" from 1 to 60"},
      {"UnknownStep", SceneJson({0}, R"({"type": "Jump"})"), "step 1 has a \"type\" other than"},
      {"ListedNeighbours",
       R"({"board": {"name": "D", "mainGears": [], "tiles": [{"name": "a", "position": [0, 0], "neighbours": ["b"]},
          {"name": "b", "position": [1, 0], "neighbours": ["a"]}], "stalls": [], "trashCan": {"name": "c", "position": [5, 5]}},
          "actions": []})",
       "tile \"a\" lists neighbours"},
      {"BadBoard", R"({"board": {"name": "D"}, "actions": []})", "has no \"mainGears\""},
      // Every copy of the board, its text and its parser's tree recurse: refused before parsing.
      {"DeepBoard", R"({"board": )" + std::string(100000, '[') + std::string(100000, ']') + R"(, "actions": []})",
       "nests arrays and objects deeper than 32 levels"},
      // Past float range before the narrowing (a wait that never ends, an infinite scale), and
      // past what any recording needs.
      {"WaitPastFloat", SceneJson({0}, R"({"type": "Wait", "seconds": 1e300})"),
       "step 1's \"seconds\" is not a number from 0 to 3600"},
      {"DayLongWait", SceneJson({0}, R"({"type": "Wait", "seconds": 86400})"), "step 1's \"seconds\" is not a number"},
      {"NegativeWait", SceneJson({0}, R"({"type": "Wait", "seconds": -1})"), "step 1's \"seconds\" is not a number"},
      {"ScalePastFloat", SceneJson({0}, "", R"(, "scale": 1e300)"),
       "the scene's \"scale\" is not a number from 0.01 to 100"},
      {"ScaleZero", SceneJson({0}, "", R"(, "scale": 0)"), "the scene's \"scale\" is not a number"},
      {"EndlessDelay", SceneJson({0}, "", R"(, "initialActionDelay": 1e30)"),
       "the scene's \"initialActionDelay\" is not a number from 0 to 3600"},
      {"EndlessPan", SceneJson({0}, "", R"(, "camera": {"panOutInSeconds": 3.5e38})"),
       "the camera's \"panOutInSeconds\" is not a number"},
      // Every pair of tiles is linked at the start, and every step takes a frame.
      {"TooManyTiles", SceneJson(RowOf(1001), ""), "has 1001 tiles; a demonstration has at most 1000"},
      {"TooManySteps", SceneJson({0}, TenThousandAndOneWaits()), "has 10001 steps; a demonstration has at most 10000"},
      {"FarCamera", SceneJson({0}, "", R"(, "camera": {"panOutEndingZ": -1e300})"),
       "the camera's \"panOutEndingZ\" is not a number from -1000 to 1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string error;
    EXPECT_FALSE(AdSceneScript::Parse(c.Json, "demo.json", 60, error));
    // rfind with position 0 matches at the very start, so this checks that the message opens with
    // the file's name.
    EXPECT_EQ(error.rfind("demo.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.Fault), std::string::npos) << error;
  }
}

// A file that never ends (a device) or is far larger than any script is refused at its cap.
TEST_F(AdSceneTest, AFileLargerThanAnyScriptIsRefusedUnread) {
  std::string error;
  // The device supplies zeros without end, so the call returns at all only because reading stops
  // at the cap, 4 MiB or 4 * 1024 * 1024 bytes.
  EXPECT_FALSE(AdSceneScript::LoadFile("/dev/zero", 60, error));
  EXPECT_EQ(error, "/dev/zero: is larger than 4194304 bytes");
}

TEST_F(AdSceneTest, TheBundledScriptLoads) {
  std::string error;
  std::optional<AdSceneScript> script = AdSceneScript::LoadFile(DefaultAdSceneFile(), 60, error);
  ASSERT_TRUE(script) << error;
  // A script without actions parses without error, so loading alone would not show that the
  // bundled one does anything.
  EXPECT_FALSE(script->Actions.empty());
}

}  // namespace
}  // namespace torvane::testing
