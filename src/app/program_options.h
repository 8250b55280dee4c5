#pragma once

#include <string>

namespace torvane {

// What the command line asks of the game program.
struct ProgramOptions {
  // No window and no sound device: null back ends on a fixed 60 Hz step.
  bool Headless = false;
  // Frames to run before quitting; 0 runs until the player quits.
  int Frames = 0;
  // Where to write the last frame as a PNG file; empty for none.
  std::string ScreenshotPath;
  // Where to write, at the end of the run, what the main camera sees (the world without the
  // interface) at 2048 x 2048 on a transparent background; empty for none.
  std::string CameraPngPath;
  // The data folder; empty for the default one.
  std::string DataDir;
  // The scripted demonstration scene instead of the game, from DemoFile (empty: the bundled
  // one), on a throw-away data folder.
  bool Demo = false;
  std::string DemoFile;
  bool Help = false;
};

struct ParsedOptions {
  ProgramOptions Options;
  // Empty when the command line was understood.
  std::string Error;
};

ParsedOptions ParseProgramOptions(int argc, const char* const* argv);
std::string ProgramUsage();

}  // namespace torvane
