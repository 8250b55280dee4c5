/*
 * Checks the shipped boards first as plain data and then as running scenes. The scene test
 * registers the boards as the build list, fills the save for one level at a time, loads that level
 * and compares the live network with the layout, while a single player collects through all of
 * them. A last test swaps in its own text source to see that a label is looked up by key.
 */
#include <gtest/gtest.h>

#include "board_test_support.h"
#include "core/localized_text.h"
#include "engine/renderer_sprite.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/renderer.h"

namespace torvane::testing {
namespace {

// Every shipped board: a gear on a tile meshes with exactly the main gear the tile names, so
// that the turns paid match the background earnings.
TEST(BoardGeometryTest, TilesNameTheMainGearsTheyTouch) {
  const BoardLayoutList list = LoadBoardLayouts();
  ASSERT_TRUE(list.Errors.empty());
  for (const BoardLayout& board : list.Boards) {
    for (const TileLayout& tile : board.Tiles) {
      for (const MainGearLayout& main : board.MainGears) {
        // Comparing two booleans catches both mistakes: a tile that touches a main gear it does
        // not name, and a tile that names one it does not touch.
        EXPECT_EQ(BoardGeometry::TouchesMainGear(tile.Position, main), tile.MainGear == main.Name)
            << board.File << ": " << tile.Name << " and " << main.Name;
      }
    }
  }
}

class BoardSceneTest : public BoardTest {};

TEST_F(BoardSceneTest, EveryShippedBoardBuildsAndPlays) {
  const BoardLayoutList list = LoadBoardLayouts();
  // Scenes follow the order of list.Boards, which lets one index below pick both the layout and
  // the scene.
  SceneManager::SetBuildList(BoardScenes(list.Boards));
  ASSERT_EQ(SceneManager::SceneCount(), static_cast<int>(list.Boards.size()));
  Player* player = LaunchPlayer();
  for (int index = 0; index < SceneManager::SceneCount(); ++index) {
    const BoardLayout& layout = list.Boards[index];
    SCOPED_TRACE(layout.File);
    // A gear of power 1 on every tile, then the board loads.
    SaveSystem::LevelChanged(index);
    for (const TileLayout& tile : layout.Tiles) SaveGearAt(tile.Name, 1);
    // The capture starts before the load so that errors logged while the board is being built are
    // counted too.
    LogCapture log;
    SceneManager::LoadScene(index);
    Run(4);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Entries().front().Text;
    // The extra one is the trash can, which is a location as well.
    EXPECT_EQ(PlaygroundPlayableMovesHandler::Instance()->LocationCount(),
              layout.Tiles.size() + layout.Stalls.size() + 1);
    // Stalls add no nodes: only tiles hold gears here, one each, beside the main gears.
    EXPECT_EQ(GearSyncer::Instance()->NodeCount(), layout.Tiles.size() + layout.MainGears.size());
    EXPECT_GT(GearSyncer::Instance()->GetMoneyEarnedPerSecond(), BigInteger(0));
    EXPECT_EQ(GearSyncer::Instance()->GetMoneyEarnedPerSecond(), GearSyncer::Instance()->MoneyEarnedPerSecondByWalk());
    // Everything is on screen.
    Camera* camera = Camera::Main();
    for (const TileLayout& tile : layout.Tiles) {
      const Vector3 s = camera->WorldToScreenPoint(tile.Position);
      EXPECT_TRUE(s.X > 0 && s.Y > 0 && s.X < Screen::Width() && s.Y < Screen::Height()) << tile.Name;
    }
  }
  EXPECT_GT(player->GetLifetimeCoins(), BigInteger(0));
}

// Wraps the key in angle brackets, so a label showing the bare key or a fixed text is told apart
// from one that was looked up.
struct KeyTexts : ILocalizedTextSource {
  KeyTexts() { LocalizedText::SetSource(this); }
  ~KeyTexts() override { LocalizedText::ClearSource(this); }
  std::string GetLocalizedText(const std::string& key) override { return "<" + key + ">"; }
};

TEST_F(BoardSceneTest, TheTrashCanLabelIsLocalized) {
  // Must exist before Build, because the label may fetch its text while the board starts.
  KeyTexts texts;
  const BoardLayoutList list = LoadBoardLayouts();
  ASSERT_FALSE(list.Boards.empty());
  Build(list.Boards[0]);
  GameObject* trash = Engine::Find(list.Boards[0].TrashCan.Name);
  ASSERT_NE(trash, nullptr);
  auto* label = trash->GetComponentInChildren<WorldText>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Value, "<TRASH_CAN_LABEL>");
}

}  // namespace
}  // namespace torvane::testing
