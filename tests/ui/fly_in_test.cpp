/*
 * Checks the icons that pop up and fly to a counter when gems or coins are earned: which ones of
 * the pool go, when the arrival callback runs and what is heard. Build makes a fly-in with short,
 * known timings, and the tests then step game time and read the sequences, the icon positions and
 * the play counts. The fly-in also registers itself as the one the player uses, which the last
 * test follows through a duplicate and a destroy.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/audio.h"
#include "engine/audio_synth.h"
#include "ui/gems_popping_up_and_flying.h"
#include "ui_test_support.h"
#include "support/counting_audio_backend.h"

namespace torvane::testing {
namespace {

const Vector3 Spawn(0, -5, 0);
const Vector3 Target(-4, 6, 0);

// The fly-in with pools of the given sizes; a flight takes 1 s (0.25 s pop, 0.25 s rest, 0.5 s
// flight).
class FlyInTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    auto backend = std::make_unique<CountingBackend>();
    // The shared counts are taken before the backend is moved away, so the fixture can read them
    // afterwards.
    plays = backend->plays;
    Audio::SetBackend(std::move(backend));
    LaunchSaves();
    LaunchAudio();
  }
  void TearDown() override {
    // The base tears down with the counting backend still installed; it is removed afterwards so
    // that the next test does not inherit it.
    UiTest::TearDown();
    Audio::SetBackend(nullptr);
  }
  void Build(int gems, int coins) {
    flyIn = AddAwake<GemsPoppingUpAndFlying>("FlyIn", [&](GameObject& object, GemsPoppingUpAndFlying& f) {
      for (int i = 0; i < gems; ++i) f.gemObjects.push_back(GameObject::Create("gem" + std::to_string(i), &object));
      for (int i = 0; i < coins; ++i) f.moneyObjects.push_back(GameObject::Create("coin" + std::to_string(i), &object));
      f.offScreenPosition = Vector2(50, 50);
      f.gemsEarned_spawnPoint = f.moneyEarned_spawnPoint = Spawn;
      f.gemsEarned_targetPoint = f.moneyEarned_targetPoint = Target;
      f.gemsEarned_spawnDuration = f.moneyEarned_spawnDuration = 0.25f;
      f.gemsEarned_sedentaryDuration = f.moneyEarned_sedentaryDuration = 0.25f;
      f.gemsEarned_moveDuration = f.moneyEarned_moveDuration = 0.5f;
    });
    Engine::Step(Step);
  }
  std::vector<int> Flying() const {
    std::vector<int> flying;
    const auto& sequences = flyIn->GemSequences();
    for (int i = 0; i < static_cast<int>(sequences.size()); ++i) {
      // A sequence has the index of its icon in the pool, so the result is in pool order, not
      // launch order.
      if (sequences[i].IsPlaying()) flying.push_back(i);
    }
    return flying;
  }
  Vector3 Gem(int index) const { return flyIn->gemObjects[index]->GetTransform().LocalPosition; }
  // The map's operator[] gives 0 for a clip that was not played, which is why this method is not
  // const.
  int Plays(SoundEffect sound) { return (*plays)[SoundSynth::Get(sound).get()]; }

  GemsPoppingUpAndFlying* flyIn = nullptr;
  std::shared_ptr<std::map<const SoundClip*, int>> plays;
};

TEST_F(FlyInTest, EachGainFliesTheNextFiveIconsOfThePoolInTurn) {
  Build(8, 2);
  int arrivals = 0;
  // The result is the size of the pool, 8 here and 2 for the coins below, not the five icons
  // launched.
  EXPECT_EQ(flyIn->GemsEarned([&] { ++arrivals; }), 8);
  RunFor(0.1);
  EXPECT_THAT(Flying(), ::testing::ElementsAre(0, 1, 2, 3, 4));
  // All five are up by 0.1 s and a flight takes 1 s, so the last has landed well before 1.3 s.
  RunFor(1.2);
  EXPECT_TRUE(Flying().empty());
  EXPECT_EQ(arrivals, 5);
  EXPECT_EQ(Gem(0), Vector3(50, 50, 0)) << "parked off screen after its flight";

  flyIn->GemsEarned([&] { ++arrivals; });
  RunFor(0.1);
  // The first gain used 0 to 4, so this one takes 5, 6, 7 and wraps round to 0 and 1.
  EXPECT_THAT(Flying(), ::testing::ElementsAre(0, 1, 5, 6, 7));
  RunFor(1.2);
  EXPECT_EQ(arrivals, 10);
  EXPECT_EQ(Plays(SoundEffect::FlyingObjectsAppear), 2) << "once a gain";
  EXPECT_GE(Plays(SoundEffect::FlyingObjectsHitTarget), 1);
  EXPECT_EQ(flyIn->MoneyEarned(nullptr), 2);
}

TEST_F(FlyInTest, AnIconStillInFlightStartsOverAndOnlyFinishedFlightsCallBack) {
  Build(3, 1);
  int first = 0, second = 0;
  flyIn->GemsEarned([&] { ++first; });
  RunFor(0.2);  // icons 0, 1, 2 went, then 0 and 1 again
  EXPECT_THAT(Flying(), ::testing::ElementsAre(0, 1, 2));
  EXPECT_LT(Vector3::Distance(Gem(0), Spawn), 1.0f) << "back near its spawn point";
  RunFor(1.3);
  // With three icons the launches are 0, 1, 2, 0, 1. The restarts drop the first flights of 0 and
  // 1, so 5 - 2 = 3 callbacks come.
  EXPECT_EQ(first, 3) << "five launches, three flights finished";

  // A gain while icons fly: they start over, and the new callback takes every arrival.
  flyIn->GemsEarned([&] { ++first; });
  // Half a second is less than one flight, so nothing has landed when the next gain starts and
  // first must stay at 3.
  RunFor(0.5);
  flyIn->GemsEarned([&] { ++second; });
  RunFor(1.5);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(second, 3);
}

TEST_F(FlyInTest, ItIsThePlayersFlyInAndASecondOneRemovesItself) {
  Build(2, 2);
  EXPECT_EQ(CurrencyFlyIn::Get(), flyIn);
  GameObject* copy = GameObject::Create("Copy");
  copy->AddComponent<GemsPoppingUpAndFlying>();
  // A frame has to pass before the duplicate is gone; the first instance keeps its registration.
  Engine::Step(Step);
  EXPECT_EQ(Engine::Find("Copy"), nullptr);
  EXPECT_EQ(GemsPoppingUpAndFlying::Instance(), flyIn);
  EXPECT_EQ(CurrencyFlyIn::Get(), flyIn);
  GameObject::Destroy(&flyIn->GetGameObject());
  Engine::Step(Step);
  EXPECT_EQ(CurrencyFlyIn::Get(), nullptr);
}

}  // namespace
}  // namespace torvane::testing
