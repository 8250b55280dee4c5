/*
 * Checks how colliders report trigger enters and exits, how their shapes meet points and each
 * other, and how point queries order their hits. Most tests place objects with Add, move them
 * through their transforms, and call Frame, which empties the shared `events` list, runs one
 * engine step and returns what the TriggerLog handlers wrote during it. Events come back as text
 * such as "a enter b", so one comparison checks who was told, about whom, and in what order. The
 * geometry tests skip the frames and ask the shapes directly, starting from an engine shut down
 * before each case.
 */
#include "engine/collider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

// Shared by the TriggerLog handlers; Frame clears it first, so reports made between frames must be
// read from here directly, before the next Frame call.
std::vector<std::string> events;

// Writes "<its object> enter|exit <the other collider's object>".
class TriggerLog : public Component {
 public:
  void OnTriggerEnter(Collider& other) override { Write("enter", other); }
  void OnTriggerExit(Collider& other) override { Write("exit", other); }
  // Runs after the enter line is written, so reports caused by the hook follow that line. Left
  // empty it does nothing, and exits do not call it.
  std::function<void(Collider&)> OnEnter;

 private:
  void Write(const char* what, Collider& other) {
    events.push_back(GetGameObject().Name + " " + what + " " + other.GetGameObject().Name);
    if (OnEnter && std::string(what) == "enter") OnEnter(other);
  }
};

class ColliderTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    events.clear();
  }

  // Returns the shape so that the caller can still set its size before the next step. The position
  // is local to `parent` when one is given. With `log` false the object has a collider but no
  // handler of its own.
  template <typename Shape = CircleCollider>
  Shape* Add(const char* name, Vector3 position, bool trigger = true, GameObject* parent = nullptr, bool log = true) {
    auto* go = GameObject::Create(name, parent);
    go->GetTransform().LocalPosition = position;
    auto* shape = go->AddComponent<Shape>();
    shape->IsTrigger = trigger;
    if (log) go->AddComponent<TriggerLog>();
    return shape;
  }

  std::vector<std::string> Frame() {
    events.clear();
    Engine::Step(0.1);
    return events;
  }

  using Events = std::vector<std::string>;
};

// An unscaled circle has radius 0.5, so two of them overlap while their centres are less than 1
// apart.
TEST_F(ColliderTest, EnterOnceWhileOverlappingThenExit) {
  auto* a = Add("a", {0, 0, 0});
  auto* b = Add("b", {5, 0, 0}, false);  // a trigger and a solid collider still report
  EXPECT_EQ(Frame(), Events{});
  // 0.9 is under the radii's sum of 1, so both sides hear of it in the next frame.
  b->GetTransform().LocalPosition = {0.9f, 0, 0};
  EXPECT_EQ(Frame(), (Events{"a enter b", "b enter a"}));
  for (int i = 0; i < 3; ++i) {
    b->GetTransform().LocalPosition.X -= 0.2f;  // moving inside repeats nothing
    EXPECT_EQ(Frame(), Events{});
  }
  b->GetTransform().LocalPosition = {1.0f, 0, 0};  // only touching: no longer overlapping
  EXPECT_EQ(Frame(), (Events{"a exit b", "b exit a"}));
  EXPECT_EQ(Frame(), Events{});
  EXPECT_TRUE(a->IsTrigger);
}

// Their centres are 0.5 apart, so the shapes do overlap; a pair needs at least one trigger to
// report.
TEST_F(ColliderTest, TwoSolidCollidersPassUnnoticed) {
  Add("a", {0, 0, 0}, false);
  Add("b", {0.5f, 0, 0}, false);
  EXPECT_EQ(Frame(), Events{});
}

// Points on the rim count as inside: a circle at x = 2 contains x = 2.5. This differs from two
// shapes, which do not overlap when they merely touch.
TEST_F(ColliderTest, ShapesFollowPositionTurnScaleAndOffset) {
  // Some cases worked out: a circle scaled {3, 1} uses the 3 in all directions, so it reaches 0.5
  // * 3 = 1.5 and holds y = 1.45. An offset of {2, 0} turned by 90 degrees lies at {0, 2}. A unit
  // box turned by 45 degrees reaches 0.707 along the axes but just 0.5 along the diagonal, where
  // {0.45, 0.45} is 0.636 out. An offset of 1 scaled by 2 puts the box's centre at 2 and its side
  // at 3, past 2.9.
  struct Case {
    const char* what;
    bool box;
    Vector3 position;
    float turnDegrees;
    Vector3 scale;
    Vector2 offset;
    Vector2 point;  // inside, or just outside when !inside
    bool inside;
  } cases[] = {
      {"circle", false, {2, 1, 0}, 0, {1, 1, 1}, {0, 0}, {2.49f, 1}, true},
      {"circle edge", false, {2, 1, 0}, 0, {1, 1, 1}, {0, 0}, {2.5f, 1}, true},
      {"circle beyond", false, {2, 1, 0}, 0, {1, 1, 1}, {0, 0}, {2.51f, 1}, false},
      {"circle takes the larger scale", false, {0, 0, 0}, 0, {3, 1, 1}, {0, 0}, {0, 1.45f}, true},
      {"circle offset turns", false, {0, 0, 0}, 90, {1, 1, 1}, {2, 0}, {0, 2.4f}, true},
      {"circle offset turns (not there)", false, {0, 0, 0}, 90, {1, 1, 1}, {2, 0}, {2, 0}, false},
      {"box", true, {0, 0, 0}, 0, {1, 1, 1}, {0, 0}, {0.49f, 0.49f}, true},
      {"box corner turned away", true, {0, 0, 0}, 45, {1, 1, 1}, {0, 0}, {0.45f, 0.45f}, false},
      {"box turned reaches further", true, {0, 0, 0}, 45, {1, 1, 1}, {0, 0}, {0.69f, 0}, true},
      {"box scaled on one axis", true, {0, 0, 0}, 0, {4, 1, 1}, {0, 0}, {1.9f, 0}, true},
      {"box scaled on one axis (other)", true, {0, 0, 0}, 0, {4, 1, 1}, {0, 0}, {0, 0.6f}, false},
      {"box offset scaled", true, {0, 0, 0}, 0, {2, 2, 1}, {1, 0}, {2.9f, 0}, true},
  };
  for (const auto& c : cases) {
    // Drops the previous case's shape, which the OverlapPoint count below would otherwise include.
    Engine::Shutdown();
    auto* go = GameObject::Create("shape");
    Transform& t = go->GetTransform();
    t.LocalPosition = c.position;
    t.LocalEulerAngles.Z = c.turnDegrees;
    t.LocalScale = c.scale;
    Collider* shape = c.box ? static_cast<Collider*>(go->AddComponent<BoxCollider>())
                            : static_cast<Collider*>(go->AddComponent<CircleCollider>());
    shape->Offset = c.offset;
    EXPECT_EQ(shape->ContainsPoint(c.point), c.inside) << c.what;
    // The query must agree with the shape itself, though no frame has run since the shape was made
    // and placed.
    EXPECT_EQ(Physics::OverlapPoint(c.point).size(), c.inside ? 1u : 0u) << c.what;
  }
}

// The cases near corners catch tests that compare upright bounds alone. A box at {0.9, 0.9} has
// its near corner at {0.4, 0.4}, 0.566 from the circle's centre and so beyond its radius. For the
// boxes at {1.1, 1.1}, the upright bounds overlap on both axes (0.393 against 0.5), and just the
// diagonal separates them: 0.707 + 0.5 is less than the 1.556 between the centres.
TEST_F(ColliderTest, PairsOfShapesOverlapOnlyWhenTheyShareArea) {
  struct Case {
    const char* what;
    bool boxA, boxB;
    Vector3 b;    // position of B; A sits at the origin, unturned
    float turnB;  // degrees
    bool overlap;
  } cases[] = {
      {"circles apart", false, false, {1.01f, 0, 0}, 0, false},
      {"circles touching", false, false, {1, 0, 0}, 0, false},
      {"circles sharing", false, false, {0.99f, 0, 0}, 0, true},
      {"circle beside a box's side", false, true, {0.99f, 0, 0}, 0, true},
      {"circle off a box's corner", false, true, {0.9f, 0.9f, 0}, 0, false},
      {"circle off a box's side", false, true, {1.1f, 0, 0}, 0, false},
      {"a turned box's corner reaches the circle", false, true, {1.1f, 0, 0}, 45, true},
      {"boxes apart", true, true, {1.1f, 0, 0}, 0, false},
      {"a turned box's corner reaches across", true, true, {1.1f, 0, 0}, 45, true},
      {"turned boxes apart on the diagonal", true, true, {1.1f, 1.1f, 0}, 45, false},
      {"boxes sharing", true, true, {0.9f, 0.2f, 0}, 10, true},
  };
  for (const auto& c : cases) {
    Engine::Shutdown();
    auto make = [](const char* name, bool box, Vector3 at, float turn) -> Collider* {
      auto* go = GameObject::Create(name);
      go->GetTransform().LocalPosition = at;
      go->GetTransform().LocalEulerAngles.Z = turn;
      if (box) return go->AddComponent<BoxCollider>();
      return go->AddComponent<CircleCollider>();
    };
    Collider* a = make("a", c.boxA, {0, 0, 0}, 0);
    Collider* b = make("b", c.boxB, c.b, c.turnB);
    EXPECT_EQ(a->Overlaps(*b), c.overlap) << c.what;
    // Asked both ways round, since a circle against a box and a box against a circle must give one
    // answer.
    EXPECT_EQ(b->Overlaps(*a), c.overlap) << c.what;
  }
}

// Switching off reports the exits inside the call itself, while switching on again reports its
// enters in the next frame.
TEST_F(ColliderTest, DisablingDeactivatingOrDestroyingEndsTheOverlapAtOnce) {
  auto* a = Add("a", {0, 0, 0});
  auto* b = Add("b", {0.5f, 0, 0});
  EXPECT_EQ(Frame(), (Events{"a enter b", "b enter a"}));

  // The checks after SetEnabled and SetActive read the list without calling Frame, so the enters
  // above must be removed by hand.
  events.clear();
  b->SetEnabled(false);
  EXPECT_EQ(events, (Events{"a exit b", "b exit a"}));
  EXPECT_EQ(Frame(), Events{});
  b->SetEnabled(true);
  EXPECT_EQ(Frame(), (Events{"a enter b", "b enter a"}));

  events.clear();
  b->GetGameObject().SetActive(false);  // b's own handler is switched off too
  EXPECT_EQ(events, (Events{"a exit b"}));
  b->GetGameObject().SetActive(true);
  EXPECT_EQ(Frame(), (Events{"a enter b", "b enter a"}));

  // Destroy waits for the step, so the exit shows up in the events of the following Frame.
  GameObject::Destroy(&b->GetGameObject());
  EXPECT_EQ(Frame(), (Events{"a exit b"})) << "told at the end of the frame; the destroyed side hears nothing";
  EXPECT_EQ(Frame(), Events{});
  EXPECT_TRUE(a->IsActiveAndEnabled());
}

// Disabling b inside a's handler sends both exits at once, before b was told of the enter. So b
// hears an exit without an enter, and the pair of a and c must still be handled afterwards.
TEST_F(ColliderTest, AHandlerThatDisablesTheOtherEndsThatPairOnly) {
  auto* a = Add("a", {0, 0, 0});
  auto* b = Add("b", {0.5f, 0, 0});
  // Exactly 1 from b, so these two merely touch and add no events of their own.
  Add("c", {-0.5f, 0, 0});
  a->GetGameObject().GetComponent<TriggerLog>()->OnEnter = [b](Collider& other) {
    if (&other == b) b->SetEnabled(false);
  };
  EXPECT_EQ(Frame(), (Events{"a enter b", "a exit b", "b exit a", "a enter c", "c enter a"}));
  EXPECT_EQ(Frame(), Events{});
}

// A collider without a handler on its own object passes its reports up to the parent's handler.
// The other side is still told which collider it met.
TEST_F(ColliderTest, APartOfABodyReportsToTheBody) {
  // A gear: its own collider and handler, and two teeth on its rim that carry only colliders;
  // a third tooth has a handler of its own.
  auto* gear = Add("gear", {0, 0, 0}, false, nullptr, true);
  // The teeth sit 1 from the centre, so they overlap this circle, and the first Frame would report
  // them if parts of one body counted.
  gear->Radius = 1.05f;  // covers its own teeth
  GameObject* body = &gear->GetGameObject();
  Add("tooth1", {1, 0, 0}, true, body, false)->Radius = 0.1f;
  Add("tooth2", {-1, 0, 0}, true, body, false)->Radius = 0.1f;
  Add("tooth3", {0, 1, 0}, true, body, true)->Radius = 0.1f;
  EXPECT_EQ(Frame(), Events{}) << "a body's colliders do not trigger each other";

  // The peg is 1.18 from the gear's centre: beyond the gear's own circle (1.05 + 0.1 = 1.15) but
  // within reach of tooth1 (0.18 is less than 0.1 + 0.1). The gear's line can therefore come from
  // its tooth alone.
  Add("peg", {1.18f, 0, 0}, true)->Radius = 0.1f;
  EXPECT_EQ(Frame(), (Events{"gear enter peg", "peg enter tooth1"}));
  GameObject::Destroy(Engine::Find("peg"));
  // Carries out the destroy and uses up its exit reports, so they do not mix with the events of
  // the second peg.
  Engine::Step(0.1);
  Add("peg", {0, 1.18f, 0}, true)->Radius = 0.1f;
  // tooth3 has a handler, so the report stops there and the gear hears nothing.
  EXPECT_EQ(Frame(), (Events{"tooth3 enter peg", "peg enter tooth3"}));
}

TEST_F(ColliderTest, TeethOnATurningRimMeetAGearOncePerPass) {
  // Teeth are positioned by their parent's turn: four teeth at 90 degrees, the rim turned 30
  // degrees a frame, a gear beside the rim at x = 1.5. Each tooth enters once as it passes.
  auto* rim = GameObject::Create("rim");
  int hits = 0;
  struct Counter : Component {
    int* Hits = nullptr;
    void OnTriggerEnter(Collider&) override { ++*Hits; }
  };
  // The teeth have no handlers, so the hits of all four arrive at this one counter on the rim.
  rim->AddComponent<Counter>()->Hits = &hits;
  for (int i = 0; i < 4; ++i) {
    auto* tooth = GameObject::Create("tooth", rim);
    float angle = 90.0f * i * 3.14159265f / 180.0f;
    tooth->GetTransform().LocalPosition = {std::cos(angle), std::sin(angle), 0};
    tooth->GetTransform().LocalEulerAngles.Z = 90.0f * i;  // pointing outwards
    auto* shape = tooth->AddComponent<BoxCollider>();
    // Half of 0.3 puts the tip at 1.15 from the rim's centre, just past the gear's near side at
    // 1.5 - 0.4 = 1.1. One frame's turn of 30 degrees takes it clear again.
    shape->Size = {0.3f, 0.1f};
    shape->IsTrigger = true;
  }
  auto* other = GameObject::Create("gear");
  other->GetTransform().LocalPosition = {1.5f, 0, 0};
  other->AddComponent<CircleCollider>()->Radius = 0.4f;
  for (int frame = 0; frame < 24; ++frame) {  // two turns
    Engine::Step(0.1);
    // Turned after the step, so the first frame sees tooth 0 already at the gear.
    rim->GetTransform().LocalEulerAngles.Z += 30;
  }
  // A tooth points at the gear in every third frame (90 / 30), which gives 24 / 3 = 8.
  EXPECT_EQ(hits, 8);
}

// Hits are sorted by depth, smallest Z first, and at equal depth the collider enabled last comes
// first.
TEST_F(ColliderTest, OverlapPointListsTopMostFirst) {
  auto* early = Add<BoxCollider>("early", {0, 0, 0});
  auto* late = Add<BoxCollider>("late", {0.2f, 0, 0});
  auto* lifted = Add("lifted", {0.1f, 0, -1});  // nearer the camera
  auto* off = Add("off", {0, 0, -2});
  auto* away = Add("away", {3, 0, -3});
  // With Z = -2 it would lead the list if disabled colliders were found.
  off->SetEnabled(false);
  std::vector<Collider*> found;
  Physics::OverlapPoint({0.1f, 0.1f}, found);
  EXPECT_EQ(found, (std::vector<Collider*>{lifted, late, early}));
  early->SetEnabled(false);
  early->SetEnabled(true);  // enabled last now: over `late` at the same depth
  EXPECT_EQ(Physics::OverlapPoint({0.1f, 0.1f}), (std::vector<Collider*>{lifted, early, late}));
  EXPECT_EQ(Physics::OverlapPoint({3, 0}), (std::vector<Collider*>{away}));
  EXPECT_TRUE(Physics::OverlapPoint({10, 10}).empty());
}

}  // namespace
}  // namespace torvane

namespace torvane {
namespace {

// Circles and turned boxes of many sizes drifting over each other: the enters and exits,
// kept as a set of touching pairs, match every pair tested directly, frame after frame.
TEST_F(ColliderTest, EntersAndExitsFollowEveryOverlapAmongManyMovingShapes) {
  std::vector<Collider*> shapes;
  uint32_t seed = 12345;
  // The seed wraps at 32 bits. Dropping the low 8 leaves 24, which a float holds exactly, so
  // dividing by 2^24 stays below 1.
  auto next = [&seed] {  // a small fixed sequence in [0, 1)
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
  };
  for (int i = 0; i < 40; ++i) {
    const std::string name = std::string("s").append(std::to_string(i));
    const Vector3 at(next() * 20 - 10, next() * 6 - 3, 0);
    // Thirds choose the shape and halves choose the trigger flag, so boxes and circles both come
    // as triggers and as solids.
    if (i % 3 == 0) {
      auto* box = Add<BoxCollider>(name.c_str(), at, i % 2 == 0);
      box->Size = Vector2(0.5f + next() * 3, 0.2f + next());
      box->GetTransform().LocalEulerAngles.Z = next() * 360;
      shapes.push_back(box);
    } else {
      auto* circle = Add(name.c_str(), at, i % 2 == 0);
      circle->Radius = 0.1f + next() * 1.5f;
      shapes.push_back(circle);
    }
  }
  // Holds ordered pairs of (told, other), so one overlap is two entries, one for each side.
  std::set<std::pair<std::string, std::string>> touching;
  for (int frame = 0; frame < 60; ++frame) {
    for (size_t i = 0; i < shapes.size(); ++i) {
      Vector3& p = shapes[i]->GetTransform().LocalPosition;
      // The shape's index shifts the phase, so neighbours move differently and pairs keep meeting
      // and parting.
      p.X += std::sin(static_cast<float>(frame + i)) * 0.4f;
      p.Y += std::cos(static_cast<float>(frame * 2 + i)) * 0.2f;
    }
    for (const std::string& e : Frame()) {
      // Names contain no spaces, so the first and last space split the line: "s3 enter s17" has
      // them at 2 and 8, leaving "s3", "enter" and "s17".
      const size_t first = e.find(' '), second = e.rfind(' ');
      const std::string self = e.substr(0, first), other = e.substr(second + 1);
      if (e.substr(first + 1, second - first - 1) == "enter") {
        // emplace reports false for a pair already present, so a repeated enter fails here, as an
        // exit without an enter fails below.
        EXPECT_TRUE(touching.emplace(self, other).second) << "frame " << frame << ": " << e;
      } else {
        EXPECT_EQ(touching.erase({self, other}), 1u) << "frame " << frame << ": " << e;
      }
    }
    std::set<std::pair<std::string, std::string>> expected;
    for (Collider* a : shapes) {
      for (Collider* b : shapes) {
        // Pairs of two solids are left out because they report nothing even when they overlap.
        if (a == b || (!a->IsTrigger && !b->IsTrigger) || !a->Overlaps(*b)) continue;
        expected.emplace(a->GetGameObject().Name, b->GetGameObject().Name);
      }
    }
    // Stops at the first mismatch: the set carries over, so later frames would repeat the same
    // error.
    ASSERT_EQ(touching, expected) << "frame " << frame;
  }
  // Guards against a run where nothing overlaps at the end and both sets agree by being empty.
  EXPECT_FALSE(touching.empty());
}

}  // namespace
}  // namespace torvane
