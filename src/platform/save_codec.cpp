/*
 * Converts save entries to a flat byte string and back. Encode writes a six-byte header and then
 * each key and value through Writer, which recurses for records and maps. Decode checks the header
 * itself and hands the rest to Reader, whose methods mirror Writer's one for one, so a change to
 * either side needs the same change in the other. Reader remembers its first error and turns later
 * reads into harmless zeros, which lets callers check for failure late. A decode yields either the
 * full set of entries or an error, not a part.
 */
#include "platform/save_codec.h"

#include <cstring>

namespace torvane {
namespace {

constexpr char Magic[4] = {'T', 'V', 'S', 'V'};

class Writer {
 public:
  explicit Writer(std::string& out) : out(out) {}

  void Byte(uint8_t b) { out.push_back(static_cast<char>(b)); }
  // Shifting out the bytes, low one first, gives the same file whatever the byte order of the
  // machine.
  void Fixed32(uint32_t v) {
    char b[4];
    for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xff);
    out.append(b, 4);
  }
  void Fixed64(uint64_t v) {
    char b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xff);
    out.append(b, 8);
  }
  // Seven bits a byte, lowest group first, with the top bit set on each byte but the last. For
  // example 300 becomes AC 02: the low seven bits 2C with 80 added, then 300 >> 7 = 2.
  void Varint(uint64_t v) {
    while (v >= 0x80) {
      Byte(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    Byte(static_cast<uint8_t>(v));
  }
  void Text(std::string_view s) {
    Varint(s.size());
    out.append(s.data(), s.size());
  }
  // Copying the bit pattern keeps negative zero and NaN exactly, with no rounding through text.
  void Float(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    Fixed32(bits);
  }

  void Value(const SaveValue& v) {
    // The numeric values of SaveValueType are thus part of the file format: renumbering them would
    // make existing saves read wrongly.
    Byte(static_cast<uint8_t>(v.Type()));
    switch (v.Type()) {
      case SaveValueType::Int32: Fixed32(static_cast<uint32_t>(*v.AsInt32())); break;
      case SaveValueType::Int64: Fixed64(static_cast<uint64_t>(*v.AsInt64())); break;
      case SaveValueType::Float: Float(*v.AsFloat()); break;
      case SaveValueType::Double: {
        uint64_t bits;
        std::memcpy(&bits, v.AsDouble(), 8);
        Fixed64(bits);
        break;
      }
      case SaveValueType::Bool: Byte(*v.AsBool() ? 1 : 0); break;
      case SaveValueType::Text: Text(*v.AsText()); break;
      case SaveValueType::DateTime: Fixed64(static_cast<uint64_t>(v.AsDateTime()->UnixMicroseconds)); break;
      case SaveValueType::BigInteger: Text(v.AsBigInteger()->Digits); break;
      case SaveValueType::IntList:
        Varint(v.AsIntList()->size());
        for (int32_t i : *v.AsIntList()) Fixed32(static_cast<uint32_t>(i));
        break;
      case SaveValueType::FloatList:
        Varint(v.AsFloatList()->size());
        for (float f : *v.AsFloatList()) Float(f);
        break;
      case SaveValueType::Enum:
        Text(v.AsEnum()->TypeName);
        Fixed32(static_cast<uint32_t>(v.AsEnum()->Value));
        break;
      case SaveValueType::Record: {
        const SaveRecord& r = *v.AsRecord();
        Text(r.TypeName);
        Varint(r.Fields.size());
        for (const SaveField& f : r.Fields) {
          Text(f.Name);
          Value(f.Value);
        }
        break;
      }
      case SaveValueType::Map: {
        const SaveMap& m = *v.AsMap();
        Varint(m.Entries.size());
        for (const SaveMapEntry& e : m.Entries) {
          Value(e.Key);
          Value(e.Value);
        }
        break;
      }
    }
  }

 private:
  std::string& out;
};

// Reads with every length checked against what is left, so damaged input fails cleanly.
class Reader {
 public:
  // Only a view is held, so the input must outlive the Reader.
  explicit Reader(std::string_view in) : in(in) {}

  bool Failed() const { return !error.empty(); }
  const std::string& Error() const { return error; }
  bool AtEnd() const { return pos == in.size(); }
  size_t Left() const { return in.size() - pos; }

  // Keeps the first reason only, since later ones are consequences of it. The position counts from
  // the start of the Reader's own input, which in Decode begins after the header.
  void Fail(std::string why) {
    if (error.empty()) error = std::move(why) + " at byte " + std::to_string(pos);
  }

  // On failure the position stays put and data is left unset, so callers must test the result
  // before using the pointer.
  bool Bytes(size_t n, const char** data) {
    if (Failed()) return false;
    if (Left() < n) {
      Fail("unexpected end of data");
      return false;
    }
    *data = in.data() + pos;
    pos += n;
    return true;
  }
  uint8_t Byte() {
    const char* p;
    return Bytes(1, &p) ? static_cast<uint8_t>(*p) : 0;
  }
  uint32_t Fixed32() {
    const char* p;
    if (!Bytes(4, &p)) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(p[i])) << (8 * i);
    return v;
  }
  uint64_t Fixed64() {
    const char* p;
    if (!Bytes(8, &p)) return 0;
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(p[i])) << (8 * i);
    return v;
  }
  uint64_t Varint() {
    uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      uint8_t b = Byte();
      if (Failed()) return 0;
      // Nine bytes fill bits 0 to 62, leaving the tenth only bit 63. A larger tenth byte would
      // overflow 64 bits or ask for an eleventh.
      if (shift == 63 && b > 1) break;
      v |= static_cast<uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    Fail("bad length");
    return 0;
  }
  // A count of items each at least minBytes long in the data and memoryBytes long once
  // decoded: larger than the rest of the data can hold means damage, and the memory is
  // charged before anything is reserved, so nested counts cannot add up past the budget.
  size_t Count(size_t minBytes, size_t memoryBytes) {
    uint64_t n = Varint();
    if (Failed()) return 0;
    // Dividing rather than multiplying keeps a huge count from overflowing the check. With 10
    // bytes left and 4 per item, 10 / 4 = 2, so a count of 3 is refused.
    if (n > Left() / minBytes) {
      Fail("count " + std::to_string(n) + " beyond the end of data");
      return 0;
    }
    if (n > budgetLeft / memoryBytes) {
      Fail("decoded data over the budget of " + std::to_string(SaveCodec::MaxDecodedBytes) + " bytes");
      return 0;
    }
    // The charge is not given back, so the budget bounds the sum over one whole decode.
    budgetLeft -= static_cast<size_t>(n) * memoryBytes;
    return static_cast<size_t>(n);
  }
  std::string Text() {
    // Text counts against the memory budget too. After a failed count n is 0, and Bytes then
    // refuses because the error is set.
    size_t n = Count(1, 1);
    const char* p;
    if (!Bytes(n, &p)) return {};
    return std::string(p, n);
  }
  float Float() {
    uint32_t bits = Fixed32();
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
  }

  // Entry values start at depth 0 and each record or map adds one, so depth 16 is still read and
  // 17 fails. This bounds the recursion, and with it the stack, on damaged input. After a failure
  // the returned value means nothing; check Failed.
  SaveValue Value(int depth) {
    if (depth > SaveCodec::MaxNesting) {
      Fail("values nested too deeply");
      return {};
    }
    uint8_t tag = Byte();
    if (Failed()) return {};
    switch (static_cast<SaveValueType>(tag)) {
      case SaveValueType::Int32: return SaveValue::Int32(static_cast<int32_t>(Fixed32()));
      case SaveValueType::Int64: return SaveValue::Int64(static_cast<int64_t>(Fixed64()));
      case SaveValueType::Float: return SaveValue::Float(Float());
      case SaveValueType::Double: {
        uint64_t bits = Fixed64();
        double d;
        std::memcpy(&d, &bits, 8);
        return SaveValue::Double(d);
      }
      case SaveValueType::Bool: {
        uint8_t b = Byte();
        if (b > 1) Fail("bad bool");
        return SaveValue::Bool(b == 1);
      }
      case SaveValueType::Text: return SaveValue::Text(Text());
      case SaveValueType::DateTime:
        return SaveValue::DateTime(SaveDateTime{static_cast<int64_t>(Fixed64())});
      case SaveValueType::BigInteger: {
        std::string digits = Text();
        if (!Failed() && !SaveBigInteger::IsCanonical(digits)) Fail("bad big integer");
        return SaveValue::BigInteger(SaveBigInteger{std::move(digits)});
      }
      case SaveValueType::IntList: {
        size_t n = Count(4, sizeof(int32_t));
        // Allocating the full size up front is acceptable because Count has already checked it
        // against the input and the budget.
        std::vector<int32_t> list(n);
        for (auto& i : list) i = static_cast<int32_t>(Fixed32());
        return SaveValue::IntList(std::move(list));
      }
      case SaveValueType::FloatList: {
        size_t n = Count(4, sizeof(float));
        std::vector<float> list(n);
        for (auto& f : list) f = Float();
        return SaveValue::FloatList(std::move(list));
      }
      case SaveValueType::Enum: {
        SaveEnum e;
        e.TypeName = Text();
        e.Value = static_cast<int32_t>(Fixed32());
        return SaveValue::Enum(std::move(e));
      }
      case SaveValueType::Record: {
        SaveRecord r;
        r.TypeName = Text();
        size_t n = Count(2, sizeof(SaveField));  // a name length and a value tag at the least
        r.Fields.reserve(n);
        for (size_t i = 0; i < n && !Failed(); ++i) {
          std::string name = Text();
          SaveValue value = Value(depth + 1);
          r.Fields.push_back({std::move(name), std::move(value)});
        }
        return SaveValue::Record(std::move(r));
      }
      case SaveValueType::Map: {
        SaveMap m;
        // Each pair takes at least two bytes, one type tag for the key and one for the value.
        size_t n = Count(2, sizeof(SaveMapEntry));
        m.Entries.reserve(n);
        for (size_t i = 0; i < n && !Failed(); ++i) {
          SaveValue key = Value(depth + 1);
          SaveValue value = Value(depth + 1);
          // Pairs keep their file order, and unlike the top-level keys they are not checked for
          // order or repeats.
          m.Entries.push_back({std::move(key), std::move(value)});
        }
        return SaveValue::Map(std::move(m));
      }
    }
    // Each case above returns, so only a tag without a case gets here.
    Fail("unknown value type " + std::to_string(tag));
    return {};
  }

 private:
  std::string_view in;
  size_t pos = 0;
  std::string error;
  size_t budgetLeft = SaveCodec::MaxDecodedBytes;
};

}  // namespace

void SaveCodec::Encode(const SaveEntries& entries, std::string& out) {
  // Clearing keeps the string's capacity, so a caller that passes the same buffer again can encode
  // without a new allocation.
  out.clear();
  Writer w(out);
  out.append(Magic, sizeof Magic);
  w.Byte(FormatVersion & 0xff);
  w.Byte(FormatVersion >> 8);
  w.Varint(entries.size());
  // The map iterates in increasing key order, which Decode insists on.
  for (const auto& [key, value] : entries) {
    w.Text(key);
    w.Value(value);
  }
}

std::string SaveCodec::Encode(const SaveEntries& entries) {
  std::string out;
  Encode(entries, out);
  return out;
}

SaveCodec::DecodeResult SaveCodec::Decode(std::string_view bytes) {
  DecodeResult result;
  // The size test comes first so that memcmp and the two version bytes below stay inside the
  // input.
  if (bytes.size() < sizeof Magic + 2 || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0) {
    result.Error = "no save header";
    return result;
  }
  // The casts to uint8_t matter where char is signed: a byte of 80 or above would otherwise
  // sign-extend and spoil the result. Bytes 01 00 give version 1.
  uint16_t version = static_cast<uint16_t>(static_cast<uint8_t>(bytes[4]) | (static_cast<uint8_t>(bytes[5]) << 8));
  if (version > FormatVersion) {
    result.Error = "written by a newer game (format " + std::to_string(version) + ", this game reads up to " +
                   std::to_string(FormatVersion) + ")";
    return result;
  }
  if (version == 0) {
    result.Error = "bad format version 0";
    return result;
  }
  Reader r(bytes.substr(sizeof Magic + 2));
  SaveEntries entries;
  // The smallest entry is two bytes: a zero key length and a type tag.
  size_t count = r.Count(2, sizeof(SaveEntries::value_type) + 4 * sizeof(void*));  // with the tree node
  for (size_t i = 0; i < count && !r.Failed(); ++i) {
    std::string key = r.Text();
    SaveValue value = r.Value(0);
    // Must come before the key check, as a failed read may leave an empty key.
    if (r.Failed()) break;
    // Written in key order, so each entry goes at the end.
    if (!entries.empty() && key <= entries.rbegin()->first) {
      // An equal key fails as well, so a repeated key cannot silently replace an earlier value.
      r.Fail("keys out of order or repeated");
      break;
    }
    entries.emplace_hint(entries.end(), std::move(key), std::move(value));
  }
  if (!r.Failed() && !r.AtEnd()) r.Fail("unexpected bytes after the last entry");
  if (r.Failed()) {
    result.Error = r.Error();
    return result;
  }
  // Set only after every check has passed, so callers can take the presence of Entries as success.
  result.Entries = std::move(entries);
  return result;
}

}  // namespace torvane
