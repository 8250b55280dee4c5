#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace torvane {

// The name rules both leaderboard clients share. Lengths are counted in characters (code
// points), never in bytes, so a name in any script gets the same allowance.
namespace PlayerNameRules {

constexpr int64_t RenameCooldownSeconds = 3600;
constexpr size_t MinNameLength = 3;

// White space removed at both ends.
std::string Trim(const std::string& name);
// The text before the first "#" (the back end's suffix); none stays none.
std::optional<std::string> StripSuffix(const std::optional<std::string>& name);
// Logs "Vetting name: <name>...<length>" with the name escaped for the log.
void LogVetting(const std::string& name);
// Whether the last rename (saved "llncts") is less than an hour ago; a saved time in the
// future counts as now.
bool InCooldown();

// The leaderboard server's rules: ASCII letters, digits, "-", "_" and "." only.
// current: the server's name of the player. Returns a refusal key or the empty text.
std::string VetForServer(const std::string& name, const std::string& current);
// The hosted rules: no white space, none of 29 listed signs, any other character; and the
// name as given (ends untrimmed) one the hosted back end stores.
// current: the hosted name of the player, none while there is no entry.
std::string VetForHosted(const std::string& name, const std::optional<std::string>& current);

}  // namespace PlayerNameRules

}  // namespace torvane
