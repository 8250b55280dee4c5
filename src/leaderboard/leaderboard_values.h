#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace torvane::LeaderboardValues {

// The first place of a page centred on rank: max(0, rank - limit / 2), for any rank and
// limit a back end could send (no overflow).
inline int64_t CentredOffset(int64_t rank, int64_t limit) {
  const int64_t half = limit > 0 ? limit / 2 : 0;
  return rank <= half ? 0 : rank - half;
}

// The place shown to the player (rank 0 is "1"); a negative rank shows as 1.
inline int64_t ShownRank(int64_t rank) {
  if (rank < 0) return 1;
  return rank == std::numeric_limits<int64_t>::max() ? rank : rank + 1;
}

// A score from a back end as a whole number: truncated, NaN as 0, clamped to the 64-bit range.
inline int64_t ScoreAsInteger(double score) {
  if (std::isnan(score)) return 0;
  if (score >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (score <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(score);
}

// A score as the log shows it: whole numbers without a fraction.
inline std::string ScoreText(double score) {
  if (std::isfinite(score) && std::floor(score) == score && std::fabs(score) < 1e15) {
    return std::to_string(static_cast<int64_t>(score));
  }
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.17g", score);
  return buffer;
}

}  // namespace torvane::LeaderboardValues
