/*
 * Turns the command line into a ParsedOptions and holds the usage text. ParseProgramOptions walks
 * the arguments once, from left to right, and stops at the first one it cannot accept, leaving a
 * message in Error. Options read before that point stay set, so a caller must look at Error before
 * it uses Options.
 */
#include "app/program_options.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string_view>

namespace torvane {
namespace {

constexpr int MaxFrames = 1000000000;

// Ten digits can exceed an int but not a long long, so 9999999999 is seen at its true value and
// refused by the range test. 0 is refused as well, since in ProgramOptions it stands for running
// without a limit. out changes only on success.
bool ParseFrames(const std::string& text, int& out) {
  if (text.empty() || text.size() > 10) return false;
  long long value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > MaxFrames) return false;
  out = static_cast<int>(value);
  return true;
}

// Five characters at least, so a bare ".png" is refused. Only a copy of the ending is put in lower
// case: "a.PNG" passes and the path keeps its spelling.
bool EndsWithPng(const std::string& path) {
  if (path.size() < 5) return false;
  std::string tail = path.substr(path.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".png";
}

}  // namespace

std::string ProgramUsage() {
  return "usage: torvane [options]\n"
         "  --headless          run without a window or sound (null back ends, 60 frames a second\n"
         "                      of game time; with --screenshot the frames are drawn off screen)\n"
         "  --frames N          quit after N frames\n"
         "  --screenshot FILE   write the last frame to FILE (a .png file)\n"
         "  --camera-png FILE   at the end, write what the main camera sees to FILE (a .png\n"
         "                      file, 2048x2048, transparent where the world shows nothing)\n"
         "  --data-dir DIR      keep saves, settings and the log in DIR\n"
         "  --demo              play the scripted demonstration scene (headless: until it is over)\n"
         "  --demo-file FILE    the same with the script of FILE\n"
         "  --help              show this text\n";
}

ParsedOptions ParseProgramOptions(int argc, const char* const* argv) {
  ParsedOptions parsed;
  ProgramOptions& o = parsed.Options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Messages are built by appending: GCC 12 misreads chains of string + at -O2.
    auto fail = [&](std::initializer_list<std::string_view> parts) {
      // The parts may view temporaries, such as the text of MaxFrames, that end with the calling
      // statement, so they are copied into Error here.
      parsed.Error.clear();
      for (std::string_view part : parts) parsed.Error.append(part);
    };
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        fail({arg, " needs a value"});
        return false;
      }
      // Takes the next argument whatever it looks like: "--data-dir --demo" names a folder
      // "--demo" and does not turn the demonstration on.
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      o.Headless = true;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a later bad option still sets Error.
      o.Help = true;
    } else if (arg == "--frames") {
      if (!value(v)) return parsed;
      if (!ParseFrames(v, o.Frames)) {
        fail({"--frames needs a whole number from 1 to ", std::to_string(MaxFrames), ", not '", v, "'"});
        return parsed;
      }
    } else if (arg == "--screenshot") {
      if (!value(v)) return parsed;
      if (!EndsWithPng(v)) {
        fail({"--screenshot needs a file name ending in .png, not '", v, "'"});
        return parsed;
      }
      o.ScreenshotPath = v;
    } else if (arg == "--camera-png") {
      if (!value(v)) return parsed;
      if (!EndsWithPng(v)) {
        fail({"--camera-png needs a file name ending in .png, not '", v, "'"});
        return parsed;
      }
      o.CameraPngPath = v;
    } else if (arg == "--data-dir") {
      if (!value(v)) return parsed;
      // An empty DataDir means the default folder, so an empty value is refused rather than read
      // as that.
      if (v.empty()) {
        fail({"--data-dir needs a folder"});
        return parsed;
      }
      o.DataDir = v;
    } else if (arg == "--demo") {
      o.Demo = true;
    } else if (arg == "--demo-file") {
      if (!value(v)) return parsed;
      if (v.empty()) {
        fail({"--demo-file needs a file"});
        return parsed;
      }
      // Naming a script is enough to ask for the demonstration; "--demo" need not be given too.
      o.Demo = true;
      o.DemoFile = v;
    } else {
      fail({"unknown option '", arg, "'"});
      return parsed;
    }
  }
  return parsed;
}

}  // namespace torvane
