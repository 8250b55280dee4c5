#include "platform/link_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torvane {
namespace {

TEST(LinkOpenerTest, OnlyWebAndMailAddressesAreOpenable) {
  for (const char* address : {"https://example.org/a?b=c&d=%20", "http://example.org", "mailto:me@example.org?x=1"}) {
    EXPECT_TRUE(LinkOpener::IsOpenableAddress(address)) << address;
  }
  for (const char* address :
       {"", "https://", "mailto:", "file:///etc/passwd", "javascript:alert(1)", "ftp://x.org", "HTTPS://example.org",
        "-https://x.org", "https://x.org/a b", "https://x.org/\n--help", "https://x.org/\x7f"}) {
    EXPECT_FALSE(LinkOpener::IsOpenableAddress(address)) << address;
  }
}

TEST(LinkOpenerTest, TheDesktopOpenerGetsTheAddressAsItsOneArgument) {
  const std::string address = "https://example.org/page?a=1&b=$(rm -rf ~);x";
  EXPECT_EQ(LinkOpener::DesktopArguments(address), (std::vector<std::string>{"xdg-open", address}));
}

struct RecordingOpener : ILinkOpener {
  bool OpenLink(const std::string& address) override {
    Opened.push_back(address);
    return true;
  }
  std::vector<std::string> Opened;
};

TEST(LinkOpenerTest, ARefusedAddressNeverReachesTheOpener) {
  RecordingOpener opener;
  LinkOpener::SetOpener(&opener);
  EXPECT_FALSE(LinkOpener::Open("file:///home"));
  EXPECT_TRUE(LinkOpener::Open("https://example.org"));
  LinkOpener::SetOpener(nullptr);
  EXPECT_EQ(opener.Opened, std::vector<std::string>{"https://example.org"});
}

}  // namespace
}  // namespace torvane
