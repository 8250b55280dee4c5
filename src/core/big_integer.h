#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iosfwd>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace torvane {

// Arbitrary-precision signed integer; every amount in the game is one.
//
// A value that fits an int64 is held inline and its arithmetic never touches the heap; a larger value is a
// GMP integer whose header sits in inline storage (GMP itself stays out of this header). The
// representation is canonical (a value is inline exactly when it fits an int64), so equal values always
// have equal representations and hashes.
//
// Semantics:
//   a / b   truncates toward zero; a % b has the sign of a. Both throw std::domain_error when b is 0.
//   a >> n  is division by 2^n rounded toward negative infinity; a << n multiplies by 2^n.
//           A negative n shifts the other way.
//   BigInteger(double) truncates toward zero; NaN and infinities give 0 (logged as a warning).
//   ToDouble() gives the nearest double, +-infinity when the value is out of range.
//
// There are deliberately no operators taking a double: fractions go through BigIntegerUtils::multiply.
class BigInteger {
 public:
  constexpr BigInteger() noexcept : small(0), isBig(false) {}

  template <std::integral T>
    requires(!std::same_as<std::remove_cv_t<T>, bool>)
  constexpr BigInteger(T value) noexcept : small(0), isBig(false) {  // implicit: amounts meet integer literals
    static_assert(sizeof(T) <= sizeof(std::int64_t));
    if constexpr (std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t)) {
      small = static_cast<std::int64_t>(value);
    } else if (value <= static_cast<T>(std::numeric_limits<std::int64_t>::max())) {
      small = static_cast<std::int64_t>(value);
    } else {
      InitFromUnsigned(static_cast<std::uint64_t>(value));
    }
  }

  explicit BigInteger(double value);

  BigInteger(const BigInteger& other);
  BigInteger(BigInteger&& other) noexcept;
  BigInteger& operator=(const BigInteger& other);
  BigInteger& operator=(BigInteger&& other) noexcept;
  ~BigInteger() {
    if (isBig) ReleaseBig();
  }

  // Decimal digits with an optional leading "+" or "-"; leading zeros are plain decimal ("012" is 12).
  // Nothing else is accepted: no spaces, no base prefixes, no exponents, no empty text.
  static std::optional<BigInteger> TryParse(std::string_view text);
  // As TryParse; throws std::invalid_argument on text it rejects.
  static BigInteger Parse(std::string_view text);

  // Plain decimal digits, "-" first for negatives, no grouping.
  std::string ToString() const;
  double ToDouble() const;
  bool FitsInt64() const noexcept { return !isBig; }
  // Throws std::overflow_error when the value does not fit (check FitsInt64 first).
  std::int64_t ToInt64() const;

  int Sign() const noexcept {
    if (isBig) return Header().size > 0 ? 1 : -1;  // a big value is never 0
    return (small > 0) - (small < 0);
  }
  bool IsZero() const noexcept { return !isBig && small == 0; }
  bool IsEven() const noexcept { return isBig ? (Header().limbs[0] & 1) == 0 : (small & 1) == 0; }
  // Number of bits of the magnitude; 0 for 0.
  std::int64_t BitLength() const noexcept {
    if (!isBig) {
      return std::bit_width(small < 0 ? 0 - static_cast<std::uint64_t>(small) : static_cast<std::uint64_t>(small));
    }
    const BigHeader header = Header();
    const int limbs = header.size < 0 ? -header.size : header.size;
    return std::int64_t{64} * (limbs - 1) + std::bit_width(header.limbs[limbs - 1]);
  }
  std::size_t Hash() const noexcept;

  static BigInteger Abs(const BigInteger& value);
  // Always non-negative; Gcd(0, 0) is 0.
  static BigInteger Gcd(const BigInteger& a, const BigInteger& b);
  // Throws std::domain_error for a negative exponent.
  static BigInteger Pow(const BigInteger& value, int exponent);

  friend bool operator==(const BigInteger& a, const BigInteger& b) noexcept {
    if (!a.isBig && !b.isBig) return a.small == b.small;
    return Compare(a, b) == 0;
  }
  friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) noexcept {
    if (!a.isBig && !b.isBig) return a.small <=> b.small;
    return Compare(a, b) <=> 0;
  }

  BigInteger operator-() const {
    if (!isBig && small != std::numeric_limits<std::int64_t>::min()) return BigInteger(-small);
    return NegateSlow(*this);
  }

  friend BigInteger operator+(const BigInteger& a, const BigInteger& b) {
    std::int64_t r;
    if (!a.isBig && !b.isBig && !__builtin_add_overflow(a.small, b.small, &r)) return BigInteger(r);
    return AddSlow(a, b);
  }
  friend BigInteger operator-(const BigInteger& a, const BigInteger& b) {
    std::int64_t r;
    if (!a.isBig && !b.isBig && !__builtin_sub_overflow(a.small, b.small, &r)) return BigInteger(r);
    return SubtractSlow(a, b);
  }
  friend BigInteger operator*(const BigInteger& a, const BigInteger& b) {
    std::int64_t r;
    if (!a.isBig && !b.isBig && !__builtin_mul_overflow(a.small, b.small, &r)) return BigInteger(r);
    return MultiplySlow(a, b);
  }
  friend BigInteger operator/(const BigInteger& a, const BigInteger& b) {
    if (!a.isBig && !b.isBig && b.small != 0 && b.small != -1) return BigInteger(a.small / b.small);
    return DivideSlow(a, b);
  }
  friend BigInteger operator%(const BigInteger& a, const BigInteger& b) {
    if (!a.isBig && !b.isBig && b.small != 0 && b.small != -1) return BigInteger(a.small % b.small);
    return RemainderSlow(a, b);
  }
  friend BigInteger operator<<(const BigInteger& a, int bits) {
    BigInteger r(a);
    r <<= bits;
    return r;
  }
  friend BigInteger operator>>(const BigInteger& a, int bits) {
    BigInteger r(a);
    r >>= bits;
    return r;
  }

  BigInteger& operator+=(const BigInteger& b) {
    std::int64_t r;
    if (!isBig && !b.isBig && !__builtin_add_overflow(small, b.small, &r)) {
      small = r;
      return *this;
    }
    AddAssignSlow(b);
    return *this;
  }
  BigInteger& operator-=(const BigInteger& b) {
    std::int64_t r;
    if (!isBig && !b.isBig && !__builtin_sub_overflow(small, b.small, &r)) {
      small = r;
      return *this;
    }
    SubtractAssignSlow(b);
    return *this;
  }
  BigInteger& operator*=(const BigInteger& b) { return *this = *this * b; }
  BigInteger& operator/=(const BigInteger& b) { return *this = *this / b; }
  BigInteger& operator%=(const BigInteger& b) { return *this = *this % b; }
  BigInteger& operator<<=(int bits);
  BigInteger& operator>>=(int bits);

 private:
  friend class BigIntegerImpl;

  // GMP's integer header, mirrored so that comparisons and sign tests need no call; the .cpp checks
  // that the layout matches. Read only through Header(), a copy, never written from here.
  struct BigHeader {
    int allocated;
    int size;                     // limb count, negative for negative values
    const std::uint64_t* limbs;   // least significant first
  };
  BigHeader Header() const noexcept {
    BigHeader header;
    std::memcpy(&header, big, sizeof header);
    return header;
  }

  // Canonical form: a big value lies beyond every inline one on the side of its sign.
  static int Compare(const BigInteger& a, const BigInteger& b) noexcept {
    if (a.isBig && b.isBig) return CompareBig(a.Header(), b.Header());
    if (a.isBig) return a.Header().size > 0 ? 1 : -1;
    if (b.isBig) return b.Header().size > 0 ? -1 : 1;
    return (a.small > b.small) - (a.small < b.small);
  }
  static int CompareBig(const BigHeader& x, const BigHeader& y) noexcept {
    if (x.size != y.size) return x.size < y.size ? -1 : 1;
    for (int i = (x.size < 0 ? -x.size : x.size) - 1; i >= 0; --i) {
      if (x.limbs[i] != y.limbs[i]) return (x.limbs[i] > y.limbs[i]) == (x.size > 0) ? 1 : -1;
    }
    return 0;
  }

  void InitFromUnsigned(std::uint64_t value);
  void ReleaseBig() noexcept;
  void AddAssignSlow(const BigInteger& b);
  void SubtractAssignSlow(const BigInteger& b);

  static BigInteger NegateSlow(const BigInteger& a);
  static BigInteger AddSlow(const BigInteger& a, const BigInteger& b);
  static BigInteger SubtractSlow(const BigInteger& a, const BigInteger& b);
  static BigInteger MultiplySlow(const BigInteger& a, const BigInteger& b);
  static BigInteger DivideSlow(const BigInteger& a, const BigInteger& b);
  static BigInteger RemainderSlow(const BigInteger& a, const BigInteger& b);

  // Room for GMP's integer header (checked in the .cpp); only that file knows the type.
  static constexpr std::size_t BigStorageBytes = 16;
  union {
    std::int64_t small;
    alignas(8) unsigned char big[BigStorageBytes];
  };
  bool isBig;
};

std::ostream& operator<<(std::ostream& out, const BigInteger& value);

}  // namespace torvane

template <>
struct std::hash<torvane::BigInteger> {
  std::size_t operator()(const torvane::BigInteger& value) const noexcept { return value.Hash(); }
};
