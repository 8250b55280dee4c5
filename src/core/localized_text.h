#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace torvane {

// Where localized texts come from. The localization manager (services) implements it and
// registers itself at start-up, so code below the services layer can look texts up.
class ILocalizedTextSource {
 public:
  virtual ~ILocalizedTextSource() = default;
  // The key's text in the current locale; the empty text (logged) when the table lacks it.
  virtual std::string GetLocalizedText(const std::string& key) = 0;
};

// Text lookup and placeholder filling for the whole game.
class LocalizedText {
 public:
  static constexpr std::string_view Placeholder1 = "[PLACEHOLDER1]";
  static constexpr std::string_view Placeholder2 = "[PLACEHOLDER2]";

  // The source must stay valid until it is cleared again.
  static void SetSource(ILocalizedTextSource* source);
  // Clears the source only when it is still this one.
  static void ClearSource(ILocalizedTextSource* source);
  static bool HasSource();

  // The empty text (logged) while no source is registered.
  static std::string Get(const std::string& key);
  // The text with every "[PLACEHOLDER1]" (and "[PLACEHOLDER2]") replaced by the values.
  static std::string Get(const std::string& key, std::string_view value1);
  static std::string Get(const std::string& key, std::string_view value1, std::string_view value2);

  // Replace every occurrence in one pass, so a value that itself holds a placeholder (a player's
  // name, say) is written as it is and never expanded. The one-value form leaves
  // "[PLACEHOLDER2]" alone.
  static std::string FillPlaceholders(std::string_view text, std::string_view value1);
  static std::string FillPlaceholders(std::string_view text, std::string_view value1, std::string_view value2);

 private:
  static std::string Fill(std::string_view text, std::string_view value1, std::optional<std::string_view> value2);
};

}  // namespace torvane
