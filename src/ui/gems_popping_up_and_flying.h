#pragma once

#include <functional>
#include <vector>

#include "economy/currency_presentation.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "engine/tween.h"
#include "engine/vector3.h"

namespace torvane {

// The fly-in of gains: a few gem or coin icons pop up, scatter, rest and fly to their counter;
// each arrival lets the counter update and plays the hit sound. Two pools of icons, each with
// one animation prepared per icon before the first frame and replayed in turn, so nothing is
// built while the game runs. Main thread.
class GemsPoppingUpAndFlying : public Singleton<GemsPoppingUpAndFlying>, public ICurrencyFlyIn {
 public:
  // Icons launched per gain, 0.01 s apart.
  static constexpr int MoveCount = 5;

  // Scene: the pools (not empty), and the motion of each kind in the icons' parent's units.
  std::vector<Ref<GameObject>> gemObjects;
  std::vector<Ref<GameObject>> moneyObjects;
  Vector2 offScreenPosition;
  Vector2 gemsEarned_gemScale = Vector2(1, 1);
  Vector2 moneyEarned_gemScale = Vector2(1, 1);
  float gemsEarned_spawnDuration = 0.4f;
  float moneyEarned_spawnDuration = 0.4f;
  float gemsEarned_sedentaryDuration = 0.3f;
  float moneyEarned_sedentaryDuration = 0.3f;
  float gemsEarned_moveDuration = 0.6f;
  float moneyEarned_moveDuration = 0.6f;
  Vector3 gemsEarned_spawnPoint;
  Vector3 moneyEarned_spawnPoint;
  Vector3 gemsEarned_targetPoint;
  Vector3 moneyEarned_targetPoint;

  // The callback replaces the one before (it receives every later arrival of its kind);
  // returns the size of the pool.
  int GemsEarned(std::function<void()> onGemReachedTarget) override;
  int MoneyEarned(std::function<void()> onMoneyReachedTarget) override;

  // One icon's animation, paused and kept for replays: it appears at spawnFromPoint, grows
  // to scaleHighestSize while it moves to spawnToPoint, rests, flies to targetPoint, then
  // is parked off screen and calls OnMotionComplete.
  Sequence CreateSequence(GameObject& obj, Vector2 scaleHighestSize, float spawnDuration, float moveDuration,
                          float sedentaryDuration, Vector3 spawnFromPoint, Vector3 spawnToPoint, Vector3 targetPoint,
                          std::function<void()> OnMotionComplete);
  void OnGemsEarnedMotionComplete();
  void OnMoneyEarnedMotionComplete();

  // The prepared animations, in pool order.
  const std::vector<Sequence>& GemSequences() const { return _gemsEarnedSequences; }
  const std::vector<Sequence>& MoneySequences() const { return _moneyEarnedSequences; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Launch(std::vector<Sequence>& sequences, int& cursor, int moveCount);

  std::vector<Sequence> _gemsEarnedSequences;
  std::vector<Sequence> _moneyEarnedSequences;
  int _lastGemSequenceIndex = 0;
  int _lastMoneySequenceIndex = 0;
  std::function<void()> _onGemsEarnedMotionComplete;
  std::function<void()> _onMoneyEarnedMotionComplete;
};

// Builds the fly-in: its canvas over the interface hub, with pools of coin and gem icons that
// fly from the middle of a phone screen to the hub's counters, kept across board loads. Call
// it once at start-up, before the first frame. Returns the instance in charge.
GemsPoppingUpAndFlying* CreateCurrencyFlyIn();

}  // namespace torvane
