/*
 * Decides whether an outside address may be opened and, if so, passes it to the opener in use: one
 * set by SetOpener, or else the desktop's own, which starts a separate program. The checks look
 * only at the text of the address. Started programs are not waited for; their process ids stay in
 * a shared list, and a later open attempt, or a direct call to ReapFinished, collects the ones
 * that have ended.
 */
#include "platform/link_opener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/log.h"
#include "engine/utf8.h"

extern char** environ;

namespace torvane {
namespace {

constexpr const char* DesktopOpenerProgram = "xdg-open";

DesktopLinkOpener& Desktop() {
  static DesktopLinkOpener desktop;
  return desktop;
}

ILinkOpener*& Current() {
  static ILinkOpener* current = nullptr;
  return current;
}

// Openers started and not yet collected.
std::vector<pid_t>& Running() {
  static std::vector<pid_t> running;
  return running;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Spaces, controls, bidirectional and zero-width characters, and bytes that are not UTF-8.
bool HasHiddenOrBrokenCharacters(std::string_view text) {
  // Looking at raw bytes is enough, because UTF-8 does not use the space byte inside a longer
  // character.
  if (std::any_of(text.begin(), text.end(), [](char c) { return c == ' '; })) return true;
  const std::vector<char32_t> codePoints = utf8::Decode(text);
  return std::any_of(codePoints.begin(), codePoints.end(),
                     [](char32_t cp) { return cp == 0xFFFD || utf8::IsUnsafeForDisplay(cp); });
}

}  // namespace

bool LinkOpener::IsWebAddress(std::string_view address) {
  for (std::string_view scheme : {"https://", "http://"}) {
    if (StartsWith(address, scheme)) return address.size() > scheme.size() && !HasHiddenOrBrokenCharacters(address);
  }
  return false;
}

bool LinkOpener::IsPlainMailAddress(std::string_view address) {
  const size_t at = address.find('@');
  if (at == std::string_view::npos || at == 0 || at + 1 == address.size()) return false;
  if (address.find('@', at + 1) != std::string_view::npos) return false;
  if (address.find_first_of("?&%#:/") != std::string_view::npos) return false;
  return !HasHiddenOrBrokenCharacters(address);
}

bool LinkOpener::IsMailLink(std::string_view address) {
  constexpr std::string_view scheme = "mailto:";
  if (!StartsWith(address, scheme)) return false;
  const std::string_view rest = address.substr(scheme.size());
  const size_t fields = rest.find('?');
  // In "mailto:a@b?subject=x" the "?" is at 3 of the rest, so "a@b" must be a plain address and
  // "?subject=x" only free of hidden characters. Without a "?", substr takes the whole rest.
  return IsPlainMailAddress(rest.substr(0, fields)) &&
         (fields == std::string_view::npos || !HasHiddenOrBrokenCharacters(rest.substr(fields)));
}

bool LinkOpener::IsOpenableAddress(std::string_view address) { return IsWebAddress(address) || IsMailLink(address); }

std::vector<std::string> LinkOpener::DesktopArguments(const std::string& address) {
  return {DesktopOpenerProgram, address};
}

bool LinkOpener::Open(const std::string& address) {
  ReapFinished();
  if (!IsOpenableAddress(address)) {
    Log::Warning("Refused to open a link that is not an https, http or mailto address");
    return false;
  }
  ILinkOpener* opener = Current() ? Current() : &Desktop();
  return opener->OpenLink(address);
}

bool LinkOpener::OpenWebPage(const std::string& address) {
  if (!IsWebAddress(address)) {
    // Open, which normally does the collecting, is not reached on this path.
    ReapFinished();
    Log::Warning("Refused to open a link that is not an https or http address");
    return false;
  }
  return Open(address);
}

void LinkOpener::SetOpener(ILinkOpener* opener) { Current() = opener; }

void LinkOpener::ReapFinished() {
  std::vector<pid_t>& running = Running();
  std::erase_if(running, [](pid_t pid) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    // ECHILD means the process is no longer a child to wait for, so its entry goes too; a result
    // of 0 means it still runs and stays listed.
    return done == pid || (done < 0 && errno == ECHILD);
  });
}

bool DesktopLinkOpener::OpenLink(const std::string& address) {
  std::vector<std::string> arguments = LinkOpener::DesktopArguments(address);
  std::vector<char*> argv;
  // The pointers lead into the strings of arguments, which must not change until the spawn
  // returns.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  // The error number is the return value, not errno. Success says that the program started, not
  // that the link opened.
  const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    Log::Warning(std::string("Cannot start ") + DesktopOpenerProgram + ": " + std::strerror(error));
    return false;
  }
  Running().push_back(pid);
  return true;
}

}  // namespace torvane
