/*
 * Prints a save file as text, leaving reading and validation to SaveStore::ReadFile and formatting
 * to the save value helpers.
 */
#include "platform/save_dump.h"

#include "platform/save_store.h"
#include "platform/save_value.h"

namespace torvane {

int DumpSaveFile(const std::string& path, std::ostream& out, std::ostream& err) {
  SaveReadResult read = SaveStore::ReadFile(path);
  if (read.State == SaveFileState::Missing) {
    err << "savedump: " << path << ": no such file\n";
    return 1;
  }
  if (read.State == SaveFileState::Damaged) {
    err << "savedump: " << path << ": not a save file (" << read.Error << ")\n";
    return 1;
  }
  for (const auto& [key, value] : *read.Entries) {
    out << QuoteSaveText(key) << ' ' << SaveValueTypeName(value.Type()) << ' ' << FormatSaveValue(value) << '\n';
  }
  // Flushing before the test lets a write error still held in the buffer, such as a full disk,
  // reach the exit code.
  out.flush();
  return out ? 0 : 1;
}

}  // namespace torvane
