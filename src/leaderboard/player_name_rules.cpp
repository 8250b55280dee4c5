/*
 * Vets a proposed player name and returns a refusal key, or an empty text when no rule refuses it.
 * Both vetting functions log the name as given, trim a copy and test cooldown, length, characters
 * and sameness in that order, so the first broken rule decides the message. The cooldown reads the
 * saved time of the last rename; nothing here writes it.
 */
#include "leaderboard/player_name_rules.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/localization_keys.h"
#include "core/save_system.h"
#include "core/time_utils.h"
#include "engine/log.h"
#include "engine/utf8.h"
#include "platform/hosted_database.h"

namespace torvane::PlayerNameRules {
namespace {

constexpr size_t MaxNameLength = 20;

// Takes decoded code points, not bytes: 0x85 and 0xA0 also occur as continuation bytes inside
// other UTF-8 characters, so a bytewise test would cut those apart.
bool IsWhiteSpace(char32_t cp) {
  return cp == ' ' || (cp >= 0x09 && cp <= 0x0D) || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

bool IsServerCharacter(char32_t cp) {
  return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9') || cp == '-' || cp == '_' ||
         cp == '.';
}

// The hyphen is not listed, so "a-b" passes this list, while "a_b" and "a.b", which the server's
// rules accept, are refused.
constexpr std::u32string_view HostedSigns = U"~!@#$%^&*()_+{}|:\"<>?[]\\;',./";

}  // namespace

std::string Trim(const std::string& name) {
  std::vector<char32_t> cps = utf8::Decode(name);
  auto first = std::find_if_not(cps.begin(), cps.end(), IsWhiteSpace);
  // The backward search stops at first, so a name of white space alone gives an empty range
  // instead of running past it.
  auto last = std::find_if_not(cps.rbegin(), std::make_reverse_iterator(first), IsWhiteSpace).base();
  return utf8::Encode(std::vector<char32_t>(first, last));
}

std::optional<std::string> StripSuffix(const std::optional<std::string>& name) {
  if (!name) return std::nullopt;
  // Without a "#", find returns npos and substr keeps the whole text. "Ann#12" becomes "Ann", and
  // "#12" becomes empty but still present.
  return name->substr(0, name->find('#'));
}

void LogVetting(const std::string& name) {
  Log::Info("Vetting name: " + utf8::EscapeForLog(name) + "..." + std::to_string(utf8::Length(name)));
}

bool InCooldown() {
  const int64_t now = TimeUtils::GetSecondsSinceEpoch();
  const int64_t last = std::min(SaveSystem::LoadLeaderboardLastNameChangeTS(), now);
  // Exactly 3600 seconds after the rename the cooldown is over. With a saved time of 5000 and now
  // at 4000, the difference is 0, and the cooldown lasts until 8600.
  return now - last < RenameCooldownSeconds;
}

std::string VetForServer(const std::string& name, const std::string& current) {
  LogVetting(name);
  const std::string trimmed = Trim(name);
  if (InCooldown()) return LocalizationKeys::WarningLeaderboardNameChangeCooldown;
  const std::vector<char32_t> cps = utf8::Decode(trimmed);
  if (cps.size() > MaxNameLength) return LocalizationKeys::WarningLeaderboardNameTooLong;
  if (cps.size() < MinNameLength) return LocalizationKeys::WarningLeaderboardNameTooShort;
  // all_of is true for an empty range, but the minimum length test above has already refused an
  // empty name.
  if (!std::all_of(cps.begin(), cps.end(), IsServerCharacter)) {
    return LocalizationKeys::WarningLeaderboardNameNoSpecialCharacters;
  }
  if (trimmed == current) return LocalizationKeys::WarningLeaderboardNameSameAsCurrent;
  return "";
}

std::string VetForHosted(const std::string& name, const std::optional<std::string>& current) {
  LogVetting(name);
  const std::string trimmed = Trim(name);
  if (InCooldown()) return LocalizationKeys::WarningLeaderboardNameChangeCooldown;
  const std::vector<char32_t> cps = utf8::Decode(trimmed);
  if (cps.size() > MaxNameLength) return LocalizationKeys::WarningLeaderboardNameTooLong;
  if (cps.size() < MinNameLength) return LocalizationKeys::WarningLeaderboardNameTooShort;
  auto isSpace = [](char32_t cp) { return cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r'; };
  if (std::any_of(cps.begin(), cps.end(), isSpace)) return LocalizationKeys::WarningLeaderboardNameNoSpaces;
  auto isSign = [](char32_t cp) { return HostedSigns.find(cp) != std::u32string_view::npos; };
  if (std::any_of(cps.begin(), cps.end(), isSign)) return LocalizationKeys::WarningLeaderboardNameNoSpecialCharacters;
  // The name goes to the back end as given, ends included: what it would refuse is refused
  // here, before the player watches the video.
  using Fault = HostedDatabase::NameFault;
  switch (HostedDatabase::CheckName(name)) {
    case Fault::None: break;
    case Fault::Empty: return LocalizationKeys::WarningLeaderboardNameTooShort;
    case Fault::TooLong: return LocalizationKeys::WarningLeaderboardNameTooLong;
    case Fault::ControlCharacter: return LocalizationKeys::WarningLeaderboardNameNoSpecialCharacters;
  }
  // The comparison is exact, so a change of letter case alone counts as a new name.
  if (current && trimmed == *current) return LocalizationKeys::WarningLeaderboardNameSameAsCurrent;
  return "";
}

}  // namespace torvane::PlayerNameRules
