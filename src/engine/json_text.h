#pragma once

#include <cstddef>
#include <string_view>

namespace torvane {

// Whether JSON text opens arrays and objects more than limit levels deep. The JSON library
// copies, compares and writes a tree out recursively, so a file nested a million deep would
// end the program; files a player or another program can place are checked before parsing.
// Brackets inside strings do not count; text that is not JSON may answer either way.
bool JsonNestsDeeperThan(std::string_view text, size_t limit);

}  // namespace torvane
