/*
 * Checks a direct reader of file addresses against curl. For each address the reader either
 * answers, and then success flag, error, status and body must equal curl's, or it returns nothing
 * and leaves the address to curl.
 */
#include "platform/file_address.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/engine_fixture.h"

namespace torvane {
namespace {

class FileAddressTest : public testing::EngineTest {
 protected:
  void Write(const std::string& name, const std::string& content) { std::ofstream(TempDir() + "/" + name) << content; }
};

// What is read directly must be exactly what curl answers for the same request.
TEST_F(FileAddressTest, AnswersAsCurlDoesOrLeavesTheAddressToIt) {
  Write("config.json", R"({"a": 1})");
  Write("with space.json", R"({"b": 2})");
  Write("empty.json", "");
  // The files of 64 and 65 bytes lie on either side of the limit of 64 in the request below.
  Write("limit.json", std::string(64, 'x'));
  Write("over.json", std::string(65, 'x'));
  std::filesystem::create_directories(TempDir() + "/folder/inner");
  Write("folder/inner/deep.json", "{}");
  // Makes "link/../config.json" ambiguous. Resolved as text it is the config.json in the root;
  // resolved by the kernel it is folder/config.json, which does not exist.
  std::filesystem::create_directory_symlink(TempDir() + "/folder/inner", TempDir() + "/link");
  const std::string root = "file://" + TempDir();

  // Direct means that the reader answers by itself, not that the read succeeds: absent files count
  // as direct too, and their errors must match curl's.
  struct Case {
    std::string Address;
    bool Direct;
  };
  // An encoded space is read directly, while a raw space, a raw non-ASCII byte, a broken escape
  // and an encoded zero byte are left to curl. So are queries, fragments, dot segments, double
  // slashes and a host name.
  const Case cases[] = {
      {root + "/config.json", true},
      {root + "/with%20space.json", true},
      {root + "/empty.json", true},
      {root + "/limit.json", true},
      {root + "/over.json", true},
      {root + "/absent.json", true},
      {root + "/absent%20file.json", true},
      {root + "/config.json/", true},
      {root + "/config.json/inside", true},
      {root + "/folder", false},
      {root + "/link/../config.json", false},  // curl drops the dot segments, the kernel follows the link
      {root + "/./config.json", false},
      {root + "//config.json", false},
      {root + "/config.json?query", false},
      {root + "/config.json#part", false},
      {root + "/bad%zz", false},
      {root + "/zero%00.json", false},
      {root + "/with space.json", false},
      {root + "/caf\xc3\xa9.json", false},
      {"file://localhost" + TempDir() + "/config.json", false},
      {"file://", false},
      {"http://127.0.0.1/config.json", false},
  };
  const HttpModule* curl = TorvaneHttpModule();
  ASSERT_NE(curl, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Address);
    const HttpRequest request{c.Address, 1000, "", 64, nullptr};
    const std::optional<HttpAnswer> direct = ReadFileAddress(request);
    ASSERT_EQ(direct.has_value(), c.Direct);
    // Without a direct answer there is nothing to compare, as curl would handle the address alone.
    if (!direct) continue;
    const HttpAnswer expected = curl->Get(request);
    EXPECT_EQ(direct->Ok, expected.Ok);
    EXPECT_EQ(direct->Error, expected.Error);
    EXPECT_EQ(direct->Status, expected.Status);
    EXPECT_EQ(direct->Body, expected.Body);
  }
}

}  // namespace
}  // namespace torvane
