#pragma once

#include <cstddef>

namespace torvane {

// Fills out from the kernel's cryptographic random source; false when it cannot.
bool SecureRandomBytes(unsigned char* out, size_t count);

}  // namespace torvane
