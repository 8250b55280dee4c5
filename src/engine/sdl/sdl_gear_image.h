#pragma once

#include <string>

#include "engine/gear_sprite.h"

namespace torvane {

// Renders a gear of a look with its label (its power) onto a transparent square picture
// and writes it as a PNG file. No display is needed. False (logged) on failure.
bool WriteGearImage(const GearLook& look, const std::string& label, int sizePixels, const std::string& path,
                    const std::string& fontPath);

}  // namespace torvane
