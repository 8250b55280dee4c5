// The first screen of a returning player, checked by its layout rules on the window shapes the
// game meets: warnings come up above the stall row and leave the market's buttons readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/save_conversions.h"
#include "core/save_system.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/renderer.h"
#include "engine/renderer_sprite.h"
#include "engine/ui_canvas.h"
#include "engine/ui_rect_transform.h"
#include "platform/data_folder.h"
#include "platform/save_store.h"
#include "services/localization_language_manager.h"
#include "support/game_scenario.h"
#include "ui/persistent_ui_manager.h"
#include "ui/slide_up_and_fade.h"

namespace torvane::testing {
namespace {

// Launches the game at a chosen window size and measures it in screen pixels, so UI boxes and the
// stalls of the world can be compared directly.
class FirstScreenScenario : public GameScenarioTest {
 protected:
  FirstScreenScenario() : GameScenarioTest(1.0 / 60) {}
  // A player past the first-run tutorial comes back to board 1.
  void Launch(int width, int height) {
    // The layout test launches once per shape, so the earlier run has to end before the screen
    // size and data folder change.
    EndRun();
    Screen::SetSize(width, height);
    // Each size gets its own folder, such as data540x960, so no shape starts from the save another
    // one left.
    DataFolder::Configure(TempDir() + "/data" + std::to_string(width) + "x" + std::to_string(height));
    ASSERT_TRUE(DataFolder::Ensure());
    SaveStore game(DataFolder::File(SaveSystem::GameSaveName));
    // Stored before the launch below, so the start-up finds the tutorial already finished.
    game.Set("tutorialState", SaveConversions::FromTutorialState(TutorialState::Finished));
    ASSERT_TRUE(game.Store(false));
    ASSERT_NO_FATAL_FAILURE(GameScenarioTest::Launch());
    Run(1);
  }
  static Rect BoxOf(const std::string& name) {
    // A missing element records a failure with its name and gives an empty box, so no null pointer
    // is followed.
    GameObject* object = Engine::Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object ? object->GetComponent<RectTransform>()->ScreenBounds() : Rect();
  }
  // The top of the stall row on the screen, in pixels from the bottom.
  static float StallRowTop() {
    float top = 0;
    for (const char* name : {"stall_1", "stall_2", "stall_3"}) {
      GameObject* stall = Engine::Find(name);
      if (!stall) continue;
      // The stalls are sprites in the world: their top edge, half a height above the position,
      // goes through the camera to become pixels.
      const float half = stall->GetComponent<SpriteRenderer>()->Size.Y / 2;
      const Vector3 world = stall->GetTransform().Position() + Vector3(0, half, 0);
      top = std::max(top, Camera::Main()->WorldToScreenPoint(world).Y);
    }
    return top;
  }
};

bool Overlap(const Rect& a, const Rect& b) {
  // The comparisons are strict, so boxes that only touch do not overlap: with a ending at X 10 and
  // b starting there, 10 < 10 fails.
  return a.X < b.XMax() && b.X < a.XMax() && a.Y < b.YMax() && b.Y < a.YMax();
}

TEST_F(FirstScreenScenario, WarningsRiseAboveTheStallRowAndLeaveTheMarketButtonsReadable) {
  struct Shape {
    const char* name;
    int width, height;
  } shapes[] = {{"the window", 540, 960}, {"a phone", 1080, 1920}, {"a tall phone", 1080, 2400},
                {"a desktop", 1920, 1080}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    Launch(shape.width, shape.height);
    PersistentUIManager* hub = PersistentUIManager::Instance();
    ASSERT_NE(hub, nullptr);
    const Rect buy = BoxOf("BuyButton"), free = BoxOf("FreeGearButton");
    const float stallTop = StallRowTop();
    ASSERT_GT(stallTop, buy.YMax()) << "the stalls stand above the market";
    // A quick run of warnings fills every toast of the pool.
    for (int i = 0; i < 3; ++i) hub->ShowMessageWarningToUser("Not enough coins", 0);
    int seen = 0;
    for (int frame = 0; frame < 90; ++frame) {
      Engine::Step(Step);
      for (const Ref<SlideUpAndFade>& toast : hub->_errors) {
        ASSERT_TRUE(toast);
        auto* group = toast->GetGameObject().GetComponent<CanvasGroup>();
        // A toast with zero alpha cannot be seen, so its place is not held to the rules.
        if (group->Alpha <= 0) continue;
        ++seen;
        const Rect box = toast->GetGameObject().GetComponent<RectTransform>()->ScreenBounds();
        ASSERT_FALSE(Overlap(box, buy)) << "frame " << frame;
        ASSERT_FALSE(Overlap(box, free)) << "frame " << frame;
        ASSERT_GE(box.Y, stallTop) << "frame " << frame;
        ASSERT_LE(box.YMax(), static_cast<float>(shape.height));
      }
    }
    // If no toast ever showed, the box checks above would all be skipped and the shape would pass
    // untested.
    EXPECT_GT(seen, 0);
  }
}

TEST_F(FirstScreenScenario, TheTrashCansLabelSpeaksThePlayersLanguage) {
  Launch(540, 960);
  GameObject* trash = Engine::Find("trash_can");
  ASSERT_NE(trash, nullptr);
  WorldText* label = trash->GetComponentInChildren<WorldText>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Value, "bin");
  LocalizationLanguageManager::RotateLanguage();  // English to German
  Engine::Step(Step);
  // The bytes C3 BC are the UTF-8 form of ü. The label was fetched before the switch, so the same
  // object must have changed its text.
  EXPECT_EQ(label->Value, "M\xC3\xBCll");
}

}  // namespace
}  // namespace torvane::testing
