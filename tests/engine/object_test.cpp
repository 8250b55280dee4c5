/*
 * Checks the life of game objects and components: callback order, activation, deferred
 * destruction, parent transforms, singletons and scene loads. Recorder components append their
 * name and callback to the shared `trace` list, so the order across several objects can be
 * compared in one go. Destroy and LoadScene take effect in a following Engine::Step, while
 * LoadSceneImmediately and Shutdown act inside the call, and the tests check state on both sides
 * of that border. Ref handles show when an object is really gone, since they turn false once it is
 * freed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/singleton.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

// Outlives a single test, so SetUp empties it; tests also clear it to look at one stage alone.
std::vector<std::string> trace;

class Recorder : public Component {
 public:
  explicit Recorder(std::string name) : name(std::move(name)) {}

 protected:
  void Awake() override { trace.push_back(name + ".Awake"); }
  void OnEnable() override { trace.push_back(name + ".OnEnable"); }
  void Start() override { trace.push_back(name + ".Start"); }
  void Update() override { trace.push_back(name + ".Update"); }
  void OnDisable() override { trace.push_back(name + ".OnDisable"); }
  void OnDestroy() override { trace.push_back(name + ".OnDestroy"); }

 private:
  std::string name;
};

class ObjectTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    trace.clear();
  }
};

// Awake and OnEnable run inside AddComponent, while Start waits for the first step and comes just
// before the first Update.
TEST_F(ObjectTest, LifecycleOrderAndDeferredDestroy) {
  auto* go = GameObject::Create("go");
  auto* rec = go->AddComponent<Recorder>("r");
  EXPECT_EQ(trace, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  Engine::Step(0.1);
  Engine::Step(0.1);
  EXPECT_EQ(trace, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update"}));

  trace.clear();
  // The step while disabled adds no Update, and enabling again repeats OnEnable but not Awake.
  rec->SetEnabled(false);
  Engine::Step(0.1);
  rec->SetEnabled(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));

  trace.clear();
  Ref<GameObject> ref(go);
  GameObject::Destroy(go);
  // Destroy has merely queued the object: it is still alive and none of its callbacks have run.
  EXPECT_TRUE(ref);
  EXPECT_TRUE(trace.empty());
  Engine::Step(0.1);
  EXPECT_FALSE(ref);
  // The component was enabled, yet the step that frees it gives it no further Update.
  EXPECT_EQ(trace, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
}

// A component added under an inactive parent holds back even Awake until the parent is first
// activated.
TEST_F(ObjectTest, InactiveObjectWakesOnFirstActivationAndChildrenGoWithParent) {
  auto* parent = GameObject::Create("parent");
  parent->SetActive(false);
  auto* child = GameObject::Create("child", parent);
  child->AddComponent<Recorder>("c");
  Engine::Step(0.1);
  EXPECT_TRUE(trace.empty());
  parent->SetActive(true);
  Engine::Step(0.1);
  EXPECT_EQ(trace, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update"}));

  Ref<GameObject> childRef(child);
  GameObject::Destroy(parent);
  Engine::Step(0.1);
  EXPECT_FALSE(childRef);
  // Destroying the parent freed the child as well, with no separate call for it.
  EXPECT_EQ(Engine::ObjectCount(), 0u);
}

// One recorder is switched off by itself and another through its object, so both ways back into
// the update list are covered.
TEST_F(ObjectTest, UpdatesKeepCreationOrderWhenComponentsComeBack) {
  std::vector<GameObject*> objects;
  std::vector<Recorder*> recorders;
  for (const char* name : {"a", "b", "c"}) {
    objects.push_back(GameObject::Create(name));
    recorders.push_back(objects.back()->AddComponent<Recorder>(name));
  }
  Engine::Step(0.1);
  recorders[0]->SetEnabled(false);
  objects[1]->SetActive(false);
  trace.clear();
  Engine::Step(0.1);
  EXPECT_EQ(trace, (std::vector<std::string>{"c.Update"}));

  // Back in the reverse order, yet updated in the order they were made.
  objects[1]->SetActive(true);
  recorders[0]->SetEnabled(true);
  // Removes the OnDisable and OnEnable lines, leaving the Update order alone to compare.
  trace.clear();
  Engine::Step(0.1);
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Update", "b.Update", "c.Update"}));
}

TEST_F(ObjectTest, TransformFollowsParent) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent);
  parent->GetTransform().LocalPosition = {10, 0, 0};
  parent->GetTransform().LocalEulerAngles = {0, 0, 90};
  parent->GetTransform().LocalScale = {2, 2, 1};
  child->GetTransform().LocalPosition = {1, 0, 0};
  // Scale, turn, then move: {1, 0} becomes {2, 0}, then {0, 2}, then {10, 2}.
  Vector3 world = child->GetTransform().Position();
  EXPECT_NEAR(world.X, 10, 1e-5);
  EXPECT_NEAR(world.Y, 2, 1e-5);
  // The same steps backwards: {10, 4} less the parent's position is {0, 4}, turned back it is {4,
  // 0}, and halved {2, 0}.
  child->GetTransform().SetPosition({10, 4, 0});
  EXPECT_NEAR(child->GetTransform().LocalPosition.X, 2, 1e-5);
  EXPECT_NEAR(child->GetTransform().LocalPosition.Y, 0, 1e-5);

  // The depth alone, as the draw order reads it, agrees with the whole position.
  auto* grandchild = GameObject::Create("grandchild", child);
  parent->GetTransform().LocalPosition.Z = -1.5f;
  // A depth scale other than 1 makes the shortcut multiply along the chain: the child lies at -1.5
  // + 3 * 0.25 = -0.75 and the grandchild at -0.75 + 3 * -0.5 = -2.25. The turns are about Z and
  // leave depth unchanged.
  parent->GetTransform().LocalScale.Z = 3;
  child->GetTransform().LocalPosition.Z = 0.25f;
  child->GetTransform().LocalEulerAngles = {0, 0, 33};
  grandchild->GetTransform().LocalPosition = {2, -1, -0.5f};
  grandchild->GetTransform().LocalScale = {1, 1, 0.5f};
  for (GameObject* o : {parent, child, grandchild}) {
    EXPECT_FLOAT_EQ(o->GetTransform().PositionZ(), o->GetTransform().Position().Z) << o->Name;
  }
}

class Manager : public Singleton<Manager> {
 protected:
  void Awake() override {
    // A failed claim means that another instance holds the place, and this object is then
    // destroyed; any set-up belongs after this line.
    if (!ClaimInstance()) return;
  }
};

TEST_F(ObjectTest, SecondSingletonDestroysItself) {
  auto* first = GameObject::Create("first")->AddComponent<Manager>();
  auto* secondObject = GameObject::Create("second");
  Ref<GameObject> second(secondObject);
  // The claim fails during this call, but the object is freed in the next step, so until then both
  // exist and Instance must keep naming the first.
  secondObject->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), first);
  Engine::Step(0.1);
  EXPECT_FALSE(second);
  EXPECT_EQ(Manager::Instance(), first);
  GameObject::Destroy(&first->GetGameObject());
  Engine::Step(0.1);
  // Destroying the holder clears the instance, so no pointer to a freed component remains.
  EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(ObjectTest, SceneLoadKeepsSurvivorsAndReplacesTheRest) {
  std::vector<int> loaded;
  // A scene's index is its place in this list, and its function creates the scene's objects.
  SceneManager::SetBuildList({
      {"zero", [] { GameObject::Create("in zero")->AddComponent<Recorder>("z"); }},
      {"one", [] { GameObject::Create("in one")->AddComponent<Recorder>("o"); }},
  });
  // Subscribed before the first load so that both indices are recorded.
  Subscription sub = SceneManager::OnSceneLoaded.Subscribe([&](int index) { loaded.push_back(index); });
  SceneManager::LoadSceneImmediately(0);
  auto* persistent = GameObject::Create("persistent");
  GameObject::Create("persistent child", persistent);
  // Called on the parent alone; the child must come through the load with it.
  GameObject::DontDestroyOnLoad(persistent);
  Ref<GameObject> survivor(persistent);
  Ref<GameObject> zero(Engine::Find("in zero"));
  ASSERT_TRUE(zero);

  SceneManager::LoadScene(1);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);  // applied at the start of the next frame
  trace.clear();
  Engine::Step(0.1);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
  EXPECT_FALSE(zero);
  EXPECT_TRUE(survivor);
  EXPECT_NE(Engine::Find("persistent child"), nullptr);
  EXPECT_NE(Engine::Find("in one"), nullptr);
  EXPECT_EQ(Engine::Find("in one")->SceneIndex(), 1);
  EXPECT_EQ(loaded, (std::vector<int>{0, 1}));
  // The old scene is torn down completely before the new one is built, and the new objects get
  // their Start and first Update in that same step.
  EXPECT_EQ(trace, (std::vector<std::string>{"z.OnDisable", "z.OnDestroy", "o.Awake", "o.OnEnable", "o.Start",
                                             "o.Update"}));
}


// Destroys another root object as it goes, as an ad network does with its card.
class DestroysPartnerOnDestroy : public Component {
 public:
  explicit DestroysPartnerOnDestroy(GameObject* partner) : partner(partner) {}

 protected:
  void OnDestroy() override {
    // The Ref gives null if the partner went first, so the order of the two does not matter here.
    if (GameObject* p = partner.Get()) GameObject::Destroy(p);
  }

 private:
  Ref<GameObject> partner;
};

// An object queued for destruction in the middle of a teardown must be freed by that teardown,
// once, and not linger in the queue for a later frame.
TEST_F(ObjectTest, ObjectDestroyedFromOnDestroyDuringATeardownGoesInThatTeardown) {
  enum class Teardown { SceneLoad, SceneLoadPartnerSurvives, Shutdown };
  for (Teardown teardown : {Teardown::SceneLoad, Teardown::SceneLoadPartnerSurvives, Teardown::Shutdown}) {
    SCOPED_TRACE(static_cast<int>(teardown));
    Engine::Shutdown();
    trace.clear();
    // A null function makes a scene with no objects, so the final count depends on the teardown
    // alone.
    SceneManager::SetBuildList({{"zero", nullptr}, {"one", nullptr}});
    SceneManager::LoadSceneImmediately(0);
    // The owner comes first, so the partner is still in the teardown's list when it is queued.
    auto* owner = GameObject::Create("owner");
    auto* partner = GameObject::Create("partner");
    partner->AddComponent<Recorder>("p");
    owner->AddComponent<DestroysPartnerOnDestroy>(partner);
    // The partner would outlive the load by itself; here it goes because its owner destroys it.
    if (teardown == Teardown::SceneLoadPartnerSurvives) GameObject::DontDestroyOnLoad(partner);
    Ref<GameObject> partnerRef(partner);
    trace.clear();

    if (teardown == Teardown::Shutdown) {
      Engine::Shutdown();
      SceneManager::SetBuildList({{"zero", nullptr}});
    } else {
      SceneManager::LoadSceneImmediately(1);
    }
    // Checked before any step has run, so the teardown itself must have freed the partner.
    EXPECT_FALSE(partnerRef);
    // One of each callback: being both in the teardown's list and in the destroy queue must not
    // end the partner twice.
    EXPECT_EQ(trace, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
    // The next frames must not find anything of the teardown left in the destroy queue.
    Engine::Step(0.1);
    Engine::Step(0.1);
    EXPECT_EQ(Engine::ObjectCount(), 0u);
  }
}

class LoadsSceneFromUpdate : public Component {
 protected:
  void Update() override {
    if (!loaded) {
      // Set before the load, because the load frees this component while its Update is still
      // running; no member may be touched after that call.
      loaded = true;
      SceneManager::LoadSceneImmediately(1);
    }
  }

 private:
  bool loaded = false;
};

TEST_F(ObjectTest, SceneLoadFromUpdateSkipsTheComponentsItFreed) {
  SceneManager::SetBuildList({
      {"zero", nullptr},
      {"one", [] { GameObject::Create("in one")->AddComponent<Recorder>("o"); }},
  });
  SceneManager::LoadSceneImmediately(0);
  // Created first so that its Update comes first and the recorders below are still waiting for
  // theirs.
  GameObject::Create("loader")->AddComponent<LoadsSceneFromUpdate>();
  // Freed by the load before their turn in the same Update pass.
  for (const char* name : {"a", "b", "c"}) GameObject::Create(name)->AddComponent<Recorder>(name);
  trace.clear();
  Engine::Step(0.1);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
  // All pending Starts run before the first Update, so a, b and c start but are freed before
  // updating. The new object wakes inside the load, and its Start and Update wait for the next
  // step.
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Start", "b.Start", "c.Start", "a.OnDisable", "a.OnDestroy",
                                             "b.OnDisable", "b.OnDestroy", "c.OnDisable", "c.OnDestroy",
                                             "o.Awake", "o.OnEnable"}));
  trace.clear();
  Engine::Step(0.1);
  EXPECT_EQ(trace, (std::vector<std::string>{"o.Start", "o.Update"}));
}

}  // namespace
}  // namespace torvane
