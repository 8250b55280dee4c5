#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace torvane {

// One RFC 1952 gzip member (zlib). Level 0 to 9, as zlib's.
std::string GzipCompress(std::string_view data, int level);
// The same into out, whose capacity is reused: no allocation once it has held a larger result.
void GzipCompress(std::string_view data, int level, std::string& out);

struct GunzipResult {
  std::optional<std::string> Data;  // empty on failure
  std::string Error;                // why, on failure
};

// Exactly one gzip member and nothing after it; the member's CRC and length must match.
// Output larger than maxBytes is refused, so a small hostile file cannot fill memory.
GunzipResult GzipDecompress(std::string_view data, size_t maxBytes);

}  // namespace torvane
