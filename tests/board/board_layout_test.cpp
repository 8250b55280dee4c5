/*
 * Checks how board text is parsed or refused, what the shipped boards must have in common, and how
 * a folder of boards becomes a list and then scenes. The parsing tests take one small valid board
 * as a json value, edit it, dump it to text and parse that, so what differs from a good board
 * stays visible in the test. Two tests load the shipped boards and hold rules across the whole
 * list, where a board's index matters. The folder tests write their own files into the fixture's
 * temporary directory and load from there.
 */
#include "board/board_layout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "core/big_integer_utils.h"
#include "engine/scene_manager.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

using nlohmann::json;

// Two tiles linked to each other, the first touching the main gear.
json SmallBoard() {
  // Each call parses a fresh value, so a test can edit its board without touching another's. The
  // refusal cases depend on these names and positions: a tile is moved onto (3, 0) and a stall
  // onto (3, -3). The blocker sits on tile "b" at (3, 0) and is still accepted.
  return json::parse(R"({
    "name": "Test",
    "mainGears": [{"name": "main", "position": [0, 0], "radius": 1, "toothCount": 12, "direction": 1, "speed": 10}],
    "tiles": [
      {"name": "a", "position": [1.5, 0], "order": 0, "neighbours": ["b"], "mainGear": "main"},
      {"name": "b", "position": [3, 0], "order": 1, "neighbours": ["a"]}
    ],
    "stalls": [{"name": "s1", "position": [0, -3]}],
    "trashCan": {"name": "trash", "position": [3, -3]},
    "blockers": [{"name": "blk", "position": [3, 0], "tiles": ["b"], "mainGears": []}]
  })");
}

TEST(BoardLayoutTest, ShippedBoardsLoadAndGrow) {
  const BoardLayoutList list = LoadBoardLayouts();
  // The message is streamed only on failure, so front() is not called on an empty list.
  ASSERT_TRUE(list.Errors.empty()) << list.Errors.front();
  ASSERT_GE(list.Boards.size(), 12u);
  std::set<std::string> shapes;
  for (size_t i = 0; i < list.Boards.size(); ++i) {
    const BoardLayout& board = list.Boards[i];
    SCOPED_TRACE(board.File);
    EXPECT_FALSE(board.Stalls.empty());
    EXPECT_FALSE(board.MainGears.empty());
    // Tiles must grow strictly from one board to the next, while main gears may stay level between
    // two boards.
    if (i > 0) {
      EXPECT_GT(board.Tiles.size(), list.Boards[i - 1].Tiles.size());
      EXPECT_GE(board.MainGears.size(), list.Boards[i - 1].MainGears.size());
    }
    // Joins the tile positions in list order: tiles at (1.5, 0) and (3, 0) give
    // "1.500000,0.000000;3.000000,0.000000;". The set refuses a text it already holds, which fails
    // the check below.
    std::string shape;
    for (const TileLayout& tile : board.Tiles) {
      shape += std::to_string(tile.Position.X) + "," + std::to_string(tile.Position.Y) + ";";
    }
    EXPECT_TRUE(shapes.insert(shape).second) << "two boards share one shape";
  }
  // Neighbouring boards may tie above, so this asks for real growth between the first and the
  // last.
  EXPECT_GT(list.Boards.back().MainGears.size(), list.Boards.front().MainGears.size());
  // Tied to the last board's exact size: a new board at the end, or tiles added to it, means
  // changing this number.
  EXPECT_EQ(list.Boards.back().Tiles.size(), 60u);
}

TEST(BoardLayoutTest, ReadsEveryPart) {
  std::string error;
  // The file name is only a label here: the text comes from the first argument, and the name
  // returns in File or at the front of an error.
  auto board = BoardLayout::Parse(SmallBoard().dump(), "test.json", error);
  ASSERT_TRUE(board) << error;
  EXPECT_EQ(board->Name, "Test");
  EXPECT_EQ(board->File, "test.json");
  ASSERT_EQ(board->MainGears.size(), 1u);
  EXPECT_EQ(board->MainGears[0].ToothCount, 12);
  EXPECT_EQ(board->MainGears[0].Speed, 10);
  ASSERT_EQ(board->Tiles.size(), 2u);
  EXPECT_EQ(board->Tiles[0].MainGear, "main");
  EXPECT_EQ(board->Tiles[1].Order, 1);
  EXPECT_EQ(board->Tiles[1].Neighbours, std::vector<std::string>{"a"});
  // The JSON gives two numbers; z is filled with 0.
  EXPECT_EQ(board->Tiles[1].Position, Vector3(3, 0, 0));
  EXPECT_EQ(board->TrashCan.Name, "trash");
  ASSERT_EQ(board->Blockers.size(), 1u);
  EXPECT_EQ(board->Blockers[0].Tiles, std::vector<std::string>{"b"});
  // Without a kind a blocker is paid in coins; without a price it cannot be paid at all.
  EXPECT_EQ(board->Blockers[0].Kind, BlockerKind::Coins);
  EXPECT_EQ(board->Blockers[0].Price, "");

  json withPower = SmallBoard();
  // update() merges keys, so the blocker keeps its name, position and tiles. The price stays as
  // written, "1k", and is not turned into a number.
  withPower["blockers"][0].update({{"kind", "gearPower"}, {"gearPower", 12}, {"price", "1k"}});
  board = BoardLayout::Parse(withPower.dump(), "test.json", error);
  ASSERT_TRUE(board) << error;
  EXPECT_EQ(board->Blockers[0].Kind, BlockerKind::GearPower);
  EXPECT_EQ(board->Blockers[0].GearPower, 12);
  EXPECT_EQ(board->Blockers[0].Price, "1k");

  json withShare = SmallBoard();
  // Only the share is set, since a blocker with both a share and a price is refused.
  withShare["blockers"][0]["boardCostPercent"] = 150;
  board = BoardLayout::Parse(withShare.dump(), "test.json", error);
  ASSERT_TRUE(board) << error;
  EXPECT_EQ(board->Blockers[0].BoardCostPercent, 150);
  EXPECT_EQ(board->Blockers[0].Price, "");
}

TEST(BoardLayoutTest, ShippedBlockersHaveEveryKindAndPricesThatRead) {
  const BoardLayoutList list = LoadBoardLayouts();
  ASSERT_TRUE(list.Errors.empty());
  std::set<BlockerKind> kinds;
  for (size_t i = 0; i < list.Boards.size(); ++i) {
    const BoardLayout& board = list.Boards[i];
    SCOPED_TRACE(board.File);
    // The first three boards are open; from the fourth on every extra main gear is locked.
    EXPECT_EQ(board.Blockers.empty(), i < 3);
    for (const BlockerLayout& blocker : board.Blockers) {
      kinds.insert(blocker.Kind);
      if (blocker.Kind == BlockerKind::Coins) {
        // A share of the board's cost, so that it follows the boards' base cost.
        EXPECT_EQ(blocker.Price, "") << blocker.Name;
        EXPECT_GE(blocker.BoardCostPercent, 50) << blocker.Name;
      }
      if (blocker.Kind == BlockerKind::Gems) {
        std::string error;
        // Parsing a layout keeps the price as text, so whether it reads as an amount is tested
        // here. The assert must come before the dereference below.
        std::optional<BigInteger> price = BigIntegerUtils::tryStringToBigInteger(blocker.Price, &error);
        ASSERT_TRUE(price) << blocker.Name << ": " << error;
        EXPECT_GT(*price, 0) << blocker.Name;
      }
    }
  }
  // The set holds a kind once however many blockers use it, so 4 means four different kinds over
  // all boards together.
  EXPECT_EQ(kinds.size(), 4u);
  // The emptiness check in the loop does not end the test when it fails, so the index below needs
  // its own assert.
  ASSERT_FALSE(list.Boards[3].Blockers.empty());
  EXPECT_EQ(list.Boards[3].Blockers[0].Kind, BlockerKind::Coins);
}

TEST(BoardLayoutTest, RefusesFaultyLayoutsNamingTheFault) {
  struct Case {
    const char* fault;
    std::function<void(json&)> change;
  };
  // Each fault is a fragment to be found somewhere in the message. Unnamed parts are counted from
  // 1, so tiles[1] is "tile 2", and a name that is a number counts as none. The edits avoid
  // causing a second fault: the tile that lists itself keeps "b", so the link between the two
  // stays mutual. In these braces {"b", "c"} makes an array, while a list of pairs that each start
  // with a string makes an object.
  const Case cases[] = {
      {"tile \"a\" names unknown neighbour \"c\"", [](json& b) { b["tiles"][0]["neighbours"] = {"b", "c"}; }},
      {"tile \"b\" lists \"a\" as a neighbour, but \"a\" does not list \"b\"",
       [](json& b) { b["tiles"][0]["neighbours"] = json::array(); }},
      {"tile \"a\" lists itself as a neighbour", [](json& b) { b["tiles"][0]["neighbours"] = {"a", "b"}; }},
      {"lists the neighbour \"b\" twice", [](json& b) { b["tiles"][0]["neighbours"] = {"b", "b"}; }},
      {"the name \"a\" is used twice", [](json& b) { b["stalls"][0]["name"] = "a"; }},
      {"the name \"main\" is used twice", [](json& b) { b["trashCan"]["name"] = "main"; }},
      {"tile \"a\" and tile \"b\" share the position (3, 0)", [](json& b) { b["tiles"][0]["position"] = {3, 0}; }},
      {"stall \"s1\" and the trash can \"trash\" share the position",
       [](json& b) { b["stalls"][0]["position"] = {3, -3}; }},
      {"tile 2 has no name", [](json& b) { b["tiles"][1]["name"] = ""; }},
      {"stall 1 has no name", [](json& b) { b["stalls"][0].erase("name"); }},
      {"the trash can has no name", [](json& b) { b["trashCan"].erase("name"); }},
      {"main gear 1 has no name", [](json& b) { b["mainGears"][0]["name"] = 7; }},
      {"tile \"a\" names unknown main gear \"other\"", [](json& b) { b["tiles"][0]["mainGear"] = "other"; }},
      {"needs a tooth count", [](json& b) { b["mainGears"][0]["toothCount"] = 0; }},
      {"needs a direction of 1 or -1", [](json& b) { b["mainGears"][0]["direction"] = 2; }},
      {"blocker \"blk\" names unknown tile \"x\"", [](json& b) { b["blockers"][0]["tiles"] = {"x"}; }},
      {"blocker \"blk\" names unknown main gear \"x\"", [](json& b) { b["blockers"][0]["mainGears"] = {"x"}; }},
      {"the name \"blk\" is used twice", [](json& b) { b["blockers"].push_back(b["blockers"][0]); }},
      {"blocker \"blk\" has an unknown kind \"diamonds\"", [](json& b) { b["blockers"][0]["kind"] = "diamonds"; }},
      {"blocker \"blk\" has an unknown kind 3", [](json& b) { b["blockers"][0]["kind"] = 3; }},
      {"blocker \"blk\" needs a gear power of at least 1",
       [](json& b) { b["blockers"][0].update({{"kind", "gearPower"}, {"gearPower", 0}}); }},
      {"blocker \"blk\" has no \"gearPower\"", [](json& b) { b["blockers"][0]["kind"] = "gearPower"; }},
      {"blocker \"blk\"'s price is not amount text", [](json& b) { b["blockers"][0]["price"] = 250; }},
      {"blocker \"blk\" has both a price and a share of the board's cost",
       [](json& b) { b["blockers"][0].update({{"price", "5b"}, {"boardCostPercent", 50}}); }},
      {"blocker \"blk\" has a share of the board's cost but is not paid in coins",
       [](json& b) { b["blockers"][0].update({{"kind", "gems"}, {"boardCostPercent", 50}}); }},
      {"blocker \"blk\" needs a share of the board's cost of 1 to 1000000 percent",
       [](json& b) { b["blockers"][0]["boardCostPercent"] = 0; }},
      {"needs \"position\" as two numbers", [](json& b) { b["tiles"][0]["position"] = {1}; }},
      {"has no \"trashCan\"", [](json& b) { b.erase("trashCan"); }},
      // Finite as doubles, infinite as the floats the board keeps.
      {"main gear \"main\"'s speed is not a finite number", [](json& b) { b["mainGears"][0]["speed"] = 1e300; }},
      {"main gear \"main\"'s radius is not a finite number", [](json& b) { b["mainGears"][0]["radius"] = 1e39; }},
      {"tile \"a\"'s x is not a finite number", [](json& b) { b["tiles"][0]["position"] = {-1e300, 0}; }},
  };
  for (const Case& c : cases) {
    // A new board for each case, so that faults do not pile up and hide one another.
    json board = SmallBoard();
    c.change(board);
    std::string error;
    EXPECT_FALSE(BoardLayout::Parse(board.dump(), "boards/board_07.json", error)) << c.fault;
    // rfind with position 0 can match only at the start, so the message must begin with the path
    // as passed, folder included.
    EXPECT_EQ(error.rfind("boards/board_07.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
  }
  // Text cut off after a key. The whole message is compared, so it carries no detail from the JSON
  // library.
  std::string error;
  EXPECT_FALSE(BoardLayout::Parse("{\"name\": ", "x.json", error));
  EXPECT_EQ(error, "x.json: is not valid JSON");
}

class BoardFolderTest : public testing::EngineTest {
 protected:
  // The temporary stream closes at the end of the statement, so the file is complete before a test
  // loads the folder.
  void Write(const std::string& name, const std::string& text) { std::ofstream(TempDir() + "/" + name) << text; }
};

TEST_F(BoardFolderTest, TheListStopsAtARefusedBoard) {
  json second = SmallBoard();
  second["name"] = "Second";
  // Tile "a" still lists "b", but "b" no longer lists "a", which makes the link one-sided.
  second["tiles"][1]["neighbours"] = json::array();
  json third = SmallBoard();
  third["name"] = "Third";
  Write("board_01.json", SmallBoard().dump());
  Write("board_02.json", second.dump());
  Write("board_03.json", third.dump());
  Write("notes.json", "not a board");

  const BoardLayoutList list = LoadBoardLayouts(TempDir());
  // The board before the refused one is kept; the valid third board and notes.json add neither a
  // board nor an error. Skipping just the second board would have moved "Third" to index 1.
  ASSERT_EQ(list.Boards.size(), 1u);
  EXPECT_EQ(list.Boards[0].Name, "Test");
  ASSERT_EQ(list.Errors.size(), 1u);
  EXPECT_NE(list.Errors[0].find("board_02.json: tile \"a\" lists \"b\""), std::string::npos) << list.Errors[0];
}

TEST_F(BoardFolderTest, EachBoardBecomesAScene) {
  json second = SmallBoard();
  second["name"] = "Second";
  Write("board_01.json", SmallBoard().dump());
  Write("board_02.json", second.dump());
  const BoardLayoutList list = LoadBoardLayouts(TempDir());
  std::vector<std::string> built;
  // The callback holds built by reference, so these scenes may be loaded only while built is
  // alive.
  SceneManager::SetBuildList(BoardBuildList(list.Boards, [&](const BoardLayout& b) { built.push_back(b.Name); }));
  ASSERT_EQ(SceneManager::SceneCount(), 2);
  // Scenes follow the list's order and take the board's own name, not its file's.
  EXPECT_EQ(SceneManager::SceneName(0), "Test");
  EXPECT_EQ(SceneManager::SceneName(1), "Second");
  SceneManager::LoadSceneImmediately(1);
  // One entry shows that setting the build list builds nothing, and that loading scene 1 does not
  // build scene 0 first.
  EXPECT_EQ(built, std::vector<std::string>{"Second"});
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
}

}  // namespace
}  // namespace torvane
