#pragma once

#include "app/program_options.h"

namespace torvane {

// Runs the game program with its options: sets up the data folder and the log, opens the
// window and sound (or the null back ends), runs the frames, and on quit lets every
// component save, writes the screenshot and shuts down. Returns the exit code.
int RunGame(const ProgramOptions& options);

}  // namespace torvane
