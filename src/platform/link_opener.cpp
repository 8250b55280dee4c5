#include "platform/link_opener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/log.h"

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

}  // namespace

bool LinkOpener::IsOpenableAddress(std::string_view address) {
  std::string_view rest;
  for (std::string_view scheme : {"https://", "http://", "mailto:"}) {
    if (StartsWith(address, scheme)) rest = address.substr(scheme.size());
  }
  if (rest.empty()) return false;
  return std::none_of(address.begin(), address.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F;
  });
}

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

void LinkOpener::SetOpener(ILinkOpener* opener) { Current() = opener; }

void LinkOpener::ReapFinished() {
  std::vector<pid_t>& running = Running();
  std::erase_if(running, [](pid_t pid) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    return done == pid || (done < 0 && errno == ECHILD);
  });
}

bool DesktopLinkOpener::OpenLink(const std::string& address) {
  std::vector<std::string> arguments = LinkOpener::DesktopArguments(address);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    Log::Warning(std::string("Cannot start ") + DesktopOpenerProgram + ": " + std::strerror(error));
    return false;
  }
  Running().push_back(pid);
  return true;
}

}  // namespace torvane
