// The game program. For now it runs the engine core headless: the boards, the window
// and the game's managers arrive with later work.
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"

int main(int argc, char** argv) {
  int frames = 60;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
    } else if (arg == "--help") {
      std::cout << "usage: torvane [--frames N]\n";
      return 0;
    }
  }
  torvane::Log::Info("Torvane: only the engine core exists so far; running " + std::to_string(frames) +
                     " headless frames");
  torvane::Engine::RunFrames(frames);
  torvane::Engine::Shutdown();
  return 0;
}
