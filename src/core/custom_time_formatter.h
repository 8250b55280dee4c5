#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/formatter_extension.h"

namespace torvane {

// Short localized durations ("2d 3h", "45s" in English) with the abbreviations of the current
// locale, read at each call. Also the "customtime" template formatter, whose options are any
// of "double", "precise", "spaced" and "nullable".
class CustomTimeFormatter : public IFormatterExtension {
 public:
  static constexpr const char* Name = "customtime";

  std::vector<std::string> DefaultNames() const override;
  // Always handles the placeholder: a 64-bit integer is taken as seconds, a duration as its
  // whole seconds, anything else as 0.
  bool TryEvaluateFormat(FormattingInfo& info) override;

  // doublePrecision adds the next smaller unit at one minute or more; preciseSeconds shows
  // the seconds under one minute instead of "<1m"; spaced puts a space between the two units
  // and joins each number to its unit as the language's "SPACED_DURATION_UNIT" says.
  static std::string GetFormattedTimeFromSeconds(int64_t seconds, bool doublePrecision, bool preciseSeconds,
                                                 bool spaced);
};

}  // namespace torvane
