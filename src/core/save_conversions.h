#pragma once

#include <optional>

#include "core/big_integer.h"
#include "core/save_records.h"
#include "engine/wall_clock.h"
#include "platform/save_value.h"

namespace torvane {

// Between the game's types and the save store's typed values. Each To* gives nothing when the
// value is of another type or its content does not fit, so a reader falls back to its default.
class SaveConversions {
 public:
  static SaveValue FromBigInteger(const BigInteger& value);
  static std::optional<BigInteger> ToBigInteger(const SaveValue& value);

  // TimePoint::min() is the "never set" date-time.
  static SaveValue FromDateTime(WallClock::TimePoint value);
  static std::optional<WallClock::TimePoint> ToDateTime(const SaveValue& value);

  static SaveValue FromTutorialState(TutorialState state);
  static std::optional<TutorialState> ToTutorialState(const SaveValue& value);

  // Absent or mistyped fields of a record read as the field's default.
  static SaveValue FromGear(const GearProperty& gear);
  static std::optional<GearProperty> ToGear(const SaveValue& value);

  static SaveValue FromUpgrade(const Upgrade& upgrade);
  static std::optional<Upgrade> ToUpgrade(const SaveValue& value);
};

}  // namespace torvane
