/*
 * Turns the cached values of a save file into game types, giving the caller's fallback when a key
 * is absent or its value unusable. Read serves the types a SaveValue hands out directly,
 * ReadConverted those that pass through SaveConversions, and the bounded readers also limit size.
 * Both kinds of warning share one set of keys, so a damaged key is logged once however often it is
 * read. SaveSystem::BuildAllCache empties that set before it loads the files.
 */
#include "core/save_reads.h"

#include <cstddef>
#include <set>
#include <string>

#include "core/save_conversions.h"
#include "engine/log.h"

namespace torvane::detail {
namespace {

// The transparent std::less<> lets count take a string_view as it is; a std::string is built only
// when a key is added.
std::set<std::string, std::less<>>& Warned() {
  static std::set<std::string, std::less<>> warned;
  return warned;
}

void WarnMistyped(std::string_view key, const SaveValue& value, const char* expected) {
  auto& warned = Warned();
  if (warned.count(key)) return;
  warned.emplace(key);
  Log::Warning("Save key " + QuoteSaveText(key) + " holds " + SaveValueTypeName(value.Type()) + ", not " + expected +
               "; its default is used.");
}

// The accessor in `as` gives null for a value of another type, which leads to the warning. The
// result is a copy, so it does not depend on the store afterwards.
template <typename T>
T Read(const SaveStore& store, std::string_view key, T fallback, const T* (SaveValue::*as)() const,
       const char* typeName) {
  const SaveValue* v = store.Find(key);
  if (!v) return fallback;
  if (const T* typed = (v->*as)()) return *typed;
  WarnMistyped(key, *v, typeName);
  return fallback;
}

// An empty conversion means a wrong type or content that does not fit; both log the same line.
template <typename T>
T ReadConverted(const SaveStore& store, std::string_view key, T fallback,
                std::optional<T> (*convert)(const SaveValue&), const char* typeName) {
  const SaveValue* v = store.Find(key);
  if (!v) return fallback;
  if (std::optional<T> converted = convert(*v)) return std::move(*converted);
  WarnMistyped(key, *v, typeName);
  return fallback;
}

}  // namespace

int32_t ReadInt32(const SaveStore& store, std::string_view key, int32_t fallback) {
  return Read(store, key, fallback, &SaveValue::AsInt32, "int32");
}

int64_t ReadInt64(const SaveStore& store, std::string_view key, int64_t fallback) {
  return Read(store, key, fallback, &SaveValue::AsInt64, "int64");
}

float ReadFloat(const SaveStore& store, std::string_view key, float fallback) {
  return Read(store, key, fallback, &SaveValue::AsFloat, "float");
}

bool ReadBool(const SaveStore& store, std::string_view key, bool fallback) {
  return Read(store, key, fallback, &SaveValue::AsBool, "bool");
}

BigInteger ReadBigInteger(const SaveStore& store, std::string_view key, const BigInteger& fallback) {
  const SaveValue* v = store.Find(key);
  if (const SaveBigInteger* big = v ? v->AsBigInteger() : nullptr) {
    // The sign is not a digit: a minus and 1,000 digits make 1,001 characters and stay within the
    // bound.
    const size_t digits = big->Digits.size() - (big->Digits.starts_with('-') ? 1 : 0);
    if (digits > SavedValueBounds::AmountDigits) {
      WarnBeyondBound(key, "amount of " + std::to_string(digits) + " digits",
                      "the largest of " + std::to_string(SavedValueBounds::AmountDigits));
    }
  }
  // The value goes on uncut to ToBigInteger. Should that fail after the warning above, nothing
  // more is logged, as the key is already noted.
  return ReadConverted<BigInteger>(store, key, fallback, &SaveConversions::ToBigInteger, "biginteger");
}

std::vector<int32_t> ReadIntList(const SaveStore& store, std::string_view key, std::vector<int32_t> fallback) {
  return Read(store, key, std::move(fallback), &SaveValue::AsIntList, "intlist");
}

WallClock::TimePoint ReadDateTime(const SaveStore& store, std::string_view key, WallClock::TimePoint fallback) {
  return ReadConverted<WallClock::TimePoint>(store, key, fallback, &SaveConversions::ToDateTime, "datetime");
}

TutorialState ReadTutorialState(const SaveStore& store, std::string_view key, TutorialState fallback) {
  return ReadConverted<TutorialState>(store, key, fallback, &SaveConversions::ToTutorialState, "TutorialState");
}

void ForgetMistypedWarnings() { Warned().clear(); }

void WarnBeyondBound(std::string_view key, const std::string& what, const std::string& readAs) {
  auto& warned = Warned();
  if (warned.count(key)) return;
  warned.emplace(key);
  Log::Warning("Saved " + what + " of " + QuoteSaveText(key) + " is beyond any real game; it reads as " + readAs);
}

namespace {

// With bounds 0 and 100, -5 gives 0 and 250 gives 100. The fallback is clamped too, and the end
// returned must fit T, as the cast does not check it.
template <typename T>
T Bounded(std::string_view key, T value, int64_t low, int64_t high) {
  if (value >= low && value <= high) return value;
  const int64_t bound = value < low ? low : high;
  WarnBeyondBound(key, "value " + std::to_string(value), std::to_string(bound));
  return static_cast<T>(bound);
}

}  // namespace

int32_t ReadBoundedInt32(const SaveStore& store, std::string_view key, int32_t fallback, int64_t low, int64_t high) {
  return Bounded(key, ReadInt32(store, key, fallback), low, high);
}

int64_t ReadBoundedInt64(const SaveStore& store, std::string_view key, int64_t fallback, int64_t low, int64_t high) {
  return Bounded(key, ReadInt64(store, key, fallback), low, high);
}

std::vector<int32_t> ReadBoundedIntList(const SaveStore& store, std::string_view key, std::vector<int32_t> fallback,
                                        size_t maxEntries) {
  const SaveValue* v = store.Find(key);
  const std::vector<int32_t>* list = v ? v->AsIntList() : nullptr;
  // An absent or mistyped list takes this path as well, so the fallback is returned whole, even
  // when longer than maxEntries.
  if (!list || list->size() <= maxEntries) return ReadIntList(store, key, std::move(fallback));
  WarnBeyondBound(key, "list of " + std::to_string(list->size()) + " entries",
                  "its first " + std::to_string(maxEntries));
  return std::vector<int32_t>(list->begin(), list->begin() + static_cast<std::ptrdiff_t>(maxEntries));
}

// A mistyped record also gives the zero gear, for which IsEmpty is true.
GearProperty ReadGear(const SaveStore& store, std::string_view key) {
  return ReadConverted<GearProperty>(store, key, GearProperty{}, &SaveConversions::ToGear, "GearProperty");
}

}  // namespace torvane::detail
