// The gear image tool: see Usage.
#include <iostream>
#include <string>

#include "app/gear_png.h"
#include "board/gear_properties.h"
#include "engine/engine.h"
#include "engine/sdl/sdl_platform.h"

namespace {

const char* Usage =
    "usage: gearpng [--powers LIST] [--out DIR]\n"
    "  --powers LIST   the powers to draw, like 1,5-7 (default: every power)\n"
    "  --out DIR       where gear_<power>.png files go (default: the current folder)\n";

}  // namespace

// Exits 0 for success or help, 1 when the pictures could not be written, 2 for wrong use.
int main(int argc, char** argv) {
  torvane::GearPngRequest request;
  const int maxPower = torvane::GearProperties::Asset().GetMaxGearPower();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << Usage;
      return 0;
    }
    // Tested before either option reads its value, so argv[++i] below stays inside the arguments.
    if ((arg == "--powers" || arg == "--out") && i + 1 >= argc) {
      std::cerr << "gearpng: " << arg << " needs a value\n" << Usage;
      return 2;
    }
    if (arg == "--powers") {
      std::string error;
      auto powers = torvane::ParsePowerList(argv[++i], maxPower, error);
      if (!powers) {
        std::cerr << "gearpng: --powers: " << error << "\n";
        return 2;
      }
      // A repeated option replaces the earlier list. ParsePowerList refuses empty text, so Powers
      // stays empty only when the option was not given, which means the whole catalogue.
      request.Powers = *powers;
    } else if (arg == "--out") {
      request.OutFolder = argv[++i];
      if (request.OutFolder.empty()) {
        std::cerr << "gearpng: --out needs a folder\n";
        return 2;
      }
    } else {
      std::cerr << "gearpng: unknown option '" << arg << "'\n" << Usage;
      return 2;
    }
  }
  std::string error;
  const bool written = torvane::WriteGearPngs(request, error);
  // Runs after success and failure alike; WriteGearPngs has released its renderer by now, and the
  // reason is kept in error until it is printed.
  torvane::Engine::Shutdown();
  torvane::SdlPlatform::QuitSdl();
  if (!written) {
    std::cerr << "gearpng: " << error << "\n";
    return 1;
  }
  // An empty list was drawn as powers 1 to maxPower, so the count is maxPower.
  std::cout << "gearpng: wrote " << (request.Powers.empty() ? maxPower : static_cast<int>(request.Powers.size()))
            << " pictures to " << request.OutFolder << "\n";
  return 0;
}
