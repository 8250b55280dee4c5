/*
 * Builds the demo scene without a player and checks it through simulated taps and stepped time.
 * The fixture lays out a fresh scene for each test, which finds its objects by name and compares
 * angles, labels and the status text before and after. Taps reach the scene as pointer events at
 * screen positions, so the tests also cover the way from a touch to the object under it.
 */
#include "app/demo_scene.h"

#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/particles.h"
#include "engine/renderer.h"
#include "engine/renderer_sprite.h"
#include "engine/ui_rect_transform.h"
#include "engine/ui_text.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

class DemoSceneTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetSize(540, 960);
    BuildDemoScene();
    Engine::Step(1.0 / 60);
  }

  // Press and release go in before the one step, so the whole tap falls in a single frame and
  // callers can check its effect at once.
  void TapAt(Vector2 screen) {
    Input::PushPointerDown(0, screen);
    Input::PushPointerUp(0, screen);
    Engine::Step(1.0 / 60);
  }

  Vector2 ScreenOf(GameObject& o) { return Camera::Main()->WorldToScreenPoint(o.GetTransform().Position()).XY(); }
  std::string Status() { return Engine::Find("Status")->GetComponent<Text>()->Value; }
};

TEST_F(DemoSceneTest, GearsTurnTogetherAndATapPowersOneUp) {
  GameObject* main = Engine::Find("Gear16");
  GameObject* driven = Engine::Find("Gear12");
  ASSERT_TRUE(main && driven);
  float mainBefore = main->GetTransform().LocalEulerAngles.Z;
  float drivenBefore = driven->GetTransform().LocalEulerAngles.Z;
  Engine::RunFor(1);
  // The driving gear turns left; the one two links down turns left too, at 16 / 12 of its speed.
  float mainTurn = main->GetTransform().LocalEulerAngles.Z - mainBefore;
  float drivenTurn = driven->GetTransform().LocalEulerAngles.Z - drivenBefore;
  EXPECT_GT(mainTurn, 10);
  // A main turn of 30 degrees asks for 40 here. The float comes first in the product; 16 / 12 on
  // its own would be 1 in integers.
  EXPECT_NEAR(drivenTurn, mainTurn * 16 / 12, 1e-3f);

  WorldText* label = main->GetTransform().GetChild(0)->Owner().GetComponent<WorldText>();
  ASSERT_EQ(label->Value, "5");
  TapAt(ScreenOf(*main));
  EXPECT_EQ(label->Value, "6");
  EXPECT_EQ(Status(), "Gear powered up to 6");
  EXPECT_GT(main->GetComponentInChildren<ParticleBurst>()->AliveCount(), 0);
  // The label stays upright while its gear turns.
  Engine::RunFor(0.5);
  EXPECT_NEAR(label->GetTransform().RotationZ(), 0, 1e-3f);
}

TEST_F(DemoSceneTest, TheButtonReversesTheGears) {
  GameObject* button = Engine::Find("Reverse");
  ASSERT_NE(button, nullptr);
  TapAt(button->GetComponent<RectTransform>()->ScreenBounds().Center());
  EXPECT_EQ(Status(), "The gears turn right");
  GameObject* main = Engine::Find("Gear16");
  // Read after the tap, so the frame stepped inside it does not count towards the reversed turn.
  float before = main->GetTransform().LocalEulerAngles.Z;
  Engine::RunFor(0.5);
  EXPECT_LT(main->GetTransform().LocalEulerAngles.Z, before);
}

}  // namespace
}  // namespace torvane
