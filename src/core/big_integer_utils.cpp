#include "core/big_integer_utils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/log.h"

namespace torvane {
namespace {

constexpr std::size_t MaxSuffixIndex = BigIntegerUtils::SuffixCount - 1;

using SuffixChars = std::array<std::array<char, 2>, BigIntegerUtils::SuffixCount>;

// "", "k", "m", "b", "t", then two letters: the first from a to s, the second from a to q, second fastest.
constexpr SuffixChars MakeSuffixChars() {
  SuffixChars table{};
  const char named[] = {'k', 'm', 'b', 't'};
  for (std::size_t i = 0; i < 4; ++i) table[i + 1] = {named[i], '\0'};
  std::size_t index = 5;
  for (char first = 'a'; first <= 's'; ++first) {
    for (char second = 'a'; second <= 'q'; ++second) table[index++] = {first, second};
  }
  if (index != BigIntegerUtils::SuffixCount) throw "suffix table size";  // stops the constant evaluation
  return table;
}

constexpr SuffixChars suffixChars = MakeSuffixChars();

constexpr std::array<std::string_view, BigIntegerUtils::SuffixCount> MakeSuffixViews() {
  std::array<std::string_view, BigIntegerUtils::SuffixCount> views{};
  for (std::size_t i = 0; i < views.size(); ++i) {
    views[i] = std::string_view(suffixChars[i].data(), i == 0 ? 0 : (i < 5 ? 1 : 2));
  }
  return views;
}

// 1000^0 .. 1000^327, built on first use (thread-safe static).
const std::vector<BigInteger>& PowersOfThousand() {
  static const std::vector<BigInteger> powers = [] {
    std::vector<BigInteger> table;
    table.reserve(BigIntegerUtils::SuffixCount);
    table.emplace_back(1);
    while (table.size() < BigIntegerUtils::SuffixCount) table.push_back(table.back() * BigIntegerUtils::THOUSAND);
    return table;
  }();
  return powers;
}

// 1000^i / 100 for i >= 1 (entry 0 is unused: amount text starts at 1000^1).
const std::vector<BigInteger>& HundredthsDivisors() {
  static const std::vector<BigInteger> divisors = [] {
    std::vector<BigInteger> table;
    table.reserve(BigIntegerUtils::SuffixCount);
    table.emplace_back(0);
    table.emplace_back(10);
    while (table.size() < BigIntegerUtils::SuffixCount) table.push_back(table.back() * BigIntegerUtils::THOUSAND);
    return table;
  }();
  return divisors;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// Ratio of two non-zero amounts of which at least one is beyond a double's range: each is cut to its top
// 128 bits and the dropped powers of two come back through ldexp, so there is no inf / inf.
double ScaledRatio(const BigInteger& a, const BigInteger& b) {
  constexpr std::int64_t keptBits = 128;
  const std::int64_t shiftA = std::max<std::int64_t>(0, a.BitLength() - keptBits);
  const std::int64_t shiftB = std::max<std::int64_t>(0, b.BitLength() - keptBits);
  const double x = (BigInteger::Abs(a) >> ClampToInt(shiftA)).ToDouble();
  const double y = (BigInteger::Abs(b) >> ClampToInt(shiftB)).ToDouble();
  const double ratio = std::ldexp(x / y, ClampToInt(shiftA - shiftB));
  return (a.Sign() < 0) != (b.Sign() < 0) ? -ratio : ratio;
}

}  // namespace

constinit const BigInteger BigIntegerUtils::THOUSAND{1000};
constinit const BigInteger BigIntegerUtils::MILLION{std::int64_t{1000} * 1000};
constinit const BigInteger BigIntegerUtils::BILLION{std::int64_t{1000} * 1000 * 1000};
constinit const BigInteger BigIntegerUtils::TRILLION{std::int64_t{1000} * 1000 * 1000 * 1000};
constinit const std::array<std::string_view, BigIntegerUtils::SuffixCount> BigIntegerUtils::SUFFIXES =
    MakeSuffixViews();

std::string BigIntegerUtils::bigIntegerToString(const BigInteger& value) {
  if (value < 10000) return value.ToString();

  // Only the leading digits are needed, never the full decimal conversion. value < 2^bits bounds the
  // suffix index by bits * log_1000(2); that estimate is at most one too high.
  const std::vector<BigInteger>& powers = PowersOfThousand();
  const double estimate = static_cast<double>(value.BitLength()) * (std::log(2.0) / std::log(1000.0));
  std::size_t index = estimate >= static_cast<double>(MaxSuffixIndex) ? MaxSuffixIndex
                                                                      : static_cast<std::size_t>(estimate);
  while (index > 0 && value < powers[index]) --index;
  while (index < MaxSuffixIndex && value >= powers[index + 1]) ++index;

  // With value = q x 1000^i + r, one division gives value / (1000^i / 100) = 100 q + (100 r / 1000^i), the
  // integer part and the truncated hundredths side by side.
  const BigInteger scaled = value / HundredthsDivisors()[index];
  const BigInteger integerPart = scaled / 100;
  const auto hundredths = static_cast<int>((scaled % 100).ToInt64());

  std::string text = integerPart.ToString();
  const std::size_t decimals = text.size() == 1 ? 2 : (text.size() == 2 ? 1 : 0);
  if (decimals > 0) {
    const char digits[2] = {static_cast<char>('0' + hundredths / 10), static_cast<char>('0' + hundredths % 10)};
    text += '.';
    text.append(digits, decimals);
  }
  text += SUFFIXES[index];
  return text;
}

BigInteger BigIntegerUtils::stringToBigInteger(std::string_view value) {
  if (value.empty()) return 0;
  std::string error;
  std::optional<BigInteger> number = tryStringToBigInteger(value, &error);
  if (!number) {
    Log::Error(error);
    return 0;
  }
  return *number;
}

std::optional<BigInteger> BigIntegerUtils::tryStringToBigInteger(std::string_view value, std::string* error) {
  auto fail = [&](const std::string& message) -> std::optional<BigInteger> {
    if (error) *error = message;
    return std::nullopt;
  };
  std::string text;
  text.reserve(value.size());
  for (char c : value) {
    if (c == ' ') continue;
    text += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  if (text.empty()) return fail("Invalid integer format: " + text);

  // From the top, so "ak" wins over "k"; entry 0 ("") always matches.
  std::size_t index = SuffixCount;
  while (index-- > 0) {
    if (text.ends_with(SUFFIXES[index])) break;
  }
  text.resize(text.size() - SUFFIXES[index].size());
  const BigInteger& multiplier = PowersOfThousand()[index];

  const std::size_t point = text.find('.');
  if (point != std::string::npos) {
    const std::string_view whole(text.data(), point);
    const std::string_view fraction = std::string_view(text).substr(point + 1);
    std::optional<BigInteger> wholeValue;
    // Exactly two parts; a sign is only meaningful in front of the whole part.
    if (fraction.find('.') == std::string_view::npos && AllDigits(fraction)) wholeValue = BigInteger::TryParse(whole);
    if (!wholeValue) return fail("Invalid decimal format: " + text);
    const BigInteger fractionValue = BigInteger::Parse(fraction);
    const BigInteger magnitude = BigInteger::Abs(*wholeValue) * multiplier +
                                 fractionValue * multiplier / BigInteger::Pow(10, ClampToInt(fraction.size()));
    // The sign covers the fraction too: "-1.5k" is -1500, and "-0.5k" is -500.
    return whole.starts_with('-') ? -magnitude : magnitude;
  }

  std::optional<BigInteger> number = BigInteger::TryParse(text);
  if (!number) return fail("Invalid integer format: " + text);
  return *number * multiplier;
}

BigInteger BigIntegerUtils::multiply(const BigInteger& value, double factor) {
  if (!std::isfinite(factor)) {
    Log::Warning("BigIntegerUtils::multiply: the factor is not a finite number, result 0");
    return 0;
  }
  // The factor with 52 fractional bits, truncated. From 2^52 on the factor is whole, and scaling it as a
  // double could overflow, so it is scaled as an amount instead (the same value).
  if (value.BitLength() < 64 && std::fabs(factor) < 0x1p11) {
    // The same steps on 128-bit integers, which hold the whole product: no heap in a frame.
    __int128 product = static_cast<__int128>(value.ToInt64()) * static_cast<std::int64_t>(factor * 0x1p52);
    product >>= 51;  // floors, as the amount's shift does
    if (product & 1) product += product < 0 ? -1 : 1;
    product >>= 1;
    if (product >= std::numeric_limits<std::int64_t>::min() && product <= std::numeric_limits<std::int64_t>::max()) {
      return BigInteger(static_cast<std::int64_t>(product));
    }
  }
  const BigInteger scaled = std::fabs(factor) < 0x1p52 ? BigInteger(factor * 0x1p52) : BigInteger(factor) << 52;
  BigInteger product = value * scaled;
  product >>= 51;
  if (!product.IsEven()) product += product.Sign();
  product >>= 1;
  return product;
}

BigInteger BigIntegerUtils::multiply(const BigInteger& value, float factor) {
  return multiply(value, static_cast<double>(factor));
}

double BigIntegerUtils::divide(const BigInteger& value, const BigInteger& value2) {
  const BigInteger divisor = BigInteger::Gcd(value, value2);
  if (divisor.IsZero()) {
    Log::Warning("BigIntegerUtils::divide: 0 / 0 has no ratio, result 0");
    return 0.0;
  }
  const BigInteger a = value / divisor;
  const BigInteger b = value2 / divisor;
  const double x = a.ToDouble();
  const double y = b.ToDouble();
  if (std::isfinite(x) && std::isfinite(y)) return x / y;
  return ScaledRatio(a, b);
}

}  // namespace torvane
