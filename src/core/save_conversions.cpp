/*
 * Translates game values to the save's generic values and back. Each From function builds a
 * SaveValue, nesting records for gears and upgrades; the matching To function checks the kind and
 * type name first and returns nothing on a mismatch. Inside a record of the right type it is
 * lenient: a field that is missing or of another kind takes a fallback, so the rest still loads.
 * Both directions spell the field names out separately, so a name must change in both places.
 */
#include "core/save_conversions.h"

#include <chrono>
#include <limits>

#include "core/save_reads.h"

namespace torvane {
namespace {

// These names are written into saves and compared on reading. Changing one makes records saved
// under the old name fail the type check.
constexpr const char* GearPropertyType = "GearProperty";
constexpr const char* GearDesignType = "GearDesign";
constexpr const char* ColorType = "Color";
constexpr const char* UpgradeType = "Upgrade";
constexpr const char* TutorialStateType = "TutorialState";

// The accessor is passed as a member pointer and gives null when the value is of another kind,
// which counts the same as a missing field. Callers name T explicitly because a fallback such as 0
// would otherwise be deduced as int and clash with a float accessor.
template <typename T>
T Field(const SaveRecord& record, std::string_view name, const T* (SaveValue::*as)() const, T fallback) {
  const SaveValue* v = record.Find(name);
  if (!v) return fallback;
  const T* typed = (v->*as)();
  return typed ? *typed : fallback;
}

// A missing field, another kind and unparsable text all end in a default BigInteger.
BigInteger BigField(const SaveRecord& record, std::string_view name) {
  const SaveValue* v = record.Find(name);
  if (!v) return BigInteger();
  return SaveConversions::ToBigInteger(*v).value_or(BigInteger());
}

}  // namespace

SaveValue SaveConversions::FromBigInteger(const BigInteger& value) {
  return SaveValue::BigInteger(SaveBigInteger{value.ToString()});
}

std::optional<BigInteger> SaveConversions::ToBigInteger(const SaveValue& value) {
  const SaveBigInteger* big = value.AsBigInteger();
  if (!big) return std::nullopt;
  // Past the bound every step with the amount (text, sums, the save itself) grows with it.
  const bool negative = big->Digits.starts_with('-');
  // The sign is not counted as a digit, and the check comes before parsing so that overlong text
  // is never parsed. If the bound were 3, "-1234" would have 4 digits and load as -999, while
  // "-123" would be parsed normally.
  if (big->Digits.size() - (negative ? 1 : 0) > SavedValueBounds::AmountDigits) {
    // Built once, on the first amount that is too long, and reused for both signs.
    static const BigInteger largest = BigInteger::Pow(10, static_cast<int>(SavedValueBounds::AmountDigits)) - 1;
    return negative ? -largest : largest;
  }
  return BigInteger::TryParse(big->Digits);
}

SaveValue SaveConversions::FromDateTime(WallClock::TimePoint value) {
  using namespace std::chrono;
  // The minimum is a marker rather than a moment, so it is not converted to a count; ToDateTime
  // turns Never back into it.
  if (value == WallClock::TimePoint::min()) return SaveValue::DateTime(SaveDateTime{});
  // The cast cuts toward zero, so anything finer than a microsecond is lost in a round trip.
  return SaveValue::DateTime(SaveDateTime{duration_cast<microseconds>(value.time_since_epoch()).count()});
}

std::optional<WallClock::TimePoint> SaveConversions::ToDateTime(const SaveValue& value) {
  using namespace std::chrono;
  const SaveDateTime* t = value.AsDateTime();
  if (!t) return std::nullopt;
  if (t->UnixMicroseconds == SaveDateTime::Never) return WallClock::TimePoint::min();
  // The clock's range is narrower than a count of microseconds: clamp rather than overflow.
  constexpr int64_t lowest =
      duration_cast<microseconds>(WallClock::TimePoint::min().time_since_epoch()).count() + 1;
  // Cutting toward zero keeps both limits inside the clock's range. With 64-bit nanosecond ticks
  // the maximum is 9,223,372,036,854,775,807 ns, so highest is 9,223,372,036,854,775; one
  // microsecond more would overflow in the conversion below.
  constexpr int64_t highest = duration_cast<microseconds>(WallClock::TimePoint::max().time_since_epoch()).count();
  // A time before the range becomes the same value as Never.
  if (t->UnixMicroseconds < lowest) return WallClock::TimePoint::min();
  if (t->UnixMicroseconds > highest) return WallClock::TimePoint::max();
  return WallClock::TimePoint(duration_cast<WallClock::TimePoint::duration>(microseconds(t->UnixMicroseconds)));
}

SaveValue SaveConversions::FromTutorialState(TutorialState state) {
  // The state is saved as its number, so the enumerators' values are part of the save format: add
  // new ones without renumbering the old.
  return SaveValue::Enum(SaveEnum{TutorialStateType, static_cast<int32_t>(state)});
}

std::optional<TutorialState> SaveConversions::ToTutorialState(const SaveValue& value) {
  const SaveEnum* e = value.AsEnum();
  if (!e || e->TypeName != TutorialStateType) return std::nullopt;
  return static_cast<TutorialState>(e->Value);
}

// Records are built from the inside out, since each is moved into its parent: color into design,
// then design into record. Neither may be used after its move.
SaveValue SaveConversions::FromGear(const GearProperty& gear) {
  SaveRecord color;
  color.TypeName = ColorType;
  color.Fields.reserve(4);
  color.Add("R", SaveValue::Float(gear.GearDesign.GearColor.R))
      .Add("G", SaveValue::Float(gear.GearDesign.GearColor.G))
      .Add("B", SaveValue::Float(gear.GearDesign.GearColor.B))
      .Add("A", SaveValue::Float(gear.GearDesign.GearColor.A));
  SaveRecord design;
  design.TypeName = GearDesignType;
  design.Fields.reserve(4);
  design.Add("GearColor", SaveValue::Record(std::move(color)))
      .Add("GearMaterialSprite", SaveValue::Text(gear.GearDesign.GearMaterialSprite))
      .Add("X_Offset", SaveValue::Float(gear.GearDesign.X_Offset))
      .Add("Y_Offset", SaveValue::Float(gear.GearDesign.Y_Offset));
  SaveRecord record;
  record.TypeName = GearPropertyType;
  record.Fields.reserve(3);
  record.Add("GearPower", SaveValue::Int32(gear.GearPower))
      .Add("GearEarnPerRotation", FromBigInteger(gear.GearEarnPerRotation))
      .Add("GearDesign", SaveValue::Record(std::move(design)));
  return SaveValue::Record(std::move(record));
}

std::optional<GearProperty> SaveConversions::ToGear(const SaveValue& value) {
  const SaveRecord* record = value.AsRecord();
  // Only a wrong kind or type name rejects the gear as a whole; from here on, problems are settled
  // field by field.
  if (!record || record->TypeName != GearPropertyType) return std::nullopt;
  GearProperty gear;
  gear.GearPower = Field<int32_t>(*record, "GearPower", &SaveValue::AsInt32, 0);
  gear.GearEarnPerRotation = BigField(*record, "GearEarnPerRotation");
  const SaveValue* designValue = record->Find("GearDesign");
  const SaveRecord* design = designValue ? designValue->AsRecord() : nullptr;
  // Without a usable design the gear is still returned, with its power and earnings read and
  // GearDesign as default-constructed. The colour below is handled the same way within the design.
  if (design && design->TypeName == GearDesignType) {
    GearDesign& d = gear.GearDesign;
    const SaveValue* colorValue = design->Find("GearColor");
    const SaveRecord* color = colorValue ? colorValue->AsRecord() : nullptr;
    if (color && color->TypeName == ColorType) {
      d.GearColor.R = Field<float>(*color, "R", &SaveValue::AsFloat, 0);
      d.GearColor.G = Field<float>(*color, "G", &SaveValue::AsFloat, 0);
      d.GearColor.B = Field<float>(*color, "B", &SaveValue::AsFloat, 0);
      d.GearColor.A = Field<float>(*color, "A", &SaveValue::AsFloat, 0);
    }
    d.GearMaterialSprite = Field<std::string>(*design, "GearMaterialSprite", &SaveValue::AsText, "");
    d.X_Offset = Field<float>(*design, "X_Offset", &SaveValue::AsFloat, 0);
    d.Y_Offset = Field<float>(*design, "Y_Offset", &SaveValue::AsFloat, 0);
  }
  return gear;
}

SaveValue SaveConversions::FromUpgrade(const Upgrade& upgrade) {
  SaveRecord record;
  record.TypeName = UpgradeType;
  record.Fields.reserve(10);
  // Reading finds fields by name, so the order of these calls does not matter to ToUpgrade.
  record.Add("Name", SaveValue::Text(upgrade.Name))
      .Add("CurrentLevel", SaveValue::Int32(upgrade.CurrentLevel))
      .Add("UpgradeLevelThresholdsForLevelEffectIncrease",
           SaveValue::IntList(upgrade.UpgradeLevelThresholdsForLevelEffectIncrease))
      .Add("LevelEffectIncrease", SaveValue::FloatList(upgrade.LevelEffectIncrease))
      .Add("BaseNextLevelCost", FromBigInteger(upgrade.BaseNextLevelCost))
      .Add("BaseNextLevelCostIncrease", FromBigInteger(upgrade.BaseNextLevelCostIncrease))
      .Add("NextLevelCostIncreaseInflation", SaveValue::Float(upgrade.NextLevelCostIncreaseInflation))
      .Add("CurrentLevelEffect", SaveValue::Float(upgrade.CurrentLevelEffect))
      .Add("NextLevelEffect", SaveValue::Float(upgrade.NextLevelEffect))
      .Add("NextLevelCost", FromBigInteger(upgrade.NextLevelCost));
  return SaveValue::Record(std::move(record));
}

std::optional<Upgrade> SaveConversions::ToUpgrade(const SaveValue& value) {
  const SaveRecord* record = value.AsRecord();
  if (!record || record->TypeName != UpgradeType) return std::nullopt;
  Upgrade u;
  u.Name = Field<std::string>(*record, "Name", &SaveValue::AsText, "");
  u.CurrentLevel = Field<int32_t>(*record, "CurrentLevel", &SaveValue::AsInt32, 0);
  // An empty list is the fallback, so the thresholds and the effect increases can each come back
  // empty independently of the other.
  u.UpgradeLevelThresholdsForLevelEffectIncrease = Field<std::vector<int32_t>>(
      *record, "UpgradeLevelThresholdsForLevelEffectIncrease", &SaveValue::AsIntList, {});
  u.LevelEffectIncrease = Field<std::vector<float>>(*record, "LevelEffectIncrease", &SaveValue::AsFloatList, {});
  u.BaseNextLevelCost = BigField(*record, "BaseNextLevelCost");
  u.BaseNextLevelCostIncrease = BigField(*record, "BaseNextLevelCostIncrease");
  u.NextLevelCostIncreaseInflation =
      Field<float>(*record, "NextLevelCostIncreaseInflation", &SaveValue::AsFloat, 0);
  // The effects and the next cost are taken as saved, not worked out again from CurrentLevel and
  // the base values.
  u.CurrentLevelEffect = Field<float>(*record, "CurrentLevelEffect", &SaveValue::AsFloat, 0);
  u.NextLevelEffect = Field<float>(*record, "NextLevelEffect", &SaveValue::AsFloat, 0);
  u.NextLevelCost = BigField(*record, "NextLevelCost");
  return u;
}

}  // namespace torvane
