/*
 * Fills a buffer by calling getrandom until count bytes have arrived.
 */
#include "platform/secure_random.h"

#include <sys/random.h>

#include <cerrno>

namespace torvane {

bool SecureRandomBytes(unsigned char* out, size_t count) {
  size_t filled = 0;
  while (filled < count) {
    const ssize_t got = ::getrandom(out + filled, count - filled, 0);
    if (got < 0) {
      // A signal interrupted the call before it delivered anything; ask again.
      if (errno == EINTR) continue;
      // out may be partly filled by now.
      return false;
    }
    filled += static_cast<size_t>(got);
  }
  return true;
}

}  // namespace torvane
