/*
 * Turns a main gear a little each frame and passes new tooth contacts to GearSyncer, which turns
 * the touched gear's group. The angle is divided into virtual tooth steps, and the list of teeth
 * that have already hit is emptied when the step changes. Two speeds are kept, one with upgrades
 * and one that also has the boost factor; SpeedUpdated refreshes both on upgrade and boost events.
 * The teeth are components of their own that find their main gear in Start and forward trigger
 * entries to it.
 */
#include "board/main_gear_rotation_handler.h"

#include <algorithm>
#include <cmath>

#include "board/board_links.h"
#include "board/gear_handler.h"
#include "board/gear_syncer.h"
#include "core/game_configuration.h"
#include "core/game_events.h"
#include "economy/player.h"
#include "economy/upgrade_links.h"
#include "engine/game_object.h"
#include "engine/time.h"

namespace torvane {

void MainGearRotationHandler::Awake() {
  // 36 virtual teeth give steps of 10 degrees. The count is used as a divisor here and in
  // GetCurrentContactPoint, so it must not be 0.
  anglePerVirtualTooth = 360.0f / static_cast<float>(_virtualToothCount);
  rotationBoostParticles = GetGameObject().GetComponentInChildren<ParticleBurst>(true);
  if (ParticleBurst* particles = rotationBoostParticles.Get()) particles->Stop();
  _rotationEffectPlaying = false;
  // Once a level change begins, boost events no longer reach this gear; only Start subscribes to
  // them.
  levelChanging = GameEvents::OnLevelChanging.Subscribe([this](int) { speedBoostActivated.Reset(); });
  upgradePurchased = UpgradeEvents::OnUpgradePurchased.Subscribe([this](const Upgrade& upgrade) {
    if (BoardLinks::IsGearSpeedUpgrade(upgrade)) SpeedUpdated(BoardLinks::RotationSpeedBoostEffect());
  });
}

void MainGearRotationHandler::Start() {
  if (GearSyncer* network = GearSyncer::Instance()) network->RegisterGear(this, true);
  // Called twice on purpose: SpeedUpdated derives the boosted speed before it refreshes the base
  // speed. The first call replaces the initial -1 in _curRotSpeed, and the second multiplies the
  // real speed by the boost factor.
  SpeedUpdated(0);
  SpeedUpdated(BoardLinks::RotationSpeedBoostEffect());
  speedBoostActivated = BoardLinkEvents::OnSpeedBoostActivated.Subscribe([this](float factor) { SpeedUpdated(factor); });
  if (InContactGearTransform) AlignToContactGear();
}

void MainGearRotationHandler::OnDestroy() {
  levelChanging.Reset();
  upgradePurchased.Reset();
  speedBoostActivated.Reset();
  IGear::OnDestroy();
}

float MainGearRotationHandler::GetCollisionsPerSecond(bool withBoost) const {
  // The background rate follows a Gear Speed purchase at once, whoever hears of it first; the
  // gear on screen keeps its speed until the next speed event.
  const float speed =
      withBoost ? GetRotationSpeed(true) : RotationSpeed + BoardLinks::GearSpeedUpgradeEffect() * RotationSpeed;
  // Each tooth passes a given point once per full turn: 10 degrees per second with 12 teeth gives
  // 10 * 12 / 360, or one contact every 3 seconds.
  return speed * static_cast<float>(ToothCount) / 360.0f;
}

void MainGearRotationHandler::SpeedUpdated(float rotSpeedBoost) {
  // Uses the base speed from before this call. With RotationSpeed 10, factor 1 and an upgrade
  // effect rising from 0 to 0.5, this call still yields 10 and then sets the base to 15, which the
  // next call picks up.
  _curRotSpeedWBoost = _curRotSpeed * rotSpeedBoost;
  ParticleBurst* particles = rotationBoostParticles.Get();
  // The flag lets the particles start or stop only when the factor crosses 1, not on every speed
  // event.
  if (rotSpeedBoost > 1 && !_rotationEffectPlaying) {
    _rotationEffectPlaying = true;
    if (particles && !particles->IsPlaying()) particles->Play();
  } else if (rotSpeedBoost <= 1 && _rotationEffectPlaying) {
    _rotationEffectPlaying = false;
    if (particles && particles->IsPlaying()) particles->Stop();
  }
  const float effect = BoardLinks::GearSpeedUpgradeEffect();
  if (effect != _lastGearSpeedUpgradeEffect) {
    _lastGearSpeedUpgradeEffect = effect;
    _curRotSpeed = RotationSpeed + effect * RotationSpeed;
  }
}

void MainGearRotationHandler::Update() {
  if (gearBlocked || GameConfiguration::GamePaused) return;
  Vector3& angles = GetTransform().LocalEulerAngles;
  const float turned = angles.Z + RotationDirection.Z * _curRotSpeedWBoost * static_cast<float>(Time::DeltaTime());
  angles.Z = std::fmod(turned, 360.0f);
  // fmod keeps the sign of its input, so a gear turning backwards can land below zero: -5 becomes
  // 355.
  if (angles.Z < 0) angles.Z += 360.0f;
  const int contact = GetCurrentContactPoint();
  _currentContactPoint = contact;
  if (contact != _previousContactPoint) {
    _previousContactPoint = contact;
    _currentContactPointCollidedTeeth.clear();
  }
}

int MainGearRotationHandler::GetCurrentContactPoint() const {
  float angle = std::fmod(GetTransform().RotationZ(), 360.0f);
  if (angle < 0) angle += 360.0f;
  // Halves go to the even neighbour (the default rounding mode).
  const int step = static_cast<int>(std::nearbyint(angle / anglePerVirtualTooth));
  // Steps are centred on their multiples: with 36 of them, 354 degrees gives step 35, while 356
  // rounds up to 36 and wraps to 0.
  return step % _virtualToothCount;
}

// A cached entry counts only if its collider is still the same object and its gear still exists.
// Otherwise the parents are searched again and the entry is overwritten; a collider without a gear
// is not cached.
GearHandler* MainGearRotationHandler::GearOf(Collider& collider) {
  auto it = _colliderGearHandlerMap.find(&collider);
  if (it != _colliderGearHandlerMap.end() && it->second.ColliderRef == &collider) {
    if (GearHandler* gear = it->second.Gear.Get()) return gear;
  }
  GearHandler* gear = collider.GetGameObject().GetComponentInParent<GearHandler>();
  if (!gear) return nullptr;
  // Entries of colliders that are gone are dropped now and then, so merges cannot grow the cache.
  if (_colliderGearHandlerMap.size() >= 256) {
    std::erase_if(_colliderGearHandlerMap, [](const auto& entry) { return !entry.second.ColliderRef; });
  }
  _colliderGearHandlerMap[&collider] = CachedGear{Ref<Collider>(&collider), Ref<GearHandler>(gear)};
  return gear;
}

void MainGearRotationHandler::OnTriggerEnterGear(Collider& other, MainGearToothHandler& tooth) {
  GearHandler* gear = GearOf(other);
  // Checked before the tooth is recorded, so touching a gear that cannot rotate does not use up
  // the tooth's one hit in this step.
  if (!gear || !gear->CanRotate()) return;
  auto& teeth = _currentContactPointCollidedTeeth;
  if (std::find(teeth.begin(), teeth.end(), &tooth) != teeth.end()) return;
  teeth.push_back(&tooth);
  if (GearSyncer* network = GearSyncer::Instance()) {
    // The batch lives for the whole RotationEvent call and ends with this block. The sums returned
    // by the call are not used here.
    Player::GearEarningsBatch batch;
    network->RotationEvent(this, gear, false);
  }
  BoardLinks::PlayGearClickSound();
}

void MainGearRotationHandler::AlignToContactGear() {
  const GameObject* contact = InContactGearTransform.Get();
  if (!contact) return;
  GetTransform().LocalEulerAngles.Z = contact->GetTransform().LocalEulerAngles.Z + RotationOffsetFromInContactGear;
}

void MainGearRotationHandler::Unblock() {
  // Aligned before the block is lifted, so Update continues from the contact gear's angle. Without
  // a contact gear the old angle stays.
  if (InContactGearTransform) AlignToContactGear();
  gearBlocked = false;
}

void MainGearToothHandler::Start() {
  // The search starts at the parent object. A tooth without a parent keeps a null main gear, and
  // its contacts are ignored.
  const GameObject* parent = GetGameObject().Parent();
  mainGear = parent ? parent->GetComponentInParent<MainGearRotationHandler>() : nullptr;
}

void MainGearToothHandler::OnTriggerEnter(Collider& other) {
  if (MainGearRotationHandler* gear = mainGear.Get()) gear->OnTriggerEnterGear(other, *this);
}

}  // namespace torvane
