#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvane {

// Opens an outside address (a web page or a mail link) in whatever the desktop uses for it.
class ILinkOpener {
 public:
  virtual ~ILinkOpener() = default;
  // The address has passed LinkOpener::IsOpenableAddress. False when nothing could be started.
  virtual bool OpenLink(const std::string& address) = 0;
};

// The desktop's opener: "xdg-open" with the address as its one argument, started from an
// argument vector (never through a shell) and reaped later without waiting for it.
class DesktopLinkOpener : public ILinkOpener {
 public:
  bool OpenLink(const std::string& address) override;
};

// The game's one way out to a link. Main thread.
class LinkOpener {
 public:
  // A web page or a mail link. Neither holds spaces, controls, bidirectional or zero-width
  // characters (they would show the player another address than the one that opens) or
  // malformed UTF-8.
  static bool IsOpenableAddress(std::string_view address);
  // https:// or http:// followed by something.
  static bool IsWebAddress(std::string_view address);
  // mailto: followed by a plain mail address, then nothing or "?" and the mail's fields.
  static bool IsMailLink(std::string_view address);
  // One "@" with something on both sides, and none of the characters above nor ?&%#:/, which
  // would add fields to a mail link or make it read as another link.
  static bool IsPlainMailAddress(std::string_view address);
  // The argument vector the desktop opener runs for an address.
  static std::vector<std::string> DesktopArguments(const std::string& address);
  // Opens the address through the opener in use; a refused address is logged and nothing opens.
  static bool Open(const std::string& address);
  // The same for a setting that names a web page: a mail link is refused too.
  static bool OpenWebPage(const std::string& address);
  // Tests put a recording opener here; nullptr goes back to the desktop's. The opener must
  // stay alive until it is replaced.
  static void SetOpener(ILinkOpener* opener);
  // Collects openers that have finished; never waits.
  static void ReapFinished();
};

}  // namespace torvane
