/*
 * Tests the binary save format, its limits on hostile sizes, the gzip layer and the readable form
 * of values. EveryKindOfValue supplies the entries for the round trip, and their encoded bytes are
 * the raw material for the damage cases. Those cases keep the six header bytes and append bodies
 * written by hand, so they depend on the exact type tags and length encoding: a change of format
 * means changing these bytes too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/gzip.h"
#include "platform/save_codec.h"
#include "platform/save_value.h"

namespace torvane {
namespace {

// Copies the bits unchanged. A cast would convert the integer to the nearest float instead.
float FloatFromBits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

// Favours values that a careless codec would alter: extremes of range, a NaN with extra bits,
// negative zero, a denormal, empty lists and text, and records inside records and maps.
SaveEntries EveryKindOfValue() {
  SaveEntries e;
  e["i32 min"] = SaveValue::Int32(std::numeric_limits<int32_t>::min());
  e["i32 max"] = SaveValue::Int32(std::numeric_limits<int32_t>::max());
  e["i64 min"] = SaveValue::Int64(std::numeric_limits<int64_t>::min());
  e["i64"] = SaveValue::Int64(-1234567890123456789LL);
  e["float third"] = SaveValue::Float(1.0f / 3.0f);
  e["float nan payload"] = SaveValue::Float(FloatFromBits(0x7fc12345));
  e["float -0"] = SaveValue::Float(-0.0f);
  e["float denormal"] = SaveValue::Float(std::numeric_limits<float>::denorm_min());
  e["double"] = SaveValue::Double(0.1);
  e["double -inf"] = SaveValue::Double(-std::numeric_limits<double>::infinity());
  e["bool"] = SaveValue::Bool(true);
  // The explicit length of 5 keeps what follows the embedded zero byte; without it the string
  // would end after "a".
  e["text"] = SaveValue::Text(std::string("a\0b\xff\n", 5));
  e["text empty"] = SaveValue::Text("");
  e["date never"] = SaveValue::DateTime(SaveDateTime{});
  e["date"] = SaveValue::DateTime(SaveDateTime{1700000000123456});
  e["big"] = SaveValue::BigInteger(SaveBigInteger{"-" + std::string(400, '9')});
  e["big zero"] = SaveValue::BigInteger(SaveBigInteger{"0"});
  e["ints"] = SaveValue::IntList({0, -1, std::numeric_limits<int32_t>::max()});
  e["ints empty"] = SaveValue::IntList({});
  e["floats"] = SaveValue::FloatList({0.0015f, 1.15f});
  e["enum"] = SaveValue::Enum(SaveEnum{"TutorialState", 4});
  SaveRecord inner;
  inner.TypeName = "Inner";
  inner.Add("x", SaveValue::Float(0.5f));
  SaveRecord outer;
  outer.TypeName = "Outer";
  outer.Add("n", SaveValue::Int32(5)).Add("inner", SaveValue::Record(inner)).Add("name", SaveValue::Text("Gear Speed"));
  e["record"] = SaveValue::Record(outer);
  SaveMap map;  // deliberately not in key order: the order must stay as added
  map.Entries.push_back({SaveValue::Record(outer), SaveValue::IntList({2, 0})});
  // Keys -7 and -9 are added in descending order, and the values differ in type, so a decoder that
  // sorts or assumes one value type shows up.
  map.Entries.push_back({SaveValue::Int32(-7), SaveValue::IntList({})});
  map.Entries.push_back({SaveValue::Int32(-9), SaveValue::Text("last")});
  e["map"] = SaveValue::Map(map);
  return e;
}

TEST(SaveCodecTest, EveryValueTypeRoundTripsExactly) {
  SaveEntries original = EveryKindOfValue();
  SaveCodec::DecodeResult decoded = SaveCodec::Decode(SaveCodec::Encode(original));
  ASSERT_TRUE(decoded.Entries) << decoded.Error;
  // Equal sizes, together with finding each original key below, rule out both lost and extra
  // entries.
  ASSERT_EQ(decoded.Entries->size(), original.size());
  for (const auto& [key, value] : original) {
    auto it = decoded.Entries->find(key);
    ASSERT_NE(it, decoded.Entries->end()) << key;
    EXPECT_EQ(it->second.Type(), value.Type()) << key;
    // SaveValue equality has to accept the NaN entry, although a plain float NaN never equals
    // itself.
    EXPECT_TRUE(it->second == value) << key << ": " << FormatSaveValue(it->second) << " vs " << FormatSaveValue(value);
  }
  // Bit patterns, not just values: the NaN keeps its payload and -0 its sign.
  uint32_t bits;
  float nan = *decoded.Entries->at("float nan payload").AsFloat();
  std::memcpy(&bits, &nan, 4);
  EXPECT_EQ(bits, 0x7fc12345u);
  EXPECT_TRUE(std::signbit(*decoded.Entries->at("float -0").AsFloat()));
  const SaveMap& map = *decoded.Entries->at("map").AsMap();
  ASSERT_EQ(map.Entries.size(), 3u);
  EXPECT_EQ(map.Entries[0].Key.Type(), SaveValueType::Record);
  EXPECT_EQ(*map.Entries[1].Key.AsInt32(), -7);
  EXPECT_EQ(*map.Entries[2].Key.AsInt32(), -9);
}

TEST(SaveCodecTest, RefusesDamagedOrForeignInput) {
  std::string good = SaveCodec::Encode(EveryKindOfValue());
  // Every proper prefix is refused: a torn file never decodes as a shorter save.
  for (size_t n = 0; n < good.size(); ++n) {
    EXPECT_FALSE(SaveCodec::Decode(good.substr(0, n)).Entries) << "prefix of " << n << " bytes decoded";
  }

  std::string future = good;
  // Byte 4 belongs to the format version; the header is the four letters TVSV followed by 01 00.
  future[4] = 2;
  // After the header come one entry, a key of length 1 and "k". Each repeat then adds a record tag
  // (0c), the type name "T", one field and its name "f", whose value is the next record.
  std::string deep = good.substr(0, 6) + std::string("\x01\x01k", 3);
  for (int i = 0; i < 40; ++i) deep += std::string("\x0c\x01T\x01\x01" "f", 6);  // a record holding a record
  // A varint holds seven bits per byte, lowest first: ff ff ff ff 0f is 4294967295 entries with no
  // data behind them.
  std::string hugeCount = good.substr(0, 6) + std::string("\xff\xff\xff\xff\x0f", 5);
  // Tag 05 is a bool, followed by the byte 2.
  std::string badBool = good.substr(0, 6) + std::string("\x01\x01k\x05\x02", 5);
  // Tag 08 is a big integer of two digits. The literal is split because "\x0207" would be read as
  // a single hex escape.
  std::string badBig = good.substr(0, 6) + std::string("\x01\x01k\x08\x02" "07", 7);
  std::string unknownType = good.substr(0, 6) + std::string("\x01\x01k\x63", 4);
  // Two entries, both with the key "k", one true and one false. Accepting them would silently drop
  // one.
  std::string twice = good.substr(0, 6) + std::string("\x02\x01k\x05\x01\x01k\x05\x00", 9);
  struct Case {
    const char* name;
    std::string bytes;
    const char* errorPart;
  } cases[] = {
      {"trailing bytes", good + "x", "after the last entry"},
      {"future format", future, "newer game"},
      {"no header", "hello world", "no save header"},
      {"nested too deep", deep, "nested too deeply"},
      {"count beyond data", hugeCount, "beyond the end"},
      {"bool not 0 or 1", badBool, "bad bool"},
      {"big integer with a leading zero", badBig, "bad big integer"},
      {"unknown type", unknownType, "unknown value type 99"},
      {"key twice", twice, "out of order or repeated"},
  };
  for (const Case& c : cases) {
    SaveCodec::DecodeResult r = SaveCodec::Decode(c.bytes);
    EXPECT_FALSE(r.Entries) << c.name;
    EXPECT_NE(r.Error.find(c.errorPart), std::string::npos) << c.name << ": " << r.Error;
  }

  // Random damage either decodes to entries that survive a round trip or is refused with a
  // reason; nothing else (ASan watches for the rest).
  std::mt19937 random(7);
  // The generator has a fixed seed, so a failure comes back with the same damage on the next run.
  int decodedCount = 0, refusedCount = 0;
  for (int i = 0; i < 2000; ++i) {
    std::string bytes = good;
    int flips = 1 + static_cast<int>(random() % 4);
    // Offsets start at 6 so that the header stays intact and the damage reaches the body;
    // otherwise many inputs would be turned away at the header check. A random byte may equal the
    // one it replaces.
    for (int f = 0; f < flips; ++f) bytes[6 + random() % (bytes.size() - 6)] = static_cast<char>(random());
    SaveCodec::DecodeResult r = SaveCodec::Decode(bytes);
    if (r.Entries) {
      ++decodedCount;
      ASSERT_TRUE(r.Error.empty()) << r.Error;
      SaveCodec::DecodeResult again = SaveCodec::Decode(SaveCodec::Encode(*r.Entries));
      ASSERT_TRUE(again.Entries) << again.Error;
      ASSERT_EQ(again.Entries->size(), r.Entries->size());
    } else {
      ++refusedCount;
      ASSERT_FALSE(r.Error.empty()) << "refused without a reason, damage " << i;
    }
  }
  // Both counts must be above zero, or one of the two branches was never put to the test.
  EXPECT_GT(decodedCount, 0);
  EXPECT_GT(refusedCount, 0);
}

// Each level claims as many fields as the rest of the data could hold, as a crafted file
// does to make the reader reserve memory it never fills.
std::string NestedRecordsClaimingHugeCounts(size_t paddingBytes) {
  std::string bytes = std::string("TVSV\x01\x00", 6) + std::string("\x01\x01k", 3);
  // Writes seven bits at a time, lowest first, with the top bit set on all but the last byte: 300
  // becomes ac 02.
  auto varint = [&](uint64_t v) {
    while (v >= 0x80) {
      bytes.push_back(static_cast<char>(v | 0x80));
      v >>= 7;
    }
    bytes.push_back(static_cast<char>(v));
  };
  // Stops at the nesting limit, so that the large input is refused for its memory and not for its
  // depth.
  for (int level = 0; level < SaveCodec::MaxNesting; ++level) {
    bytes += std::string("\x0c\x01T", 3);
    // A field needs at least two bytes, a name length and a type tag. With 60 << 20 bytes of
    // padding each level therefore claims 31457280 fields.
    varint(paddingBytes / 2);
    bytes += std::string("\x01" "f", 2);
  }
  bytes += std::string(paddingBytes, '\x05');
  return bytes;
}

TEST(SaveCodecTest, DecodeStaysWithinItsMemoryBudget) {
  std::string hugeList = std::string("TVSV\x01\x00", 6) + std::string("\x01\x01k\x09", 4);
  // At four bytes per integer this is one element more than the budget can hold.
  const uint32_t listCount = SaveCodec::MaxDecodedBytes / 4 + 1;
  for (uint32_t v = listCount; v >= 0x80; v >>= 7) hugeList.push_back(static_cast<char>(v | 0x80));
  // The top group of a four-byte varint. It is right only while listCount lies between 2^21 and
  // 2^28 - 1, so MaxDecodedBytes cannot move far without changing this line.
  hugeList.push_back(static_cast<char>(listCount >> 21));
  // The claimed elements are really present, so the count is honest and only the budget can refuse
  // the list.
  hugeList += std::string(static_cast<size_t>(listCount) * 4, '\0');
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"nested counts", NestedRecordsClaimingHugeCounts(60u << 20)},
      {"one well-formed list over the budget", hugeList},
  };
  for (const Case& c : cases) {
    SaveCodec::DecodeResult r = SaveCodec::Decode(c.bytes);
    EXPECT_FALSE(r.Entries) << c.name;
    EXPECT_NE(r.Error.find("budget"), std::string::npos) << c.name << ": " << r.Error;
  }
  // A small file of the same shape is refused as damage, not for its size.
  SaveCodec::DecodeResult small = SaveCodec::Decode(NestedRecordsClaimingHugeCounts(64));
  EXPECT_FALSE(small.Entries);
  EXPECT_EQ(small.Error.find("budget"), std::string::npos) << small.Error;
}

TEST(SaveCodecTest, BigIntegerDigitsMustBeCanonical) {
  // A number has a single accepted spelling: no plus sign, leading zero, negative zero, exponent
  // or space, and at least one digit.
  struct Case {
    const char* digits;
    bool canonical;
  } cases[] = {{"0", true}, {"-1", true}, {"1234567890", true}, {"", false}, {"-", false}, {"-0", false},
               {"007", false}, {"+5", false}, {"1e5", false}, {" 5", false}};
  for (const Case& c : cases) EXPECT_EQ(SaveBigInteger::IsCanonical(c.digits), c.canonical) << c.digits;
}

TEST(GzipTest, RoundTripsAndRefusesDamage) {
  std::string data;
  for (int i = 0; i < 5000; ++i) data += "level3_tile" + std::to_string(i % 60) + ";";
  std::string packed = GzipCompress(data, 1);
  // 18 bytes is the least a gzip member needs besides its data: a ten-byte header and an
  // eight-byte trailer.
  ASSERT_GE(packed.size(), 18u);
  EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x1f);  // RFC 1952 member header
  EXPECT_EQ(static_cast<unsigned char>(packed[1]), 0x8b);
  EXPECT_EQ(packed[2], 8);  // deflate
  GunzipResult back = GzipDecompress(packed, 1 << 20);
  ASSERT_TRUE(back.Data) << back.Error;
  EXPECT_EQ(*back.Data, data);
  // Into a buffer that held a longer result: the same bytes, nothing of the old left behind.
  std::string reused = packed + packed;
  GzipCompress("level3_tile7", 1, reused);
  EXPECT_EQ(reused, GzipCompress("level3_tile7", 1));

  std::string badCrc = packed;
  // The trailer is four bytes of CRC and then four of length, so the sixth byte from the end lies
  // within the CRC.
  badCrc[badCrc.size() - 6] ^= 0x01;
  struct Case {
    const char* name;
    std::string bytes;
    size_t limit;
  } cases[] = {
      {"empty", "", 1 << 20},
      {"truncated", packed.substr(0, packed.size() / 2), 1 << 20},
      {"truncated trailer", packed.substr(0, packed.size() - 1), 1 << 20},
      {"wrong crc", badCrc, 1 << 20},
      {"trailing bytes", packed + "zz", 1 << 20},
      {"not gzip", data.substr(0, 100), 1 << 20},
      {"larger than the limit", packed, data.size() - 1},
  };
  for (const Case& c : cases) {
    GunzipResult r = GzipDecompress(c.bytes, c.limit);
    EXPECT_FALSE(r.Data) << c.name;
    EXPECT_FALSE(r.Error.empty()) << c.name;
  }
}

TEST(SaveValueTest, FormatShowsExactValuesAndEscapesText) {
  // Nine significant digits identify a float and seventeen a double, hence the long tails. Dates
  // count microseconds from 1970, and -1 must round down to the previous second with .999999, not
  // toward zero.
  struct Case {
    SaveValue value;
    const char* text;
  } cases[] = {
      {SaveValue::Float(0.0015f), "0.00150000001"},
      {SaveValue::Double(0.1), "0.10000000000000001"},
      {SaveValue::Text("a\"b\x1b[31m"), "\"a\\\"b\\x1b[31m\""},
      {SaveValue::DateTime(SaveDateTime{}), "never"},
      {SaveValue::DateTime(SaveDateTime{1700000000000001}), "2023-11-14T22:13:20.000001Z"},
      {SaveValue::DateTime(SaveDateTime{-1}), "1969-12-31T23:59:59.999999Z"},
      {SaveValue::IntList({0, 2}), "[0, 2]"},
      {SaveValue::Enum(SaveEnum{"TutorialState", 4}), "TutorialState(4)"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatSaveValue(c.value), c.text);
}

}  // namespace
}  // namespace torvane
