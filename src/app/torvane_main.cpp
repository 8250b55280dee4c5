// The game program: see ProgramUsage for its options.
#include <iostream>

#include "app/game_program.h"
#include "app/program_options.h"

int main(int argc, char** argv) {
  torvane::ParsedOptions parsed = torvane::ParseProgramOptions(argc, argv);
  // Tested before Help, so a bad option beside "--help" exits with 2 and prints the usage on the
  // error stream.
  if (!parsed.Error.empty()) {
    std::cerr << "torvane: " << parsed.Error << "\n" << torvane::ProgramUsage();
    return 2;
  }
  if (parsed.Options.Help) {
    std::cout << torvane::ProgramUsage();
    return 0;
  }
  return torvane::RunGame(parsed.Options);
}
