/*
 * Makes, compares and prints the typed values of a save file. A value's type follows from which
 * alternative its variant holds, and both comparison and printing switch on that type before using
 * the matching accessor. Records and maps sit behind shared pointers, so both operations follow
 * the pointer and call themselves for the values inside. Text output is layered: escaping, then
 * quoting, then whole values built from the two.
 */
#include "platform/save_value.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <sstream>

namespace torvane {

const char* SaveValueTypeName(SaveValueType type) {
  switch (type) {
    case SaveValueType::Int32: return "int32";
    case SaveValueType::Int64: return "int64";
    case SaveValueType::Float: return "float";
    case SaveValueType::Double: return "double";
    case SaveValueType::Bool: return "bool";
    case SaveValueType::Text: return "text";
    case SaveValueType::DateTime: return "datetime";
    case SaveValueType::BigInteger: return "biginteger";
    case SaveValueType::IntList: return "intlist";
    case SaveValueType::FloatList: return "floatlist";
    case SaveValueType::Enum: return "enum";
    case SaveValueType::Record: return "record";
    case SaveValueType::Map: return "map";
  }
  // Reached for a number no case lists, such as 0 or 14. With no default in the switch, compilers
  // can warn when a new type has no name here.
  return "unknown";
}

// SaveBigInteger compares its Digits as text, so each number needs a single spelling: "7" and "07"
// would otherwise count as different values.
bool SaveBigInteger::IsCanonical(std::string_view digits) {
  // With the sign gone, "-0" is refused here, a bare "-" by the empty check and "-07" by the
  // leading-zero check.
  if (!digits.empty() && digits.front() == '-') {
    digits.remove_prefix(1);
    if (digits == "0") return false;
  }
  if (digits.empty()) return false;
  if (digits.size() > 1 && digits.front() == '0') return false;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// SaveRecord is only declared ahead of the SaveValue class, so this body has to stand where the
// full type is known. The variant holds just a pointer, which lets a record contain further
// SaveValues.
SaveValue SaveValue::Record(SaveRecord v) {
  return SaveValue(Data(std::in_place_type<std::shared_ptr<const SaveRecord>>,
                        std::make_shared<const SaveRecord>(std::move(v))));
}

SaveValue SaveValue::Map(SaveMap v) {
  return SaveValue(
      Data(std::in_place_type<std::shared_ptr<const SaveMap>>, std::make_shared<const SaveMap>(std::move(v))));
}

// index() counts from 0 and the enumeration from 1: text is alternative 5 and SaveValueType 6. An
// alternative inserted anywhere but at the end would shift the number of those after it.
SaveValueType SaveValue::Type() const {
  // The variant's alternatives are listed in the enumeration's order.
  return static_cast<SaveValueType>(data.index() + 1);
}

// get_if gives the address of the shared pointer, or null for another type; the caller receives
// the record behind it, not the pointer that owns it.
const SaveRecord* SaveValue::AsRecord() const {
  const auto* p = std::get_if<std::shared_ptr<const SaveRecord>>(&data);
  return p ? p->get() : nullptr;
}

const SaveMap* SaveValue::AsMap() const {
  const auto* p = std::get_if<std::shared_ptr<const SaveMap>>(&data);
  return p ? p->get() : nullptr;
}

namespace {

// Byte comparison also tells 0.0 from -0.0, which == calls equal.
template <typename T>
bool SameBits(T a, T b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

bool operator==(const SaveValue& a, const SaveValue& b) {
  // The dereferences below rely on this: b's accessor would return null for another type. Int32 5
  // and Int64 5 are therefore unequal.
  if (a.Type() != b.Type()) return false;
  switch (a.Type()) {
    case SaveValueType::Float: return SameBits(*a.AsFloat(), *b.AsFloat());
    case SaveValueType::Double: return SameBits(*a.AsDouble(), *b.AsDouble());
    // The vector's own == would compare elements as floats, so a list holding a NaN would differ
    // from its own copy.
    case SaveValueType::FloatList: {
      const auto& x = *a.AsFloatList();
      const auto& y = *b.AsFloatList();
      if (x.size() != y.size()) return false;
      for (size_t i = 0; i < x.size(); ++i) {
        if (!SameBits(x[i], y[i])) return false;
      }
      return true;
    }
    // Fields are matched by position, so the same fields in another order make a different record.
    case SaveValueType::Record: {
      const SaveRecord& x = *a.AsRecord();
      const SaveRecord& y = *b.AsRecord();
      if (x.TypeName != y.TypeName || x.Fields.size() != y.Fields.size()) return false;
      for (size_t i = 0; i < x.Fields.size(); ++i) {
        if (x.Fields[i].Name != y.Fields[i].Name || !(x.Fields[i].Value == y.Fields[i].Value)) return false;
      }
      return true;
    }
    // Order counts here too: {1, 2} and {2, 1} as key sequences are unequal.
    case SaveValueType::Map: {
      const SaveMap& x = *a.AsMap();
      const SaveMap& y = *b.AsMap();
      if (x.Entries.size() != y.Entries.size()) return false;
      for (size_t i = 0; i < x.Entries.size(); ++i) {
        if (!(x.Entries[i].Key == y.Entries[i].Key) || !(x.Entries[i].Value == y.Entries[i].Value)) return false;
      }
      return true;
    }
    // The types left hold neither floats nor pointers, so the variant's == compares content. For a
    // record or map it would compare only the addresses.
    default: return a.data == b.data;
  }
}

const SaveValue* SaveRecord::Find(std::string_view name) const {
  for (const SaveField& f : Fields) {
    if (f.Name == name) return &f.Value;
  }
  return nullptr;
}

std::string EscapeSaveText(std::string_view text) {
  std::string out;
  // Unsigned, because bytes from 0x80 up are negative in a signed char and would pass the c < 0x20
  // test; this way UTF-8 text goes through unchanged.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // Byte 0x1b becomes the four characters \x1b, which fit the buffer with their terminator.
        if (c < 0x20 || c == 0x7f) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
          out += buffer;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

std::string QuoteSaveText(std::string_view text) {
  std::string out(1, '"');
  out += EscapeSaveText(text);
  out += '"';
  return out;
}

namespace {

// Nine significant digits are enough to read any float back exactly: 0.1f prints as 0.100000001.
std::string FormatFloat(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
  return buffer;
}

// A double needs seventeen: 0.1 prints as 0.10000000000000001.
std::string FormatDouble(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

std::string FormatDateTime(SaveDateTime t) {
  if (t.UnixMicroseconds == SaveDateTime::Never) return "never";
  int64_t seconds = t.UnixMicroseconds / 1000000;
  int64_t micros = t.UnixMicroseconds % 1000000;
  // Division rounds toward zero, so times before 1970 can leave a negative remainder. For -1
  // microsecond, seconds 0 and micros -1 become -1 and 999999, printed as
  // 1969-12-31T23:59:59.999999Z.
  if (micros < 0) {
    micros += 1000000;
    seconds -= 1;
  }
  std::time_t asTime = static_cast<std::time_t>(seconds);
  std::tm parts{};
  if (!gmtime_r(&asTime, &parts)) return std::to_string(t.UnixMicroseconds) + "us";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02dT%02d:%02d:%02d.%06lldZ",
                static_cast<long long>(parts.tm_year) + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                parts.tm_min, parts.tm_sec, static_cast<long long>(micros));
  return buffer;
}

}  // namespace

std::string FormatSaveValue(const SaveValue& value) {
  switch (value.Type()) {
    case SaveValueType::Int32: return std::to_string(*value.AsInt32());
    case SaveValueType::Int64: return std::to_string(*value.AsInt64());
    case SaveValueType::Float: return FormatFloat(*value.AsFloat());
    case SaveValueType::Double: return FormatDouble(*value.AsDouble());
    case SaveValueType::Bool: return *value.AsBool() ? "true" : "false";
    case SaveValueType::Text: return QuoteSaveText(*value.AsText());
    case SaveValueType::DateTime: return FormatDateTime(*value.AsDateTime());
    case SaveValueType::BigInteger: return value.AsBigInteger()->Digits;
    case SaveValueType::IntList: {
      std::string out = "[";
      for (size_t i = 0; i < value.AsIntList()->size(); ++i) {
        if (i) out += ", ";
        out += std::to_string((*value.AsIntList())[i]);
      }
      return out + "]";
    }
    case SaveValueType::FloatList: {
      std::string out = "[";
      for (size_t i = 0; i < value.AsFloatList()->size(); ++i) {
        if (i) out += ", ";
        out += FormatFloat((*value.AsFloatList())[i]);
      }
      return out + "]";
    }
    // Prints like Name(3); the value carries no constant's name, only its number.
    case SaveValueType::Enum: return EscapeSaveText(value.AsEnum()->TypeName) + "(" + std::to_string(value.AsEnum()->Value) + ")";
    // A record Item with two fields prints as Item{id=5, name="a"}.
    case SaveValueType::Record: {
      const SaveRecord& r = *value.AsRecord();
      std::string out = EscapeSaveText(r.TypeName) + "{";
      for (size_t i = 0; i < r.Fields.size(); ++i) {
        if (i) out += ", ";
        out += EscapeSaveText(r.Fields[i].Name) + "=" + FormatSaveValue(r.Fields[i].Value);
      }
      return out + "}";
    }
    // Keys are full values as well, so a text key appears in quotes: {"a" => 1, "b" => 2}.
    case SaveValueType::Map: {
      const SaveMap& m = *value.AsMap();
      std::string out = "{";
      for (size_t i = 0; i < m.Entries.size(); ++i) {
        if (i) out += ", ";
        out += FormatSaveValue(m.Entries[i].Key) + " => " + FormatSaveValue(m.Entries[i].Value);
      }
      return out + "}";
    }
  }
  // A variant that lost its value to an exception has type 0 and ends here.
  return "?";
}

}  // namespace torvane
