#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace torvane {

// A value put into a localized template ("{0:customtime(double)}"): none, a number, a
// duration or a text.
using FormatValue = std::variant<std::monostate, int32_t, int64_t, double, std::chrono::duration<double>, std::string>;

// One placeholder being formatted: its value, the option text between the parentheses
// (empty when none), and the text written for it.
struct FormattingInfo {
  const FormatValue& Value;
  std::string_view Options;
  std::string Output;
};

// A named formatter the localization service calls for "{index:name(options)}"
// placeholders. Lives here so formatters below the services layer can plug in.
class IFormatterExtension {
 public:
  virtual ~IFormatterExtension() = default;
  // The names templates use for this formatter.
  virtual std::vector<std::string> DefaultNames() const = 0;
  // Writes the placeholder's text to info.Output; false leaves the placeholder to the next
  // formatter.
  virtual bool TryEvaluateFormat(FormattingInfo& info) = 0;
};

}  // namespace torvane
