#pragma once

#include "core/big_integer.h"
#include "engine/component.h"
#include "engine/vector3.h"

namespace torvane {

// Everything the gear network links: the gears on the board and the main gears.
class IGear : public Component {
 public:
  // The axis of the gear's last turn (main gears: the axis they turn about).
  virtual Vector3 GetRotationDirection() const = 0;
  // Tooth contacts per second; only main gears answer.
  virtual float GetCollisionsPerSecond(bool withBoost) const = 0;
  // One turn in that direction (z +1 counter-clockwise, -1 clockwise).
  virtual void RotationEvent(Vector3 rotationDirection) = 0;
  // The coins of one turn, with or without the income boost.
  virtual BigInteger GetGearEarnPerRotation(bool includeBoost) const = 0;

 protected:
  // Leaves the gear network quietly, so that it never holds a gear that is gone. Overrides
  // call it.
  void OnDestroy() override;
};

}  // namespace torvane
