/*
 * Checks where UI rectangles end up. The first tests give RectTransform::Resolve a parent
 * rectangle of their own and Canvas a bare screen size, so the numbers hold without a frame
 * running. The later ones build a canvas through the ui helpers, call Engine::Step, and then read
 * screen rectangles or the text calls that UiSystem::Draw makes. Screen::SetSize comes before the
 * step, because the canvas scale, and with it each pixel value, follows from the screen size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/renderer.h"
#include "engine/renderer_null.h"
#include "engine/ui_builder.h"
#include "engine/ui_system.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

using UiLayoutTest = testing::EngineTest;

// The tolerance is absolute, a thousandth of a unit or pixel, and the four fields are checked
// apart so that a failure names the one that is off.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.X, expected.X, 1e-3f);
  EXPECT_NEAR(actual.Y, expected.Y, 1e-3f);
  EXPECT_NEAR(actual.Width, expected.Width, 1e-3f);
  EXPECT_NEAR(actual.Height, expected.Height, 1e-3f);
}

// Position and Scale go into the object's transform, while the other inputs are passed to Resolve
// directly.
struct PlacementCase {
  const char* Name;
  Vector2 AnchorMin, AnchorMax, Pivot, SizeDelta, Position, Scale;
  Rect Expected;  // in the parent's units
};

TEST_F(UiLayoutTest, AnchorsPivotPositionAndScalePlaceTheRectangle) {
  const Rect parent{0, 0, 1000, 500};
  // For the top right corner the anchor is at (1000, 500) and the position moves the pivot to
  // (990, 480). The pivot is the element's own top right, so its lower left is (890, 430). With
  // stretched anchors SizeDelta is added to the span: 1000 - 20 gives 980 wide, centred with 10 on
  // each side.
  const PlacementCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {1, 1}, {450, 225, 100, 50}},
      {"top right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {1, 1}, {890, 430, 100, 50}},
      {"pivot at lower left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {10, 10}, {1, 1}, {510, 260, 100, 100}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {1, 1}, {10, 20, 980, 460}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {0, 0}, {1, 1}, {0, 400, 1000, 100}},
      {"stretched, moved", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {30, -5}, {1, 1}, {30, -5, 1000, 500}},
      {"scaled about the pivot",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, 50},
       {0, 0},
       {2, 2},
       {400, 200, 200, 100}},
      {"scaled about a corner pivot", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {0, 0}, {0.5f, 0.5f}, {0, 0, 50, 25}},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.Name);
    GameObject* o = GameObject::Create("element");
    o->GetTransform().LocalPosition = {c.Position.X, c.Position.Y, 0};
    o->GetTransform().LocalScale = {c.Scale.X, c.Scale.Y, 1};
    RectTransform::Placement p =
        RectTransform::Resolve(parent, c.AnchorMin, c.AnchorMax, c.Pivot, c.SizeDelta, o->GetTransform());
    // LocalRect is in the element's own space, so it has to go through ToParent before it can be
    // compared in the parent's units.
    ExpectRect(p.ToParent.Bounds(p.LocalRect), c.Expected);
  }
}

// The margins run left, bottom, right, top: 1000 - 10 - 30 leaves 960 and 500 - 20 - 40 leaves
// 440. The pivot is set before the call, and the result must not depend on it.
TEST_F(UiLayoutTest, StretchToParentKeepsItsMarginsForAnyPivot) {
  for (Vector2 pivot : {Vector2{0.5f, 0.5f}, Vector2{0, 1}, Vector2{0.25f, 0.75f}}) {
    GameObject* o = GameObject::Create("element");
    RectTransform* rect = o->AddComponent<RectTransform>();
    rect->Pivot = pivot;
    rect->StretchToParent(10, 20, 30, 40);
    RectTransform::Placement p = RectTransform::Resolve({0, 0, 1000, 500}, rect->AnchorMin, rect->AnchorMax,
                                                        rect->Pivot, rect->SizeDelta, o->GetTransform());
    ExpectRect(p.ToParent.Bounds(p.LocalRect), {10, 20, 960, 440});
  }
}

// Match counts only in the MatchWidthOrHeight cases; the others leave it at 0.
struct ScaleCase {
  const char* Name;
  CanvasScaleMode Mode;
  float Match;
  int Width, Height;
  float Expected;
};

TEST_F(UiLayoutTest, CanvasScaleFitsPhonesAndWideWindows) {
  // The expected factors come from a reference of 1080 by 1920. Expand takes the smaller ratio:
  // for 1920 by 1080 these are 1.778 and 0.5625, so 0.5625. An even match multiplies their square
  // roots and gives exactly 1, where a plain average would give about 1.17.
  const ScaleCase cases[] = {
      {"phone at half size", CanvasScaleMode::Expand, 0, 540, 960, 0.5f},
      {"wide window fits the height", CanvasScaleMode::Expand, 0, 1920, 1080, 1080.0f / 1920},
      {"tall phone fits the width", CanvasScaleMode::Expand, 0, 1080, 2400, 1},
      {"match height", CanvasScaleMode::MatchWidthOrHeight, 1, 1920, 1080, 1080.0f / 1920},
      {"match width", CanvasScaleMode::MatchWidthOrHeight, 0, 1920, 1080, 1920.0f / 1080},
      {"even blend of a flipped screen", CanvasScaleMode::MatchWidthOrHeight, 0.5f, 1920, 1080, 1},
      {"pixels", CanvasScaleMode::ConstantPixelSize, 0, 1920, 1080, 1},
  };
  GameObject* o = GameObject::Create("canvas");
  Canvas* canvas = o->AddComponent<Canvas>();
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.Name);
    canvas->ScaleMode = c.Mode;
    canvas->MatchWidthOrHeight = c.Match;
    EXPECT_NEAR(canvas->ScaleFactorFor(c.Width, c.Height), c.Expected, 1e-4f);
  }
}

TEST_F(UiLayoutTest, LayoutResolvesNestedElementsToScreenPixelsEachFrame) {
  Screen::SetSize(540, 960);
  Canvas* canvas = ui::CreateCanvas("canvas");
  RectTransform* panel = ui::CreateElement("panel", canvas->GetGameObject(), {200, 100});
  panel->Place({1, 1}, {0, 0}, {200, 100});
  RectTransform* inner = ui::CreateElement("inner", panel->GetGameObject());
  inner->StretchToParent(20, 20, 20, 20);
  Engine::Step(1.0 / 60);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
  // At scale 0.5 the panel is 100 by 50 pixels with its corner at (540, 960), hence (440, 910).
  // The inner margins of 20 units become 10 pixels a side.
  ExpectRect(panel->ScreenBounds(), {440, 910, 100, 50});
  ExpectRect(inner->ScreenBounds(), {450, 920, 80, 30});

  // The window grows wide: the canvas keeps the reference height, and the corner follows.
  Screen::SetSize(1920, 1080);
  panel->GetTransform().LocalPosition = {-100, 0, 0};
  Engine::Step(1.0 / 60);
  float s = 1080.0f / 1920;
  // The right edge is 100 units in from the screen's and the panel is 200 wide, so its left edge
  // lies 300 units in: 1920 - 300 * 0.5625 = 1751.25.
  ExpectRect(panel->ScreenBounds(), {1920 - 300 * s, 1080 - 100 * s, 200 * s, 100 * s});

  // An element whose object is switched off is not laid out.
  panel->GetGameObject().SetActive(false);
  Engine::Step(1.0 / 60);
  EXPECT_FALSE(inner->IsLaidOut());
  // The point lies inside the rectangle inner had in the frame before, so a stale rectangle would
  // still answer true here.
  EXPECT_FALSE(inner->ContainsScreenPoint({1800, 1050}));
}

TEST_F(UiLayoutTest, AHiddenPanelThatLetsThePointerThroughWaitsForItsLayoutUntilItShows) {
  Canvas* canvas = ui::CreateCanvas("canvas");
  RectTransform* panel = ui::CreateElement("panel", canvas->GetGameObject(), {200, 100});
  // Alpha 0 with both flags off is the state in which a frame skips the layout of what lies below
  // the panel.
  CanvasGroup* group = ui::AddCanvasGroup(panel->GetGameObject(), 0, false, false);
  RectTransform* inner = ui::CreateElement("inner", panel->GetGameObject());
  inner->StretchToParent();
  Engine::Step(1.0 / 60);
  EXPECT_FALSE(inner->IsLaidOut());

  // Asked for, the layout reaches it (a menu that measures itself before it shows).
  UiSystem::UpdateLayout();
  EXPECT_TRUE(inner->IsLaidOut());
  EXPECT_NEAR(inner->Size().X, 200, 1e-3f);

  // A hidden panel that blocks the pointer is laid out, and so is one that shows.
  group->BlocksInput = true;
  Engine::Step(1.0 / 60);
  EXPECT_TRUE(inner->IsLaidOut());
  group->BlocksInput = false;
  // Any alpha above zero counts as showing, however faint.
  group->Alpha = 0.01f;
  // The new width tells a fresh layout from the earlier one, which would still measure 200.
  panel->SizeDelta = {300, 100};
  Engine::Step(1.0 / 60);
  EXPECT_TRUE(inner->IsLaidOut());
  EXPECT_NEAR(inner->Size().X, 300, 1e-3f);
}

// Keeps what each text call was asked to draw.
class TextRecorder : public NullRenderer {
 public:
  // Value is a copy, since the string_view handed to DrawText need not outlive the call.
  struct Call {
    std::string Value;
    TextStyle Style;
    Rect Box;
  };
  void DrawText(std::string_view text, const TextStyle& style, const Rect& box) override {
    calls.push_back({std::string(text), style, box});
  }
  std::vector<Call> calls;
};

// ExpectedPixels and ExpectedBox are in screen pixels, after the canvas scale.
struct OneLineCase {
  const char* Name;
  std::string Value;
  bool ShrinkToFit;
  float TurnDegrees;
  float ExpectedPixels;
  Vector2 ExpectedBox;
};

// The null renderer measures 0.6 by 1.2 font sizes a character; the canvas is at scale 0.5.
TEST_F(UiLayoutTest, AOneLineLabelShrinksToItsBoxDownToHalfItsSizeAndIsSetUpright) {
  // Size 120 becomes 60 pixels and the 400 by 160 box 200 by 80. Nine characters at 60 need 324
  // pixels, so the size drops to 200 / (9 * 0.6) = 37.03, rounded down to 37. Twenty-four would
  // need 13.9 and stop at 30. Six give 55.6, hence 55.
  const OneLineCase cases[] = {
      {"fits as it is", "12", true, 0, 60, {200, 80}},
      {"shrinks to the width", "123456789", true, 0, 37, {200, 80}},
      {"never below half its size", "123456789012345678901234", true, 0, 30, {200, 80}},
      {"without the option it keeps its size", "123456789", false, 0, 60, {200, 80}},
      {"a turned label keeps its own box", "x31.7m", true, 90, 55, {200, 80}},
  };
  Screen::SetSize(540, 960);
  for (const OneLineCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Canvas* canvas = ui::CreateCanvas("canvas");
    RectTransform* turned = ui::CreateElement("turned", canvas->GetGameObject(), {400, 400});
    // The parent is turned, not the label. Fitting to the turned outline, 80 wide, would push the
    // size down to the lower limit.
    turned->GetTransform().LocalEulerAngles.Z = c.TurnDegrees;
    Text* text = ui::CreateText("label", turned->GetGameObject(), c.Value, 120);
    text->GetGameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 160});
    if (c.ShrinkToFit) text->SetOneLine();
    Engine::Step(1.0 / 60);
    TextRecorder recorder;
    UiSystem::Draw(recorder);
    // Asserted, not expected, because the next line indexes the first call.
    ASSERT_EQ(recorder.calls.size(), 1u);
    const TextRecorder::Call& call = recorder.calls[0];
    EXPECT_FLOAT_EQ(call.Style.SizePixels, c.ExpectedPixels);
    EXPECT_EQ(call.Style.Wrap, !c.ShrinkToFit);
    EXPECT_NEAR(call.Box.Width, c.ExpectedBox.X, 1e-3f);
    EXPECT_NEAR(call.Box.Height, c.ExpectedBox.Y, 1e-3f);
    // The old canvas has to be gone before the next case draws, or its label would be recorded as
    // a second call.
    GameObject::Destroy(&canvas->GetGameObject());
    Engine::Step(1.0 / 60);
  }
}

}  // namespace
}  // namespace torvane
