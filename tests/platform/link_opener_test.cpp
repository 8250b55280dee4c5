/*
 * Checks which addresses are accepted for opening and how an accepted one travels on. Two tests
 * pass plain strings to static functions; the last installs a recording opener, sends addresses
 * through both opening calls and compares what was recorded.
 */
#include "platform/link_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torvane {
namespace {

TEST(LinkOpenerTest, OnlyWebAndMailAddressesAreOpenable) {
  for (const char* address : {"https://example.org/a?b=c&d=%20", "http://example.org", "mailto:me@example.org?x=1",
                              "mailto:me@example.org", "https://example.org/caf\xC3\xA9"}) {
    EXPECT_TRUE(LinkOpener::IsOpenableAddress(address)) << address;
  }
  // These are refused close to the accepted shapes: an uppercase scheme fails, so the match is
  // case-sensitive, while the accented path above passes, so non-ASCII text as such is allowed.
  for (const char* address :
       {"", "https://", "mailto:", "file:///etc/passwd", "javascript:alert(1)", "ftp://x.org", "HTTPS://example.org",
        "-https://x.org", "https://x.org/a b", "https://x.org/\n--help", "https://x.org/\x7f",
        // Hidden characters: a right-to-left override, a zero-width space, an isolate, a C1 control, broken UTF-8.
        "https://x.org/\xE2\x80\xAEgpj.exe", "https://ex\xE2\x80\x8B" "ample.org", "https://x.org/\xE2\x81\xA6" "a",
        "https://x.org/\xC2\x85", "https://x.org/\xC3", "mailto:me@x.org?subject=\xE2\x80\x8F",
        // A mail link needs one "@" with something on both sides.
        "mailto:me", "mailto:@x.org", "mailto:me@", "mailto:a@b@x.org", "mailto:?to=me@x.org"}) {
    EXPECT_FALSE(LinkOpener::IsOpenableAddress(address)) << address;
  }
}

TEST(LinkOpenerTest, TheDesktopOpenerGetsTheAddressAsItsOneArgument) {
  // DesktopArguments does no address check of its own: this text has spaces, which
  // IsOpenableAddress refuses, yet it must come back unsplit and unquoted.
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
  // A setting that names a web page opens no mail.
  EXPECT_FALSE(LinkOpener::OpenWebPage("mailto:me@example.org"));
  EXPECT_TRUE(LinkOpener::OpenWebPage("http://example.org/terms"));
  // The opener is a local held by pointer in static state, so it is unset before it goes out of
  // scope.
  LinkOpener::SetOpener(nullptr);
  EXPECT_EQ(opener.Opened, (std::vector<std::string>{"https://example.org", "http://example.org/terms"}));
}

}  // namespace
}  // namespace torvane
