// savedump: prints every entry of a save file, one per line: the key, its type and its value.
//   savedump <save file>
// Exits 1 for a file that is missing or is not a save file, 2 for wrong use.
#include <iostream>

#include "platform/save_dump.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: savedump <save file>\n";
    return 2;
  }
  return torvane::DumpSaveFile(argv[1], std::cout, std::cerr);
}
