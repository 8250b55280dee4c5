/*
 * Turns a number of seconds into a short text with localized unit abbreviations. TryEvaluateFormat
 * reads the seconds and the option words from a template placeholder and passes them to
 * GetFormattedTimeFromSeconds, which picks the largest unit that is at least one and, if asked,
 * adds the next smaller one. No state is kept between calls.
 */
#include "core/custom_time_formatter.h"

#include <cmath>

#include "core/localization_keys.h"
#include "core/localized_text.h"

namespace torvane {
namespace {

// A number and its unit: run together ("45s"), or, for a spaced duration, as the language joins
// them ("45 Sek" where units are words). A table without the joining text runs them together.
std::string Unit(const std::string& amount, const std::string& abbreviation, bool spaced) {
  if (spaced) {
    const std::string join = LocalizedText::Get(LocalizationKeys::SpacedDurationUnit);
    // Checking for the first placeholder keeps the number from vanishing when the looked-up text
    // has no place for it.
    if (join.find(LocalizedText::Placeholder1) != std::string::npos) {
      return LocalizedText::FillPlaceholders(join, amount, abbreviation);
    }
  }
  return amount + abbreviation;
}

std::string Unit(int64_t amount, const std::string& abbreviation, bool spaced) {
  return Unit(std::to_string(amount), abbreviation, spaced);
}

std::string TwoUnits(int64_t first, const std::string& firstUnit, bool spaced, int64_t second,
                     const std::string& secondUnit) {
  return Unit(first, firstUnit, spaced) + (spaced ? " " : "") + Unit(second, secondUnit, spaced);
}

// The fraction of a duration is cut off towards zero, so 59.9 gives 59 and -0.5 gives 0.
int64_t SecondsOf(const FormatValue& value) {
  if (const auto* whole = std::get_if<int64_t>(&value)) return *whole;
  if (const auto* duration = std::get_if<std::chrono::duration<double>>(&value)) {
    const double count = duration->count();
    // Outside the 64-bit range (or not a number) the cast would be undefined.
    if (!(std::fabs(count) < 9.2e18)) return 0;
    return static_cast<int64_t>(count);
  }
  return 0;
}

// A plain substring search, so options may come in any order and with any separator, as in
// "double,spaced".
bool Has(std::string_view options, std::string_view flag) { return options.find(flag) != std::string_view::npos; }

}  // namespace

std::vector<std::string> CustomTimeFormatter::DefaultNames() const { return {Name}; }

bool CustomTimeFormatter::TryEvaluateFormat(FormattingInfo& info) {
  const int64_t seconds = SecondsOf(info.Value);
  if (info.Options.empty()) {
    info.Output += GetFormattedTimeFromSeconds(seconds, false, false, false);
  } else if (Has(info.Options, "nullable") && seconds <= 0) {
    // A single space instead of a time, also for a deadline already passed.
    info.Output += " ";
  } else {
    info.Output += GetFormattedTimeFromSeconds(seconds, Has(info.Options, "double"), Has(info.Options, "precise"),
                                               Has(info.Options, "spaced"));
  }
  return true;
}

std::string CustomTimeFormatter::GetFormattedTimeFromSeconds(int64_t seconds, bool doublePrecision,
                                                             bool preciseSeconds, bool spaced) {
  // For 93784 seconds this gives 1 day, 26 hours in all, an hours part of 2, a minutes part of 3
  // and a seconds part of 4. With doublePrecision the result is 1 day and 2 hours; the rest is
  // dropped, not rounded.
  const int64_t days = seconds / 86400;
  const int64_t hours = seconds / 3600;
  const int64_t hoursPart = hours % 24;
  const int64_t minutesPart = seconds / 60 % 60;
  const int64_t secondsPart = seconds % 60;

  if (days >= 1) {
    const std::string d = LocalizedText::Get(LocalizationKeys::DayAbbreviation);
    if (!doublePrecision) return Unit(days, d, spaced);
    return TwoUnits(days, d, spaced, hoursPart, LocalizedText::Get(LocalizationKeys::HourAbbreviation));
  }
  // The total hours can be shown as they are, since 24 or more has already returned as days.
  if (hours >= 1) {
    const std::string h = LocalizedText::Get(LocalizationKeys::HourAbbreviation);
    if (!doublePrecision) return Unit(hours, h, spaced);
    return TwoUnits(hours, h, spaced, minutesPart, LocalizedText::Get(LocalizationKeys::MinuteAbbreviation));
  }
  // Division truncates towards zero, so negative times also arrive here: -90 seconds has a minutes
  // part of -1.
  if (minutesPart <= 0) {
    // A deadline already passed reads as no time left, not as negative seconds.
    if (preciseSeconds) {
      return Unit(secondsPart < 0 ? 0 : secondsPart, LocalizedText::Get(LocalizationKeys::SecondAbbreviation), spaced);
    }
    return Unit("<1", LocalizedText::Get(LocalizationKeys::MinuteAbbreviation), spaced);
  }
  const std::string m = LocalizedText::Get(LocalizationKeys::MinuteAbbreviation);
  if (!doublePrecision) return Unit(minutesPart, m, spaced);
  return TwoUnits(minutesPart, m, spaced, secondsPart, LocalizedText::Get(LocalizationKeys::SecondAbbreviation));
}

}  // namespace torvane
