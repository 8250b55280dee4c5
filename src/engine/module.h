#pragma once

#include <string>

namespace torvane {

// Parts of the game that pull in large libraries (the SDL back end, the network clients, the
// desktop notifications) are modules beside the program, loaded the first time they are
// needed, so that a run that never needs them never loads those libraries. A module gives
// one table of functions through an extern "C" function.
//
// The address of `symbol` in the module `file` of the program's folder, loaded on first use;
// null (logged) when either cannot be found. A loaded module stays loaded for the run.
void* FindModuleSymbol(const std::string& file, const char* symbol);

// `linked` is the module's function when its code is linked into this program (tests and
// tools link it, declaring the function weak); otherwise it is looked up in the module file.
// Either way it is called through its own type: a call through another function type is
// undefined, and the sanitizers report it.
template <typename Table>
const Table* LoadModule(const Table* (*linked)(), const std::string& file, const char* symbol) {
  if (linked) return linked();
  auto entry = reinterpret_cast<const Table* (*)()>(FindModuleSymbol(file, symbol));
  return entry ? entry() : nullptr;
}

}  // namespace torvane
