#pragma once

#include <ostream>
#include <string>

namespace torvane {

// The savedump tool: every entry of a save file on one line each, `"key" type value`, in key
// order. A file that is missing or is not a save file gets one line on err and exit code 1.
int DumpSaveFile(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace torvane
