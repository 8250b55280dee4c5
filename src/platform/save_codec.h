#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/save_value.h"

namespace torvane {

// Every entry of one save file, by key.
using SaveEntries = std::map<std::string, SaveValue, std::less<>>;

// The layout of the entries inside the gzip (all integers little-endian):
//   "TVSV"  u16 format version  varint entry count
//   per entry, in increasing key order: varint key length, key bytes, value
//   value: u8 SaveValueType, then
//     Int32 / Float: 4 bytes (floats as their bit pattern), Int64 / Double / DateTime: 8 bytes,
//     Bool: 1 byte (0 or 1), Text / BigInteger: varint length and bytes,
//     IntList / FloatList: varint count and 4 bytes each, Enum: text type name and 4 bytes,
//     Record: text type name, varint field count, per field text name and value,
//     Map: varint count, per pair key value and value.
// A reader refuses a format version newer than its own: a newer game may have added types.
class SaveCodec {
 public:
  static constexpr uint16_t FormatVersion = 1;
  static constexpr int MaxNesting = 16;
  // What one decode may hold in memory; a real save holds a few kilobytes. Larger input is
  // refused as damaged rather than allowed to exhaust memory.
  static constexpr size_t MaxDecodedBytes = 16u << 20;

  static void Encode(const SaveEntries& entries, std::string& out);
  static std::string Encode(const SaveEntries& entries);

  struct DecodeResult {
    std::optional<SaveEntries> Entries;
    std::string Error;
  };
  static DecodeResult Decode(std::string_view bytes);
};

}  // namespace torvane
