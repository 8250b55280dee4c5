#pragma once

#include <string>

#include "board/gear.h"
#include "board/gear_properties.h"
#include "core/big_integer.h"
#include "core/save_records.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/renderer_sprite.h"
#include "engine/routine.h"
#include "engine/vector3.h"

namespace torvane {

class Draggable;
class GearEarnTextHandler;
class IPlayableLocation;

enum class GearState {
  Ready = 0,     // standing on a location: may turn and be dragged
  Moving = 1,    // dragged, or flying to a location
  Showcase = 2,  // a still picture in a menu: never turns, cannot be dragged
};

// One gear on the board (or, as a showcase, a picture of one): its power, look and label, its
// turns and their coins, its flights between locations, merges and deletion.
class GearHandler : public IGear {
 public:
  // Scene: the label, the catalogue (the game's asset when unset), the picture and the drag.
  Ref<WorldText> GearPowerText;
  const GearProperties* gearProperties = nullptr;
  Ref<SpriteRenderer> gearMaterial;
  Ref<Draggable> draggable;
  int ToothCount = 8;  // of the picture

  float GearMoveTime = 0.5f;          // seconds of a flight
  float InitialRotationSpeed = 2;     // base of a turn's duration, seconds
  float MinimumRotationSpeed = 0.1f;  // shortest turn, seconds
  // The earn-text pool of the tile the gear stands on; given by the tile.
  Ref<GearEarnTextHandler> GearEarnText;
  Vector3 RotationDirection{0, 0, 1};

  void SetGearProperty(int gearPower, bool loadScene, bool showcase);
  void SetGearState(GearState state);
  GearState GetGearState() const { return gearState; }
  int GetGearPower() const { return gearProperty.GearPower; }
  const GearProperty& GetGearProperty() const { return gearProperty; }
  // Valid until the end of the frame the location is destroyed in.
  IPlayableLocation* GetPlayableLocation() const;
  bool CanRotate() const;
  bool IsRotating() const { return isRotating; }
  bool InStall() const { return inStall; }

  // IGear
  Vector3 GetRotationDirection() const override { return RotationDirection; }
  // Only main gears answer; logged.
  float GetCollisionsPerSecond(bool withBoost) const override;
  void RotationEvent(Vector3 rotationDirection) override;
  BigInteger GetGearEarnPerRotation(bool includeBoost) const override;

  BigInteger GetGearEarnPerRotationWithoutBoost() const;
  // Seconds of a turn started now.
  float GetRotationSpeed() const;
  // Flies to a location; only the z of finalRotation is used.
  void MoveGear(IPlayableLocation& to, Vector3 finalRotation);
  // Becomes the next power; the other gear goes.
  void MergeGears(GearHandler& other);
  void DeleteGear();
  // Links the gear into the network as it stands at location.
  void ConnectGear(IPlayableLocation& location);
  void OnBoardTierChanged(int percentageBonus);

  float TileRotationEarnBonusMultiplier() const { return tileRotationEarnBonusMultiplier; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  const GearProperties& Catalogue() const;
  Routine MoveGearRoutine(Ref<IPlayableLocation> to, float finalRotationZ);

  GearState gearState = GearState::Ready;
  GearProperty gearProperty;
  Ref<IPlayableLocation> currentLocation;
  float currentRotationSpeed = 1;
  int rotationClickAngle = 45;
  float targetAngle = 0;
  bool isRotating = false;
  bool inStall = false;
  float tileRotationEarnBonusMultiplier = 1;
  // The earnings last worked out and what they came from: every turn of a chain asks each
  // gear several times, and the inputs seldom change.
  struct EarnMemo {
    bool Valid = false;
    BigInteger Base;
    float Income = 0, Tile = 0;
    BigInteger Amount;
  };
  mutable EarnMemo earnWithoutBoost;
  mutable EarnMemo earnWithBoost;  // Income is the boost here, Base the amount without it
  std::string earnText;            // the text for earnTextAmount
  BigInteger earnTextAmount;
  bool earnTextValid = false;
  float t = 0;
  float xRotation = 0, yRotation = 0;
  bool deleted = false;

  Subscription boardTierChanged;
};

// A tooth of a board gear: it only knows its gear. The main gear finds the gear from it.
class GearToothHandler : public Component {
 public:
  GearHandler* Gear() const { return gearHandler.Get(); }

 protected:
  void Start() override;

 private:
  Ref<GearHandler> gearHandler;
};

// The resting angle of a gear on a location: 22.5 degrees per step of its order, plus one.
Vector3 RestingRotation(const IPlayableLocation* location);

}  // namespace torvane
