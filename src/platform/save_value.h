#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace torvane {

// The kinds of value a save file holds. The numbers are written into the file: never
// renumber, only add.
enum class SaveValueType : uint8_t {
  Int32 = 1,
  Int64 = 2,
  Float = 3,
  Double = 4,
  Bool = 5,
  Text = 6,
  DateTime = 7,
  BigInteger = 8,
  IntList = 9,
  FloatList = 10,
  Enum = 11,
  Record = 12,
  Map = 13,
};

const char* SaveValueTypeName(SaveValueType type);

// Microseconds since 1970-01-01 UTC; Never is the "not set" minimum date-time.
struct SaveDateTime {
  static constexpr int64_t Never = std::numeric_limits<int64_t>::min();
  int64_t UnixMicroseconds = Never;
  bool operator==(const SaveDateTime&) const = default;
};

// An arbitrary-size signed integer as canonical decimal text ("-" first when negative).
// The store cannot see the game's amount type; core converts.
struct SaveBigInteger {
  std::string Digits = "0";
  bool operator==(const SaveBigInteger&) const = default;
  // Optional "-", then digits without leading zeros ("0" alone for zero, never "-0").
  static bool IsCanonical(std::string_view digits);
};

// A value of a named enumeration, kept by its number.
struct SaveEnum {
  std::string TypeName;
  int32_t Value = 0;
  bool operator==(const SaveEnum&) const = default;
};

struct SaveRecord;
struct SaveMap;

// One typed value of a save file. Records and maps are immutable once made and shared
// between copies, so copying a value is cheap.
class SaveValue {
 public:
  SaveValue() : data(int32_t{0}) {}
  static SaveValue Int32(int32_t v) { return SaveValue(Data(std::in_place_type<int32_t>, v)); }
  static SaveValue Int64(int64_t v) { return SaveValue(Data(std::in_place_type<int64_t>, v)); }
  static SaveValue Float(float v) { return SaveValue(Data(std::in_place_type<float>, v)); }
  static SaveValue Double(double v) { return SaveValue(Data(std::in_place_type<double>, v)); }
  static SaveValue Bool(bool v) { return SaveValue(Data(std::in_place_type<bool>, v)); }
  static SaveValue Text(std::string v) { return SaveValue(Data(std::in_place_type<std::string>, std::move(v))); }
  static SaveValue DateTime(SaveDateTime v) { return SaveValue(Data(std::in_place_type<SaveDateTime>, v)); }
  static SaveValue BigInteger(SaveBigInteger v) {
    return SaveValue(Data(std::in_place_type<SaveBigInteger>, std::move(v)));
  }
  static SaveValue IntList(std::vector<int32_t> v) {
    return SaveValue(Data(std::in_place_type<std::vector<int32_t>>, std::move(v)));
  }
  static SaveValue FloatList(std::vector<float> v) {
    return SaveValue(Data(std::in_place_type<std::vector<float>>, std::move(v)));
  }
  static SaveValue Enum(SaveEnum v) { return SaveValue(Data(std::in_place_type<SaveEnum>, std::move(v))); }
  static SaveValue Record(SaveRecord v);
  static SaveValue Map(SaveMap v);

  SaveValueType Type() const;

  // Each returns null when the value is of another type; the pointer lives as long as
  // this value is neither changed nor destroyed.
  const int32_t* AsInt32() const { return std::get_if<int32_t>(&data); }
  const int64_t* AsInt64() const { return std::get_if<int64_t>(&data); }
  const float* AsFloat() const { return std::get_if<float>(&data); }
  const double* AsDouble() const { return std::get_if<double>(&data); }
  const bool* AsBool() const { return std::get_if<bool>(&data); }
  const std::string* AsText() const { return std::get_if<std::string>(&data); }
  const SaveDateTime* AsDateTime() const { return std::get_if<SaveDateTime>(&data); }
  const SaveBigInteger* AsBigInteger() const { return std::get_if<SaveBigInteger>(&data); }
  const std::vector<int32_t>* AsIntList() const { return std::get_if<std::vector<int32_t>>(&data); }
  const std::vector<float>* AsFloatList() const { return std::get_if<std::vector<float>>(&data); }
  const SaveEnum* AsEnum() const { return std::get_if<SaveEnum>(&data); }
  const SaveRecord* AsRecord() const;
  const SaveMap* AsMap() const;

  // Same type and same content; floats compare by bit pattern, so a saved NaN equals itself.
  friend bool operator==(const SaveValue& a, const SaveValue& b);

 private:
  using Data = std::variant<int32_t, int64_t, float, double, bool, std::string, SaveDateTime, SaveBigInteger,
                            std::vector<int32_t>, std::vector<float>, SaveEnum, std::shared_ptr<const SaveRecord>,
                            std::shared_ptr<const SaveMap>>;
  explicit SaveValue(Data d) : data(std::move(d)) {}
  Data data;
};

struct SaveField {
  std::string Name;
  SaveValue Value;
};

// A structured value: a type name and named fields in order.
struct SaveRecord {
  std::string TypeName;
  std::vector<SaveField> Fields;

  SaveRecord& Add(std::string name, SaveValue value) {
    Fields.push_back({std::move(name), std::move(value)});
    return *this;
  }
  // The first field of that name, or null; valid while the record lives.
  const SaveValue* Find(std::string_view name) const;
};

struct SaveMapEntry {
  SaveValue Key;
  SaveValue Value;
};

// Pairs kept in the order they were added; the file keeps that order.
struct SaveMap {
  std::vector<SaveMapEntry> Entries;
};

// One line of text for a value, for tools and logs: exact for floats, text quoted and escaped.
std::string FormatSaveValue(const SaveValue& value);
// Control characters, quotes and backslashes escaped, so file content cannot drive a terminal.
std::string EscapeSaveText(std::string_view text);
// The same in double quotes.
std::string QuoteSaveText(std::string_view text);

}  // namespace torvane
