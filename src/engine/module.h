#pragma once

#include <string>

namespace torvane {

// Parts of the game that pull in large libraries (the SDL back end, the network clients, the
// desktop notifications) are modules beside the program, loaded the first time they are
// needed, so that a run that never needs them never loads those libraries. A module gives
// one table of functions through an extern "C" function.
//
// `linked` is that function when the module's code is linked into this program (tests and
// tools link it, declaring the function weak); otherwise the module `file` is loaded from the
// program's folder and `symbol` looked up in it. Null (logged) when it cannot be found. A
// loaded module stays loaded for the run.
const void* LoadModuleTable(const void* (*linked)(), const std::string& file, const char* symbol);

template <typename Table>
const Table* LoadModule(const Table* (*linked)(), const std::string& file, const char* symbol) {
  return static_cast<const Table*>(
      LoadModuleTable(reinterpret_cast<const void* (*)()>(linked), file, symbol));
}

}  // namespace torvane
