/*
 * Measures what a player would see on a built board: the drawn width of a gear and the heights an
 * earn text passes through. Each test writes gears to the save first and builds the layout
 * afterwards, since the board takes its gears from the save as it starts. Frames are then stepped
 * before anything is read from the live scene objects.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/gear_earn_text.h"
#include "board_test_support.h"
#include "engine/renderer_sprite.h"

namespace torvane::testing {
namespace {

// Two tiles one above the other, as close as the shipped boards put them, and a stall.
const char* StackedBoard = R"({
  "name": "Stacked",
  "mainGears": [{"name": "main", "position": [0, 0], "radius": 0.9, "toothCount": 12, "direction": 1, "speed": 10}],
  "tiles": [
    {"name": "low", "position": [1.5, 0], "order": 0, "neighbours": ["high"], "mainGear": "main"},
    {"name": "high", "position": [1.5, 1.5], "order": 1, "neighbours": ["low"]}
  ],
  "stalls": [{"name": "stall_1", "position": [0, -3]}, {"name": "stall_2", "position": [1.5, -3]}],
  "trashCan": {"name": "trash_can", "position": [3, -3]}
})";

class BoardLooksTest : public BoardTest {
 protected:
  // The drawn size of the gear's picture, in world units.
  static float GearPictureWidth(GearHandler& gear) {
    auto* picture = gear.GetGameObject().GetComponent<SpriteRenderer>();
    // The world scale is used, so shrinking a parent of the gear counts as much as shrinking the
    // gear itself.
    return picture->Size.X * gear.GetTransform().LossyScale().X;
  }
};

TEST_F(BoardLooksTest, AGearWaitingInAStallFitsItsBoxAndTakesItsFullSizeOnATile) {
  SaveGearAt("stall_1", 2);
  Build(Layout(StackedBoard));
  Run(1);
  GearHandler* gear = GearOn("stall_1");
  ASSERT_NE(gear, nullptr);
  const float box = Engine::Find("stall_1")->GetComponent<SpriteRenderer>()->Size.X;
  EXPECT_LT(GearPictureWidth(*gear), box) << "inside its stall's box";

  PlaygroundPlayableMovesHandler::Instance()->PerformMove(Named<IPlayableLocation>("stall_1"),
                                                           Named<IPlayableLocation>("high"), Vector3());
  Run(1);
  // Comparing pointers shows that the move carried the same gear object over and did not make a
  // new one.
  ASSERT_EQ(GearOn("high"), gear);
  EXPECT_FLOAT_EQ(GearPictureWidth(*gear), BoardGeometry::GearPictureSize) << "full size where it meshes";

  PlaygroundPlayableMovesHandler::Instance()->PerformMove(Named<IPlayableLocation>("high"),
                                                           Named<IPlayableLocation>("stall_2"), Vector3());
  Run(1);
  ASSERT_EQ(GearOn("stall_2"), gear);
  EXPECT_LT(GearPictureWidth(*gear), box) << "small again when it goes back to a stall";
}

TEST_F(BoardLooksTest, AnEarnTextStaysBelowTheTeethOfTheGearAbove) {
  SaveGearAt("low", 1);
  SaveGearAt("high", 1);
  Build(Layout(StackedBoard));
  Run(1);
  GearHandler* above = GearOn("high");
  ASSERT_NE(above, nullptr);
  // Half the picture's width serves as its radius, measured down from the centre of the upper
  // gear.
  const float teethBottom = above->GetTransform().Position().Y - GearPictureWidth(*above) / 2;
  auto* texts = Named<GearEarnTextHandler>("low");
  ASSERT_NE(texts, nullptr);
  texts->ShowText("+1.23k");
  // Both start outside every height on the board, so the first visible label replaces them. If no
  // label ever shows, highestTop keeps -1e9 and the assertion after the loop fails.
  float highestTop = -1e9f, lowestBottom = 1e9f;
  for (int frame = 0; frame < 90; ++frame) {
    Engine::Step(1.0 / 60);
    for (GearEarnText* text : texts->Texts()) {
      auto* label = text->GetGameObject().GetComponent<WorldText>();
      // A fully transparent label cannot be seen, so its position must not widen the range.
      if (label->Tint.A <= 0) continue;
      const float y = text->GetTransform().Position().Y;
      highestTop = std::max(highestTop, y + label->FontSize / 2);
      lowestBottom = std::min(lowestBottom, y - label->FontSize / 2);
    }
  }
  ASSERT_GT(highestTop, -1e9f) << "the text showed";
  EXPECT_LE(highestTop, teethBottom);
  EXPECT_GE(lowestBottom, Named<IPlayableLocation>("low")->GetPosition().Y) << "it rises from its own gear";
}

}  // namespace
}  // namespace torvane::testing
