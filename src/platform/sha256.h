#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace torvane {

// SHA-256 (FIPS 180-4). Here rather than from a crypto library, whose loading costs every
// start about 3 MB for the one digest the game takes.
std::array<uint8_t, 32> Sha256(std::string_view data);
// The digest in lower-case hexadecimal.
std::string Sha256Hex(std::string_view data);
// Bytes in lower-case hexadecimal, two digits each.
std::string LowerHex(const uint8_t* bytes, size_t count);

}  // namespace torvane
