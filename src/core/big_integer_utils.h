#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/big_integer.h"

namespace torvane {

// Amount text with thousands suffixes, its parser, the rounded fractional multiply and the ratio of two
// amounts. Stateless apart from constant tables; safe to call from anywhere, also during static start-up.
class BigIntegerUtils {
 public:
  static const BigInteger THOUSAND;
  static const BigInteger MILLION;
  static const BigInteger BILLION;
  static const BigInteger TRILLION;

  static constexpr std::size_t SuffixCount = 328;
  // SUFFIXES[i] names 1000^i: "", "k", "m", "b", "t", then "aa".."aq", "ba".."bq", ... "sa".."sq".
  static const std::array<std::string_view, SuffixCount> SUFFIXES;

  // Below 10000 (and every negative amount) the plain digits; otherwise at most three significant
  // digits, truncated, and the suffix: 12345 -> "12.3k", 1050000 -> "1.05m", 123456789 -> "123m".
  static std::string bigIntegerToString(const BigInteger& value);

  // Reads "12.5k", "2 M", "3aa", "-1.5k" back. Spaces are ignored and case does not matter. Text it
  // cannot read is logged as an error and gives 0; empty text gives 0 silently.
  static BigInteger stringToBigInteger(std::string_view value);
  // The same reading, but a failure is told apart from 0: nothing, with the reason in error.
  static std::optional<BigInteger> tryStringToBigInteger(std::string_view value, std::string* error = nullptr);

  // value x factor rounded to a whole amount, the factor taken with 52 fractional bits; for
  // non-negative inputs a half rounds up. A NaN or infinite factor gives 0 (logged as a warning).
  static BigInteger multiply(const BigInteger& value, double factor);
  // The float is widened to a double first, so 1.1f is not 1.1.
  static BigInteger multiply(const BigInteger& value, float factor);

  // value / value2 as a double, reduced by their gcd first; also right when both amounts are beyond a
  // double's range.
  // A zero value2 gives +-infinity; 0 / 0 gives 0 (logged as a warning).
  static double divide(const BigInteger& value, const BigInteger& value2);
};

}  // namespace torvane
