#pragma once

#include <optional>
#include <string>
#include <vector>

namespace torvane {

// The gear image tool: pictures of gear powers in their board look, one PNG file each.
struct GearPngRequest {
  // Powers to draw, in order; empty: every power of the catalogue.
  std::vector<int> Powers;
  std::string OutFolder = ".";
};

// "1,5-7" as 1, 5, 6, 7; nothing (error says why) for anything else or for a power outside
// 1 to maxPower.
std::optional<std::vector<int>> ParsePowerList(const std::string& text, int maxPower, std::string& error);

// Draws each power at 1024 x 1024 on a transparent background, with no display, to
// gear_<power>.png in the folder (made when missing). Touches no save and no data folder.
// Returns false, with the reason in error, when the folder cannot be made or a file cannot
// be written.
bool WriteGearPngs(const GearPngRequest& request, std::string& error);

}  // namespace torvane
