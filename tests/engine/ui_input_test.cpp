#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/renderer.h"
#include "engine/ui_builder.h"
#include "engine/ui_system.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

std::vector<std::string> trace;

// Logs every pointer event it takes as "<object>:<event>".
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
 public:
  void OnPointerDown(PointerEventData&) override { Log("Down"); }
  void OnPointerUp(PointerEventData&) override { Log("Up"); }
  void OnPointerClick(PointerEventData&) override { Log("Click"); }
  void OnBeginDrag(PointerEventData& e) override {
    Log("BeginDrag");
    lastDelta = e.Delta;
  }
  void OnDrag(PointerEventData& e) override {
    Log("Drag");
    lastDelta = e.Delta;
    lastPress = e.PointerPress.Get();
  }
  void OnEndDrag(PointerEventData&) override { Log("EndDrag"); }
  Vector2 lastDelta;
  GameObject* lastPress = nullptr;

 private:
  void Log(const std::string& what) { trace.push_back(GetGameObject().Name + ":" + what); }
};

// A 1000 x 1000 screen with a canvas of the same size, so canvas units are pixels.
class UiInputTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    trace.clear();
    Screen::SetSize(1000, 1000);
    canvas = ui::CreateCanvas("canvas");
    canvas->ReferenceResolution = {1000, 1000};
  }

  // An image at a place of the canvas (centre, size) with a recorder.
  PointerRecorder* Target(const std::string& name, Vector2 centre, Vector2 size, GameObject* parent = nullptr) {
    Image* image = ui::CreateImage(name, parent ? *parent : canvas->GetGameObject(), Color::White(), nullptr, size);
    image->GetGameObject().GetComponent<RectTransform>()->Place({0, 0}, centre - size * 0.5f, size);
    return image->GetGameObject().AddComponent<PointerRecorder>();
  }

  void Tap(Vector2 at) {
    Input::PushPointerDown(0, at);
    Input::PushPointerUp(0, at);
    Engine::Step(1.0 / 60);
  }

  Canvas* canvas = nullptr;
};

TEST_F(UiInputTest, TopMostElementTakesTheTap) {
  Target("back", {500, 500}, {400, 400});
  Target("front", {600, 600}, {400, 400});
  Tap({650, 650});
  EXPECT_EQ(trace, (std::vector<std::string>{"front:Down", "front:Up", "front:Click"}));

  trace.clear();
  Tap({350, 350});  // only the back element is there
  EXPECT_EQ(trace, (std::vector<std::string>{"back:Down", "back:Up", "back:Click"}));

  // The canvas with the higher sort order is on top, whichever was made first.
  Canvas* overlay = ui::CreateCanvas("overlay", 5);
  overlay->ReferenceResolution = {1000, 1000};
  Target("overlayItem", {600, 600}, {100, 100}, &overlay->GetGameObject());
  canvas->SortOrder = 10;
  trace.clear();
  Tap({600, 600});
  EXPECT_EQ(trace.front(), "front:Down");
  canvas->SortOrder = 0;
  trace.clear();
  Tap({600, 600});
  EXPECT_EQ(trace.front(), "overlayItem:Down");

  trace.clear();
  Tap({50, 50});  // nothing there
  EXPECT_TRUE(trace.empty());
}

TEST_F(UiInputTest, CanvasGroupBlocksOrLetsThroughWhatIsBehind) {
  struct Case {
    const char* Name;
    float Alpha;
    bool BlocksInput;
    bool ButtonClicked;
  };
  const Case cases[] = {
      {"shown panel swallows the tap", 1, true, false},
      {"invisible panel that still blocks", 0, true, false},
      {"hidden panel lets it through", 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    int clicks = 0;
    Button* button = ui::CreateButton("button", canvas->GetGameObject(), "Go", [&] { ++clicks; });
    Image* panel = ui::CreateImage("panel", canvas->GetGameObject(), Color(0, 0, 0, 0.5f));
    panel->GetGameObject().GetComponent<RectTransform>()->StretchToParent();
    ui::AddCanvasGroup(panel->GetGameObject(), c.Alpha, true, c.BlocksInput);
    // The group reaches its children too.
    Target("panelChild", {500, 500}, {50, 50}, &panel->GetGameObject());
    trace.clear();
    Tap({500, 500});
    EXPECT_EQ(clicks, c.ButtonClicked ? 1 : 0);
    EXPECT_EQ(trace.empty(), c.ButtonClicked);
    GameObject::Destroy(&button->GetGameObject());
    GameObject::Destroy(&panel->GetGameObject());
    Engine::Step(1.0 / 60);
  }
}

TEST_F(UiInputTest, DisabledButtonsTakeThePointerButDoNotClick) {
  int clicks = 0;
  Target("behind", {500, 500}, {600, 600});
  Button* button = ui::CreateButton("button", canvas->GetGameObject(), "Go", [&] { ++clicks; });

  button->Interactable = false;
  Tap({500, 500});
  Engine::Step(1.0 / 60);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(trace.empty()) << "the disabled button still covers what is behind it";
  EXPECT_EQ(button->TargetGraphic->StateTint, button->DisabledTint);

  // A group that is not interactable disables the buttons under it.
  button->Interactable = true;
  CanvasGroup* group = ui::AddCanvasGroup(button->GetGameObject(), 1, false, true);
  Tap({500, 500});
  Engine::Step(1.0 / 60);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_EQ(button->TargetGraphic->StateTint, button->DisabledTint);

  group->Interactable = true;
  Tap({500, 500});
  Engine::Step(1.0 / 60);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->TargetGraphic->StateTint, button->NormalTint);
}

TEST_F(UiInputTest, ClickNeedsTheReleaseOnTheSameHandler) {
  Target("a", {200, 500}, {200, 200});
  Target("b", {800, 500}, {200, 200});
  Input::PushPointerDown(0, {200, 500});
  Input::PushPointerMove(0, {800, 500});
  Input::PushPointerUp(0, {800, 500});
  Engine::Step(1.0 / 60);
  // The element that took the press hears the release (and, having a drag handler, the
  // drag); the one under the release gets nothing, and nobody a click.
  EXPECT_EQ(trace, (std::vector<std::string>{"a:Down", "a:BeginDrag", "a:Drag", "a:Up", "a:EndDrag"}));
}

TEST_F(UiInputTest, DragBeginsPastTheThresholdAndCancelsTheClick) {
  PointerRecorder* r = Target("gear", {500, 500}, {200, 200});
  Input::PushPointerDown(0, {500, 500});
  Input::PushPointerMove(0, {505, 500});  // inside the threshold
  Engine::Step(1.0 / 60);
  EXPECT_EQ(trace, (std::vector<std::string>{"gear:Down"}));

  Input::PushPointerMove(0, {530, 500});
  Input::PushPointerMove(0, {530, 540});
  Engine::Step(1.0 / 60);
  EXPECT_EQ(trace, (std::vector<std::string>{"gear:Down", "gear:BeginDrag", "gear:Drag", "gear:Drag"}));
  EXPECT_EQ(r->lastDelta, (Vector2{0, 40}));
  EXPECT_EQ(r->lastPress, &r->GetGameObject());

  // Far outside the element the drag goes on, and the release ends it without a click.
  Input::PushPointerMove(0, {900, 900});
  Input::PushPointerUp(0, {900, 900});
  Engine::Step(1.0 / 60);
  EXPECT_EQ(trace, (std::vector<std::string>{"gear:Down", "gear:BeginDrag", "gear:Drag", "gear:Drag", "gear:Drag",
                                             "gear:Up", "gear:EndDrag"}));
}

TEST_F(UiInputTest, EventsBubbleToTheNearestParentWithAHandler) {
  PointerRecorder* parent = Target("row", {500, 500}, {400, 200});
  Image* icon = ui::CreateImage("icon", parent->GetGameObject(), Color::White(), nullptr, {50, 50});
  Tap({500, 500});
  EXPECT_EQ(trace, (std::vector<std::string>{"row:Down", "row:Up", "row:Click"}));

  // A disabled handler does not count; the event goes on up.
  PointerRecorder* own = icon->GetGameObject().AddComponent<PointerRecorder>();
  own->SetEnabled(false);
  trace.clear();
  Tap({500, 500});
  EXPECT_EQ(trace.front(), "row:Down");
  own->SetEnabled(true);
  trace.clear();
  Tap({500, 500});
  EXPECT_EQ(trace.front(), "icon:Down");
}

TEST_F(UiInputTest, TouchCountFramesFlagsAndTheBackKey) {
  Input::PushPointerDown(0, {100, 100});
  Input::PushPointerDown(1, {200, 200});
  Engine::Step(1.0 / 60);
  EXPECT_EQ(Input::TouchCount(), 2);
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_FALSE(Input::GetBackKeyDown());

  Input::PushPointerUp(1, {200, 200});
  Input::PushBackKey();
  Engine::Step(1.0 / 60);
  EXPECT_EQ(Input::TouchCount(), 1);
  EXPECT_FALSE(Input::GetPointerDown()) << "only in the frame it went down";
  EXPECT_FALSE(Input::GetPointerUp()) << "pointer 1 is not the primary pointer";
  EXPECT_TRUE(Input::GetBackKeyDown());

  Input::PushPointerUp(0, {120, 90});
  Engine::Step(1.0 / 60);
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FALSE(Input::GetBackKeyDown());
  EXPECT_EQ(Input::PointerPosition(0), (Vector2{120, 90}));
}

TEST_F(UiInputTest, HandlersSeeTheLayoutThatEarlierHandlersChanged) {
  // The first tap opens a dialog over the button; the second tap of the same frame hits it.
  int clicks = 0;
  GameObject* dialogObject = nullptr;
  ui::CreateButton("open", canvas->GetGameObject(), "Open", [&] {
    ++clicks;
    dialogObject->SetActive(true);
  });
  Image* dialog = ui::CreateImage("dialog", canvas->GetGameObject());
  dialog->GetGameObject().GetComponent<RectTransform>()->StretchToParent();
  dialog->GetGameObject().AddComponent<PointerRecorder>();
  dialogObject = &dialog->GetGameObject();
  dialogObject->SetActive(false);
  Input::PushPointerDown(0, {500, 500});
  Input::PushPointerUp(0, {500, 500});
  Input::PushPointerDown(0, {500, 500});
  Input::PushPointerUp(0, {500, 500});
  Engine::Step(1.0 / 60);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(trace, (std::vector<std::string>{"dialog:Down", "dialog:Up", "dialog:Click"}));
}

TEST_F(UiInputTest, ToggleFlipsOnClickAndShowsItsCheckmark) {
  std::vector<bool> changes;
  Toggle* toggle =
      ui::CreateToggle("sound", canvas->GetGameObject(), "Sound", false, [&](bool on) { changes.push_back(on); });
  Tap({500, 500});
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(toggle->Checkmark->Enabled());
  Tap({500, 500});
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FALSE(toggle->Checkmark->Enabled());
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(UiInputTest, ScrollViewDragsItsContentWithinRangeAndMasksIt) {
  // A 400 x 500 view on 2000 units of content; a button sits in the content's first row.
  ScrollView* scroll = ui::CreateScrollView("list", canvas->GetGameObject(), {400, 500}, true, 2000);
  int clicks = 0;
  Button* row = ui::CreateButton("row", scroll->Content->GetGameObject(), "Row", [&] { ++clicks; }, {400, 100});
  row->GetGameObject().GetComponent<RectTransform>()->Place({0.5f, 1}, {0, 0}, {400, 100});
  Engine::Step(1.0 / 60);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);

  // Dragging up from the row scrolls the list by as much; the row gets no click.
  Input::PushPointerDown(0, {500, 700});
  Input::PushPointerMove(0, {500, 800});
  Input::PushPointerMove(0, {500, 1000});
  Input::PushPointerUp(0, {500, 1000});
  Engine::Step(1.0 / 60);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 300.0f / 1500, 1e-4f);

  // The row now lies above the view: the mask keeps it from taking taps there.
  Engine::Step(1.0 / 60);
  Tap({500, 1000 - 1});
  Tap({500, 760});
  EXPECT_EQ(clicks, 0);

  // Pulling down past the top stops at the top.
  scroll->Inertia = false;
  Input::PushPointerDown(0, {500, 500});
  Input::PushPointerMove(0, {500, 100});
  Input::PushPointerMove(0, {500, 0});
  Input::PushPointerUp(0, {500, 0});
  Engine::Step(1.0 / 60);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
  Tap({500, 700});
  EXPECT_EQ(clicks, 1);

  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4f);
  EXPECT_NEAR(scroll->Content->GetTransform().LocalPosition.Y, 1500, 1e-3f);
}

TEST_F(UiInputTest, PointerReachesCollidersWhereNoInterfaceCovers) {
  // A 10 x 10 unit view of the board: 100 pixels a unit, the origin at the centre.
  GameObject* cam = GameObject::Create("camera");
  cam->GetTransform().LocalPosition = {0, 0, -10};
  cam->AddComponent<Camera>();
  auto gear = [](const char* name, Vector3 at) {
    GameObject* o = GameObject::Create(name);
    o->GetTransform().LocalPosition = at;
    o->AddComponent<CircleCollider>()->Radius = 1;
    return o->AddComponent<PointerRecorder>();
  };
  gear("low", {0, 0, 0});
  PointerRecorder* lifted = gear("lifted", {0.5f, 0, -1});
  // A tooth: a small trigger on the rim of the lifted gear, on an object of its own.
  GameObject* tooth = GameObject::Create("tooth", &lifted->GetGameObject());
  tooth->GetTransform().LocalPosition = {1.2f, 0, 0};
  CircleCollider* toothCollider = tooth->AddComponent<CircleCollider>();
  toothCollider->Radius = 0.3f;
  toothCollider->IsTrigger = true;
  Target("button", {440, 560}, {30, 30});  // over the low gear

  Tap({500 - 80, 500});   // only the low gear is there
  Tap({500 + 40, 500});   // both: the lifted one is nearer the camera
  Tap({500 + 165, 500});  // the tooth, part of the lifted gear
  Tap({440, 560});        // the interface over the board
  Tap({500 - 350, 900});  // nothing
  EXPECT_EQ(trace, (std::vector<std::string>{"low:Down", "low:Up", "low:Click", "lifted:Down", "lifted:Up",
                                             "lifted:Click", "lifted:Down", "lifted:Up", "lifted:Click", "button:Down",
                                             "button:Up", "button:Click"}));
}

TEST_F(UiInputTest, CameraTurnsScreenPositionsIntoBoardPoints) {
  Screen::SetSize(1000, 500);
  GameObject* o = GameObject::Create("camera");
  o->GetTransform().LocalPosition = {2, 3, -10};
  Camera* camera = o->AddComponent<Camera>();
  camera->OrthographicSize = 5;
  EXPECT_EQ(Camera::Main(), camera);
  EXPECT_EQ(camera->ScreenToWorldPoint({500, 250, 10}), (Vector3{2, 3, 0}));
  EXPECT_EQ(camera->ScreenToWorldPoint({0, 0, 10}), (Vector3{-8, -2, 0}));
  Vector3 back = camera->WorldToScreenPoint({4.5f, -1, 0});
  EXPECT_EQ(camera->ScreenToWorldPoint(back), (Vector3{4.5f, -1, 0}));
  EXPECT_FLOAT_EQ(back.Z, 10);
}

}  // namespace
}  // namespace torvane
