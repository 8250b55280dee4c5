#pragma once

#include <unordered_map>
#include <vector>

#include "board/gear.h"
#include "core/save_records.h"
#include "engine/collider.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/particles.h"

namespace torvane {

class GearHandler;
class MainGearToothHandler;

// A fixed gear of the board that turns by itself. Its teeth are trigger colliders on its rim;
// a tooth touching a board gear turns that gear's connected group once (at most once per tooth
// and 10-degree step). It also gives the tooth-contact rate of the background earnings.
class MainGearRotationHandler : public IGear {
 public:
  // Scene values.
  int ToothCount = 12;
  int _virtualToothCount = 36;
  Vector3 RotationDirection{0, 0, 1};
  float RotationSpeed = 10;  // degrees per second before upgrades and boosts
  float RotationOffsetFromInContactGear = 0;
  Ref<GameObject> InContactGearTransform;  // the gear this one is aligned to, or none

  // IGear
  Vector3 GetRotationDirection() const override { return RotationDirection; }
  float GetCollisionsPerSecond(bool withBoost) const override;
  void RotationEvent(Vector3) override {}
  BigInteger GetGearEarnPerRotation(bool) const override { return 0; }

  void SpeedUpdated(float rotSpeedBoost);
  float GetRotationSpeed(bool withBoost) const { return withBoost ? _curRotSpeedWBoost : _curRotSpeed; }
  // The contact step of the current angle, 0 to the virtual tooth count - 1.
  int GetCurrentContactPoint() const;
  // A tooth touched a collider; other is valid for the call.
  void OnTriggerEnterGear(Collider& other, MainGearToothHandler& tooth);
  void Block() { gearBlocked = true; }
  void Unblock();
  bool IsBlocked() const { return gearBlocked; }
  bool BoostEffectPlaying() const { return _rotationEffectPlaying; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void AlignToContactGear();
  GearHandler* GearOf(Collider& collider);

  Ref<ParticleBurst> rotationBoostParticles;
  bool gearBlocked = false;
  float _curRotSpeed = -1;
  float _curRotSpeedWBoost = -1;
  float _lastGearSpeedUpgradeEffect = -1;
  bool _rotationEffectPlaying = false;
  float anglePerVirtualTooth = 10;
  int _currentContactPoint = 0;
  int _previousContactPoint = 0;
  std::vector<const MainGearToothHandler*> _currentContactPointCollidedTeeth;  // identities only
  struct CachedGear {
    Ref<Collider> ColliderRef;  // tells a live entry from a reused address
    Ref<GearHandler> Gear;
  };
  std::unordered_map<const Collider*, CachedGear> _colliderGearHandlerMap;

  Subscription levelChanging;
  Subscription upgradePurchased;
  Subscription speedBoostActivated;
};

// One tooth of a main gear: forwards every trigger entry to its main gear.
class MainGearToothHandler : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  MainGearRotationHandler* MainGear() const { return mainGear.Get(); }

 protected:
  void Start() override;

 private:
  Ref<MainGearRotationHandler> mainGear;
};

}  // namespace torvane
