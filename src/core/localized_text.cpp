/*
 * Passes lookups to the one registered source, which this code does not own, and fills values into
 * the text that comes back. The pointer is shared by all lookups and has no lock. Lookup comes
 * first and filling second, so values never influence which text is found.
 */
#include "core/localized_text.h"

#include "engine/log.h"

namespace torvane {
namespace {
ILocalizedTextSource* currentSource = nullptr;
}  // namespace

void LocalizedText::SetSource(ILocalizedTextSource* source) { currentSource = source; }

void LocalizedText::ClearSource(ILocalizedTextSource* source) {
  // A new source may register before the old one clears itself; an unconditional reset would then
  // drop the new one.
  if (currentSource == source) currentSource = nullptr;
}

bool LocalizedText::HasSource() { return currentSource != nullptr; }

std::string LocalizedText::Get(const std::string& key) {
  if (!currentSource) {
    Log::Error("Localization is not initialised; no text for key: " + key);
    return "";
  }
  return currentSource->GetLocalizedText(key);
}

std::string LocalizedText::Get(const std::string& key, std::string_view value1) {
  return FillPlaceholders(Get(key), value1);
}

std::string LocalizedText::Get(const std::string& key, std::string_view value1, std::string_view value2) {
  return FillPlaceholders(Get(key), value1, value2);
}

std::string LocalizedText::FillPlaceholders(std::string_view text, std::string_view value1) {
  return Fill(text, value1, std::nullopt);
}

std::string LocalizedText::FillPlaceholders(std::string_view text, std::string_view value1, std::string_view value2) {
  return Fill(text, value1, value2);
}

std::string LocalizedText::Fill(std::string_view text, std::string_view value1,
                                std::optional<std::string_view> value2) {
  std::string result;
  result.reserve(text.size() + value1.size());
  size_t pos = 0;
  while (pos < text.size()) {
    // Only text is scanned, never result: "[PLACEHOLDER1]!" filled with "[PLACEHOLDER2]" and "x"
    // gives "[PLACEHOLDER2]!".
    if (text.compare(pos, Placeholder1.size(), Placeholder1) == 0) {
      result += value1;
      pos += Placeholder1.size();
    } else if (value2 && text.compare(pos, Placeholder2.size(), Placeholder2) == 0) {
      result += *value2;
      pos += Placeholder2.size();
    } else {
      result += text[pos++];
    }
  }
  return result;
}

}  // namespace torvane
