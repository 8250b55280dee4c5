/*
 * Drives the attention effects, the sound switch, the off-screen culling and the scrolling bar
 * frame by frame and compares scale, angle, position or colour at chosen times. Times add up
 * within a test, because a RunFor continues from the previous one. The switch tests also run whole
 * launches: a choice is saved, the engine is shut down, and the next launch must show it in the
 * toggle and the theme music. Engine::Shutdown ends the running scene, so canvas and switch are
 * built again after it.
 */
#include "ui/attention_effects.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/renderer_null.h"
#include "engine/renderer_scene.h"
#include "engine/ui_builder.h"
#include "ui/small_widgets.h"
#include "ui_test_support.h"

namespace torvane {
namespace {

using AttentionTest = testing::UiTest;

TEST_F(AttentionTest, PulseGrowsShrinksRestsAndStopsWhereItIs) {
  // A pulse takes one second, half up to 1.2 and half back to 1, and then rests for the 0.5 second
  // interval, so the next one begins at 1.5.
  auto* pulse =
      AddAwake<AttentionScalerGuy>("marker", [](GameObject&, AttentionScalerGuy& p) { p._attentionInterval = 0.5f; });
  Transform& t = pulse->GetTransform();
  EXPECT_TRUE(pulse->IsAttending()) << "always attending while enabled";
  RunFor(0.5);
  EXPECT_NEAR(t.LocalScale.X, 1.2f, 1e-4);
  RunFor(0.5);
  EXPECT_NEAR(t.LocalScale.X, 1.0f, 1e-4);
  RunFor(0.4);
  EXPECT_NEAR(t.LocalScale.X, 1.0f, 1e-4) << "resting between pulses";
  RunFor(0.35);  // a quarter into the next pulse
  // 0.5 + 0.5 + 0.4 + 0.35 = 1.75 seconds in, halfway through the growth: 1 + 0.2 / 2 = 1.1.
  EXPECT_NEAR(t.LocalScale.X, 1.1f, 0.01f);

  // Stopping freezes the scale where it is; the next start is what puts it back to 1.
  pulse->StopAttention();
  float stoppedAt = t.LocalScale.X;
  RunFor(1);
  EXPECT_FLOAT_EQ(t.LocalScale.X, stoppedAt);
  pulse->StartAttention();
  Engine::Step(Step);
  EXPECT_NEAR(t.LocalScale.X, 1.0f, 0.01f) << "a new start begins at the rest size";
}

TEST_F(AttentionTest, EnablingStartsOnlyAnAlwaysAttendingPulse) {
  struct Case {
    bool AlwaysAttend;
    bool StartedByHand;
    bool AttendingAfterReEnable;
  };
  // The first pulse stops on disable and starts again on enable. The second stays idle throughout,
  // and the third, started by hand, keeps attending even while disabled.
  for (const Case& c : {Case{true, false, true}, Case{false, false, false}, Case{false, true, true}}) {
    SCOPED_TRACE(std::string(c.AlwaysAttend ? "always" : "on demand") + (c.StartedByHand ? ", started" : ""));
    auto* pulse = AddAwake<AttentionScalerGuy>(
        "marker", [&](GameObject&, AttentionScalerGuy& p) { p._alwaysAttend = c.AlwaysAttend; });
    if (c.StartedByHand) pulse->StartAttention();
    pulse->GetGameObject().SetActive(false);
    EXPECT_EQ(pulse->IsAttending(), c.StartedByHand) << "only an always-attending pulse stops when disabled";
    pulse->GetGameObject().SetActive(true);
    EXPECT_EQ(pulse->IsAttending(), c.AttendingAfterReEnable);
    GameObject::Destroy(&pulse->GetGameObject());
    Engine::Step(Step);
  }
}

TEST_F(AttentionTest, SpinsTurnTheFullWayAndKeepTurning) {
  auto* rotater = AddAwake<AttentionRotaterGuy>(
      "wheel", [](GameObject& o, AttentionRotaterGuy&) { o.GetTransform().LocalEulerAngles.Z = 30; });
  GameObject* gear = GameObject::Create("gear");
  gear->AddComponent<GearShowcaseAttention>();
  // After 2.5 seconds the gear, at 90 degrees a second, reads 225, and the wheel has gained 90 on
  // its starting 30.
  RunFor(2.5);
  EXPECT_NEAR(rotater->GetTransform().LocalEulerAngles.Z, 30 + 90, 0.01f);
  EXPECT_NEAR(gear->GetTransform().LocalEulerAngles.Y, 225, 0.01f);
  RunFor(5.5);
  EXPECT_NEAR(gear->GetTransform().LocalEulerAngles.Y, 720, 0.01f) << "each loop adds a full turn";
  // 12.5 seconds in, the wheel reads 120 again because its angle starts over after a full turn;
  // without that it would read 480. The gear adds its turns up instead and read 720 after 8
  // seconds.
  RunFor(4.5);
  EXPECT_NEAR(rotater->GetTransform().LocalEulerAngles.Z, 30 + 90, 0.01f) << "the spin starts over each turn";

  rotater->StopAttention();
  gear->SetActive(false);
  float wheelZ = rotater->GetTransform().LocalEulerAngles.Z, gearY = gear->GetTransform().LocalEulerAngles.Y;
  RunFor(1);
  EXPECT_FLOAT_EQ(rotater->GetTransform().LocalEulerAngles.Z, wheelZ);
  EXPECT_FLOAT_EQ(gear->GetTransform().LocalEulerAngles.Y, gearY);
}

// The sound switch of the settings menu: a toggle with a handle on a background.
class SwitchToggleTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = ui::CreateCanvas("canvas");
  }
  // Plays an earlier launch that ends with the given choice stored. It shuts the engine down, so a
  // scene made before it is gone afterwards.
  static void SaveSwitch(bool on) {
    LaunchSaves();
    AudioManager::SetAudioState(on);
    Engine::Shutdown();
  }
  // Builds the switch in its off look: handle at x = -50, gray background, black handle. On is the
  // mirrored place, x = 50, with the two active colours. The member pointers follow the newest
  // switch and are stale after a shutdown until this is called again.
  SwitchToggle* MakeSwitch() {
    return AddAwake<SwitchToggle>(
        "soundSwitch",
        [&](GameObject& object, SwitchToggle& s) {
          object.AddComponent<RectTransform>()->SizeDelta = {200, 100};
          object.AddComponent<Image>()->Tint = Color::Clear();
          toggle = object.AddComponent<Toggle>();
          Image* background = ui::CreateImage("background", object, Color::Gray(), nullptr, {200, 100});
          handle = ui::CreateImage("handle", background->GetGameObject(), Color::Black(), nullptr, {80, 80});
          handle->GetGameObject().GetComponent<RectTransform>()->SetAnchoredPosition({-50, 0});
          backgroundImage = background;
          s.uiHandleRectTransform = handle->GetGameObject().GetComponent<RectTransform>();
          s.backgroundActiveColor = Color::Green();
          s.handleActiveColor = Color::White();
        },
        &canvas->GetGameObject());
  }
  Vector2 HandlePlace() const { return handle->GetGameObject().GetComponent<RectTransform>()->AnchoredPosition(); }

  Canvas* canvas = nullptr;
  Toggle* toggle = nullptr;
  Image* handle = nullptr;
  Image* backgroundImage = nullptr;
};

TEST_F(SwitchToggleTest, StartUpShowsTheSavedSwitchWhateverOrderThingsStartIn) {
  enum class Order { ManagerFirst, SwitchFirst, SavesLast };
  struct Case {
    const char* Name;
    Order Launch;
    bool Saved;
  };
  const Case cases[] = {
      {"manager first, saved off", Order::ManagerFirst, false},
      {"switch first, saved off", Order::SwitchFirst, false},
      {"save system made last, saved off", Order::SavesLast, false},
      {"switch first, saved on", Order::SwitchFirst, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // SetUp or the previous case left a running scene. It has to end before SaveSwitch plays its
    // own launch, and the canvas is made anew afterwards.
    Engine::Shutdown();
    SaveSwitch(c.Saved);
    canvas = ui::CreateCanvas("canvas");
    AudioManager* audio = nullptr;
    switch (c.Launch) {
      case Order::ManagerFirst:
        LaunchSaves();
        audio = LaunchAudio();
        MakeSwitch();
        break;
      case Order::SwitchFirst:
        LaunchSaves();
        MakeSwitch();
        audio = LaunchAudio();
        break;
      case Order::SavesLast:
        // Switch and audio are both made before the save system exists, so the saved choice has to
        // reach them once it arrives, within the one step below.
        MakeSwitch();
        audio = LaunchAudio();
        LaunchSaves();
        break;
    }
    Engine::Step(Step);
    EXPECT_EQ(toggle->IsOn(), c.Saved);
    EXPECT_EQ(AudioManager::IsAudioEnabled(), c.Saved);
    EXPECT_EQ(SaveSystem::GetAudioState(), c.Saved) << "the saved choice is not overwritten at start-up";
    EXPECT_EQ(audio->ThemeAudioSource->IsPlaying(), c.Saved);
    EXPECT_EQ(HandlePlace(), c.Saved ? Vector2(50, 0) : Vector2(-50, 0));
    EXPECT_EQ(backgroundImage->Tint, c.Saved ? Color::Green() : Color::Gray());
  }
}

TEST_F(SwitchToggleTest, ATapSwitchesTheSoundAtOnceAndTheNextLaunchKeepsIt) {
  LaunchSaves();
  AudioManager* audio = LaunchAudio();
  MakeSwitch();
  Engine::Step(Step);
  ASSERT_TRUE(toggle->IsOn()) << "sound is on in a fresh game";
  Vector2 centre = toggle->GetGameObject().GetComponent<RectTransform>()->ScreenBounds().Center();
  // Press and release are queued together at the middle of the switch, so a single frame handles
  // the whole tap.
  Input::PushPointerDown(0, centre);
  Input::PushPointerUp(0, centre);
  Engine::Step(Step);
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FALSE(audio->ThemeAudioSource->IsPlaying());
  EXPECT_EQ(HandlePlace(), Vector2(-50, 0));
  EXPECT_EQ(handle->Tint, Color::Black());

  Engine::Shutdown();  // killed: the switch was stored when it changed
  canvas = ui::CreateCanvas("canvas");
  LaunchSaves();
  audio = LaunchAudio();
  MakeSwitch();
  Engine::Step(Step);
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FALSE(audio->ThemeAudioSource->IsPlaying());
}

TEST_F(AttentionTest, OffScreenElementsAreHiddenAndTouchingTheEdgeCountsAsOutside) {
  Canvas* canvas = ui::CreateCanvas("canvas");
  GameObject* extra = GameObject::Create("badge");
  RectTransform* row = nullptr;
  auto* cull = AddAwake<OffScreenUI_Cull>(
      "row",
      [&](GameObject& object, OffScreenUI_Cull& c) {
        row = object.AddComponent<RectTransform>();
        row->Place({0, 0}, {100, 100}, {200, 100});
        object.AddComponent<Image>();
        c._optionalGO_to_On_Off = {extra};
      },
      &canvas->GetGameObject());
  Image* image = cull->GetGameObject().GetComponent<Image>();
  struct Case {
    const char* Name;
    Vector2 Position;
    bool Shown;
  };
  // The row is 200 wide and 100 high, placed by its lower left corner. At x = -150 a strip of 50
  // is still visible. At x = -200 its right edge lies exactly on the screen's left edge, and at y
  // = -100 its top edge lies on the bottom one; both count as outside.
  const Case cases[] = {
      {"inside", {100, 100}, true},
      {"partly outside", {-150, 100}, true},
      {"touching the left edge from outside", {-200, 100}, false},
      {"back inside", {0, 0}, true},
      {"below the screen", {0, -100}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    row->SetAnchoredPosition(c.Position);
    Engine::RunFrames(2, Step);  // laid out, then judged
    EXPECT_EQ(image->Enabled(), c.Shown);
    EXPECT_EQ(extra->ActiveSelf(), c.Shown);
  }
}

// Keeps the sprite coordinates of every triangle drawn.
class UvRecorder : public NullRenderer {
 public:
  // The spans do not own the vertices, so the coordinates are copied before the call is passed on.
  void DrawTriangles(const Sprite* sprite, std::span<const RenderVertex> vertices,
                     std::span<const int> indices) override {
    for (const RenderVertex& v : vertices) Uvs.push_back(v.Uv);
    NullRenderer::DrawTriangles(sprite, vertices, indices);
  }
  std::vector<Vector2> Uvs;
};

TEST_F(AttentionTest, ProgressBarPictureScrollsLeftWithoutEnd) {
  GameObject::Create("camera")->AddComponent<Camera>();
  SpriteRenderer* bar = nullptr;
  AddAwake<ProgressBarAnimation>("bar", [&](GameObject& object, ProgressBarAnimation& p) {
    bar = object.AddComponent<SpriteRenderer>();
    bar->Size = {4, 1};
    p._spriteRenderer = bar;
    p._animationSpeed = 0.5f;
  });
  RunFor(2.5);
  // 0.5 a second for 2.5 seconds, without wrapping back at -1.
  EXPECT_NEAR(bar->TextureOffset.X, -1.25f, 1e-3) << "each loop carries on from the last";
  EXPECT_EQ(bar->TextureOffset.Y, 0);

  // Drawn as the picture repeated: shifted a quarter, in two pieces.
  bar->TextureOffset = {-1.25f, 0};
  UvRecorder renderer;
  SceneRenderer::RenderFrame(renderer);
  // Two pieces of four corners each. An offset of -1.25 wraps to 0.75, so the first piece shows
  // the picture from 0.75 to its edge at 1, and the second the rest from 0 to 0.75.
  ASSERT_EQ(renderer.Uvs.size(), 8u);
  EXPECT_NEAR(renderer.Uvs[0].X, 0.75f, 1e-5);
  EXPECT_NEAR(renderer.Uvs[1].X, 1.0f, 1e-5);
  EXPECT_NEAR(renderer.Uvs[4].X, 0.0f, 1e-5);
  EXPECT_NEAR(renderer.Uvs[5].X, 0.75f, 1e-5);
}

}  // namespace
}  // namespace torvane
