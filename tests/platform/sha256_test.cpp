/*
 * Checks Sha256Hex against fixed digests, then the raw bytes of Sha256 against OpenSSL's for each
 * length from 0 to 300.
 */
#include "platform/sha256.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>

namespace torvane {
namespace {

TEST(Sha256Test, MatchesThePublishedDigests) {
  struct Case {
    std::string Data;
    const char* Digest;
  };
  // The 56-byte text leaves no room in its 64-byte block for the padding's marker and length, so a
  // second block is hashed; the million bytes fill exactly 15625 blocks.
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) {
    // Cut short so that a failure does not print a million characters.
    SCOPED_TRACE(c.Data.substr(0, 60));
    EXPECT_EQ(Sha256Hex(c.Data), c.Digest);
  }
}

// Stored accounts hold digests made by OpenSSL: every length around the block and padding
// edges must agree with it.
TEST(Sha256Test, AgreesWithOpenSslAcrossBlockEdges) {
  std::string data;
  for (int length = 0; length <= 300; ++length) {
    SCOPED_TRACE(length);
    unsigned char expected[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    ASSERT_EQ(EVP_Digest(data.data(), data.size(), expected, &size, EVP_sha256(), nullptr), 1);
    ASSERT_EQ(size, 32u);
    const auto digest = Sha256(data);
    EXPECT_EQ(std::string(digest.begin(), digest.end()), std::string(expected, expected + 32));
    // Grows after the comparison, so each pass hashes exactly length bytes; 37 is odd, so values
    // repeat only after 256 bytes.
    data += static_cast<char>(length * 37 + 11);
  }
}

}  // namespace
}  // namespace torvane
