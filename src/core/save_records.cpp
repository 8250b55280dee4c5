/*
 * Describes a gear as text by its power and earnings, without its design.
 */
#include "core/save_records.h"

namespace torvane {

std::string GearProperty::ToString() const {
  return "GearProperty(power " + std::to_string(GearPower) + ", earn per rotation " + GearEarnPerRotation.ToString() +
         ")";
}

}  // namespace torvane
