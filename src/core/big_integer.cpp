/*
 * Carries out the BigInteger work that does not fit the inline int64 paths of the class, using GMP
 * integers built directly in the object's own storage. Slow operators view both operands as GMP
 * integers, run one GMP function on the result's storage, then normalize, so a result that fits an
 * int64 goes back inline and its limbs are freed. Values built in a separate GMP integer, from
 * text, doubles or large unsigned numbers, enter through Adopt, which applies the same rule.
 * Comparison, hashing and ToInt64 depend on that rule, so any new path that writes big storage has
 * to end in one of these two steps.
 */
#include "core/big_integer.h"

#include <gmp.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstddef>
#include <cstring>
#include <new>
#include <numeric>
#include <ostream>
#include <stdexcept>
#include <type_traits>

#include "engine/log.h"

namespace torvane {

static_assert(GMP_NUMB_BITS == 64 && sizeof(mp_limb_t) == sizeof(std::uint64_t),
              "an inline value is viewed as a single GMP limb");
// The GMP functions ending in _ui take unsigned long, so this width lets InitFromUnsigned pass all
// 64 bits.
static_assert(sizeof(unsigned long) == sizeof(std::uint64_t));

class BigIntegerImpl {
 public:
  static_assert(sizeof(__mpz_struct) <= BigInteger::BigStorageBytes);
  static_assert(alignof(__mpz_struct) <= 8);
  using Header = BigInteger::BigHeader;
  static_assert(sizeof(Header) == sizeof(__mpz_struct) && std::is_standard_layout_v<__mpz_struct>);
  // Header() copies the raw bytes of the GMP struct into BigHeader, so size, offsets and field
  // order have to agree exactly; otherwise Sign, IsEven and Compare would read the wrong fields.
  static_assert(offsetof(Header, allocated) == offsetof(__mpz_struct, _mp_alloc));
  static_assert(offsetof(Header, size) == offsetof(__mpz_struct, _mp_size));
  static_assert(offsetof(Header, limbs) == offsetof(__mpz_struct, _mp_d));
  static_assert(std::is_same_v<mp_limb_t, std::uint64_t>);

  // Meaningful only while v.isBig is true, or as the target of an mpz_init call that is about to
  // make it so; otherwise the bytes belong to `small`.
  static mpz_ptr Z(BigInteger& v) { return std::launder(reinterpret_cast<__mpz_struct*>(v.big)); }
  static mpz_srcptr Z(const BigInteger& v) {
    return std::launder(reinterpret_cast<const __mpz_struct*>(v.big));
  }

  // A read-only GMP view of any value; for an inline value it points into `view`, so it lives as long
  // as `view` does.
  struct View {
    mp_limb_t limb;
    __mpz_struct z;
  };
  static mpz_srcptr ViewOf(const BigInteger& v, View& view) {
    // For a big value the view is unused and the result points into v itself, so it follows later
    // changes to v. An inline value is copied: -5 becomes limb 5 with size -1, and 0 gets size 0.
    if (v.isBig) return Z(v);
    view.limb = Magnitude(v.small);
    mpz_t readOnly = MPZ_ROINIT_N(&view.limb, v.small > 0 ? 1 : (v.small < 0 ? -1 : 0));
    view.z = readOnly[0];
    return &view.z;
  }

  static std::uint64_t Magnitude(std::int64_t v) {
    // Negating after the cast is modular, so the minimum int64 gives 2^63, where a signed negation
    // would overflow.
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  }

  static bool FitsInline(mpz_srcptr z, std::int64_t& value) {
    int sign = mpz_sgn(z);
    if (sign == 0) {
      value = 0;
      return true;
    }
    // Two or more limbs mean a magnitude of at least 2^64, so only a single limb needs the range
    // checks below.
    if (mpz_size(z) > 1) return false;
    std::uint64_t limb = mpz_getlimbn(z, 0);
    constexpr std::uint64_t maxPositive = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (sign > 0) {
      if (limb > maxPositive) return false;
      value = static_cast<std::int64_t>(limb);
    } else {
      // The negative side reaches one further: limb 2^63 is accepted and becomes the minimum
      // int64, while the same limb with a positive sign is refused above.
      if (limb > maxPositive + 1) return false;
      value = static_cast<std::int64_t>(0 - limb);
    }
    return true;
  }

  // Takes over a GMP integer that `out` does not hold yet: keeps its limbs, or frees them when the
  // value fits inline (the representation stays canonical).
  static void Adopt(BigInteger& out, mpz_ptr z) {
    // Frees the limbs `out` already owns, since the header copy below would otherwise lose the
    // only pointer to them.
    if (out.isBig) out.ReleaseBig();
    std::int64_t value;
    if (FitsInline(z, value)) {
      mpz_clear(z);
      out.small = value;
      return;
    }
    // Copying the header hands the limbs to `out`. The caller must not clear or use z after this
    // call, whichever branch was taken.
    std::memcpy(out.big, z, sizeof(__mpz_struct));
    out.isBig = true;
  }

  static void Normalize(BigInteger& v) {
    std::int64_t value;
    if (!FitsInline(Z(v), value)) return;
    // The limbs have to be freed before `small` is written, because both share the union and the
    // write would destroy the limb pointer.
    mpz_clear(Z(v));
    v.isBig = false;
    v.small = value;
  }

  static mp_bitcnt_t Limbs(const BigInteger& v) {
    return v.isBig ? static_cast<mp_bitcnt_t>(std::abs(v.Header().size)) : 1;
  }
  // Room for a sum or difference, and for a product, of a and b.
  static mp_bitcnt_t SumBits(const BigInteger& a, const BigInteger& b) {
    // One spare limb takes the carry: two inline values reserve 2 limbs, or 128 bits, which covers
    // sums such as 2^63 - 1 + 1.
    return GMP_NUMB_BITS * (std::max(Limbs(a), Limbs(b)) + 1);
  }
  static mp_bitcnt_t ProductBits(const BigInteger& a, const BigInteger& b) {
    return GMP_NUMB_BITS * (Limbs(a) + Limbs(b));
  }

  // out = op(a, b); out may be a or b. reserveBits sizes a fresh result so that op need not grow it.
  template <class Op>
  static void Apply(BigInteger& out, const BigInteger& a, const BigInteger& b, Op op, mp_bitcnt_t reserveBits = 0) {
    View viewA;
    View viewB;
    // Both views must be taken before out is initialized, since mpz_init overwrites the bytes of
    // `small`. For x += x with x = 2^62, the views keep 2^62 while x becomes an empty GMP integer
    // that then receives 2^63.
    mpz_srcptr za = ViewOf(a, viewA);
    mpz_srcptr zb = ViewOf(b, viewB);
    // An inline operand was copied into its view, so out's storage may be taken over even when out is a
    // or b. Working in place (not in a temporary copied over afterwards) also spares a stall on the copy.
    if (!out.isBig) {
      if (reserveBits > 0) {
        mpz_init2(Z(out), reserveBits);
      } else {
        mpz_init(Z(out));
      }
      out.isBig = true;
    }
    // When out was already big and is also an operand, the views point at the header being
    // written; GMP permits a result to overlap its inputs. An op passed here has to keep that
    // property.
    op(Z(out), za, zb);
    Normalize(out);
  }

  template <class Op>
  static BigInteger Make(const BigInteger& a, const BigInteger& b, Op op, mp_bitcnt_t reserveBits = 0) {
    BigInteger result;
    Apply(result, a, b, op, reserveBits);
    return result;
  }

  // Runs before any GMP division, which would end in a hardware-style trap on zero instead of a
  // C++ exception.
  static void CheckDivisor(const BigInteger& b) {
    if (b.IsZero()) throw std::domain_error("BigInteger division by zero");
  }
};

using Impl = BigIntegerImpl;

BigInteger::BigInteger(double value) : small(0), isBig(false) {
  if (!std::isfinite(value)) {
    Log::Warning(std::string("BigInteger: cannot convert ") + (std::isnan(value) ? "NaN" : "an infinite double") +
                 " to an integer, using 0");
    return;
  }
  // Both bounds are exact doubles. The upper one is exclusive because 2^63 does not fit an int64,
  // and casting an out-of-range double is undefined.
  if (value >= -0x1p63 && value < 0x1p63) {
    small = static_cast<std::int64_t>(value);
    return;
  }
  mpz_t z;
  mpz_init_set_d(z, value);
  Impl::Adopt(*this, z);
}

void BigInteger::InitFromUnsigned(std::uint64_t value) {
  mpz_t z;
  mpz_init_set_ui(z, value);
  Impl::Adopt(*this, z);
}

BigInteger::BigInteger(const BigInteger& other) : small(0), isBig(false) {
  if (!other.isBig) {
    small = other.small;
    return;
  }
  mpz_init_set(Impl::Z(*this), Impl::Z(other));
  isBig = true;
}

BigInteger::BigInteger(BigInteger&& other) noexcept : small(0), isBig(other.isBig) {
  std::memcpy(big, other.big, BigStorageBytes);
  // The header bytes now belong to this object, so the source is reset to inline 0 and its
  // destructor will not free the same limbs.
  other.isBig = false;
  other.small = 0;
}

BigInteger& BigInteger::operator=(const BigInteger& other) {
  if (this == &other) return *this;
  if (!other.isBig) {
    if (isBig) ReleaseBig();
    small = other.small;
  } else if (isBig) {
    // Both sides are big, so the existing limbs are reused and grown only if needed.
    mpz_set(Impl::Z(*this), Impl::Z(other));
  } else {
    mpz_init_set(Impl::Z(*this), Impl::Z(other));
    isBig = true;
  }
  return *this;
}

BigInteger& BigInteger::operator=(BigInteger&& other) noexcept {
  // Without this check a big value moved onto itself would have its limbs freed before the copy.
  if (this == &other) return *this;
  if (isBig) ReleaseBig();
  std::memcpy(big, other.big, BigStorageBytes);
  isBig = other.isBig;
  other.isBig = false;
  other.small = 0;
  return *this;
}

// Call only when isBig is true. The object is left as a valid inline 0, so it can be reassigned or
// destroyed.
void BigInteger::ReleaseBig() noexcept {
  mpz_clear(Impl::Z(*this));
  isBig = false;
  small = 0;
}

std::optional<BigInteger> BigInteger::TryParse(std::string_view text) {
  bool negative = false;
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  // Eighteen digits reach at most 10^18 - 1, so the loop cannot overflow. Longer text may still
  // fit, such as many leading zeros, and Adopt then stores it inline.
  if (digits.size() <= 18) {
    std::int64_t value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return BigInteger(negative ? -value : value);
  }
  // mpz_set_str would also skip white space; the digits were checked above.
  std::string buffer(digits);
  mpz_t z;
  mpz_init_set_str(z, buffer.c_str(), 10);
  if (negative) mpz_neg(z, z);
  BigInteger result;
  Impl::Adopt(result, z);
  return result;
}

BigInteger BigInteger::Parse(std::string_view text) {
  std::optional<BigInteger> value = TryParse(text);
  if (!value) throw std::invalid_argument("not a decimal integer: \"" + std::string(text) + "\"");
  return std::move(*value);
}

std::string BigInteger::ToString() const {
  if (!isBig) {
    char buffer[24];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, small);
    return std::string(buffer, end);
  }
  mpz_srcptr z = Impl::Z(*this);
  // The two extra characters are for a minus sign and the terminator. The base 10 size can be one
  // too high, so the text is cut to its real length afterwards.
  std::string text(mpz_sizeinbase(z, 10) + 2, '\0');
  mpz_get_str(text.data(), 10, z);
  text.resize(std::strlen(text.c_str()));
  return text;
}

double BigInteger::ToDouble() const {
  if (!isBig) return static_cast<double>(small);
  // mpz_get_d truncates; round to nearest by hand from the top 64 bits plus a sticky bit.
  mpz_srcptr z = Impl::Z(*this);
  std::size_t bits = mpz_sizeinbase(z, 2);
  double magnitude;
  if (bits > 1024) {
    magnitude = HUGE_VAL;
  } else {
    // The top 64 bits start at this position. With 100 bits, shift is 36: limb 0 gives its upper
    // 28 bits and limb 1 supplies the 36 above them.
    std::size_t shift = bits - 64;  // big values have at least 64 bits
    std::size_t limbIndex = shift / 64;
    unsigned bitOffset = shift % 64;
    std::uint64_t top = mpz_getlimbn(z, static_cast<mp_size_t>(limbIndex)) >> bitOffset;
    // Skipped at offset 0, where `top` is already a whole limb and a shift by 64 would be
    // undefined.
    if (bitOffset != 0) top |= mpz_getlimbn(z, static_cast<mp_size_t>(limbIndex + 1)) << (64 - bitOffset);
    // The lowest set bit is the same for a value and its negation, so scan1 works for both signs.
    if (shift > 0 && mpz_scan1(z, 0) < shift) top |= 1;
    // The conversion rounds 64 bits to 53. The sticky bit keeps a value just above a halfway point
    // from being taken as a tie, and rounding up near 2^1024 makes ldexp return infinity.
    magnitude = std::ldexp(static_cast<double>(top), static_cast<int>(shift));
  }
  return mpz_sgn(z) < 0 ? -magnitude : magnitude;
}

std::int64_t BigInteger::ToInt64() const {
  if (isBig) throw std::overflow_error("BigInteger does not fit an int64: " + ToString());
  return small;
}

std::size_t BigInteger::Hash() const noexcept {
  if (!isBig) return std::hash<std::int64_t>{}(small);
  mpz_srcptr z = Impl::Z(*this);
  // Hashes only the limbs in use, not the allocated spare ones, whose content may differ between
  // equal values. The limbs hold the magnitude alone, so the sign is mixed in below.
  std::string_view limbs(reinterpret_cast<const char*>(mpz_limbs_read(z)), mpz_size(z) * sizeof(mp_limb_t));
  std::size_t h = std::hash<std::string_view>{}(limbs);
  return mpz_sgn(z) < 0 ? ~h : h;
}

// Reached for big values and for the minimum int64. Negation can cross the boundary both ways:
// -2^63 becomes big, and 2^63 comes back inline.
BigInteger BigInteger::NegateSlow(const BigInteger& a) {
  return Impl::Make(a, a, [](mpz_ptr r, mpz_srcptr x, mpz_srcptr) { mpz_neg(r, x); });
}

BigInteger BigInteger::AddSlow(const BigInteger& a, const BigInteger& b) {
  return Impl::Make(a, b, [](mpz_ptr r, mpz_srcptr x, mpz_srcptr y) { mpz_add(r, x, y); }, Impl::SumBits(a, b));
}

BigInteger BigInteger::SubtractSlow(const BigInteger& a, const BigInteger& b) {
  return Impl::Make(a, b, [](mpz_ptr r, mpz_srcptr x, mpz_srcptr y) { mpz_sub(r, x, y); }, Impl::SumBits(a, b));
}

BigInteger BigInteger::MultiplySlow(const BigInteger& a, const BigInteger& b) {
  return Impl::Make(a, b, [](mpz_ptr r, mpz_srcptr x, mpz_srcptr y) { mpz_mul(r, x, y); },
                    Impl::ProductBits(a, b));
}

// The inline operator also sends divisor -1 here, since the minimum int64 divided by -1 is 2^63
// and overflows.
BigInteger BigInteger::DivideSlow(const BigInteger& a, const BigInteger& b) {
  Impl::CheckDivisor(b);
  return Impl::Make(a, b, [](mpz_ptr r, mpz_srcptr x, mpz_srcptr y) { mpz_tdiv_q(r, x, y); });
}

BigInteger BigInteger::RemainderSlow(const BigInteger& a, const BigInteger& b) {
  Impl::CheckDivisor(b);
  return Impl::Make(a, b, [](mpz_ptr r, mpz_srcptr x, mpz_srcptr y) { mpz_tdiv_r(r, x, y); });
}

// Works in place, so a big value keeps its limbs across repeated additions; b may be this same
// object.
void BigInteger::AddAssignSlow(const BigInteger& b) {
  Impl::Apply(*this, *this, b, [](mpz_ptr r, mpz_srcptr x, mpz_srcptr y) { mpz_add(r, x, y); });
}

void BigInteger::SubtractAssignSlow(const BigInteger& b) {
  Impl::Apply(*this, *this, b, [](mpz_ptr r, mpz_srcptr x, mpz_srcptr y) { mpz_sub(r, x, y); });
}

BigInteger& BigInteger::operator<<=(int bits) {
  if (bits < 0) return *this >>= (bits == INT_MIN ? INT_MAX : -bits);
  if (!isBig) {
    if (small == 0) return *this;
    // Shifting the limits right tests for overflow without causing it. For bits = 2 the range is
    // -2^61 to 2^61 - 1, so -2^61 becomes -2^63 inline while 2^61 goes to GMP.
    if (bits < 63 && small >= (std::numeric_limits<std::int64_t>::min() >> bits) &&
        small <= (std::numeric_limits<std::int64_t>::max() >> bits)) {
      small = small << bits;
      return *this;
    }
  }
  const auto count = static_cast<mp_bitcnt_t>(bits);
  Impl::Apply(*this, *this, *this, [count](mpz_ptr r, mpz_srcptr x, mpz_srcptr) { mpz_mul_2exp(r, x, count); });
  return *this;
}

BigInteger& BigInteger::operator>>=(int bits) {
  if (bits < 0) return *this <<= (bits == INT_MIN ? INT_MAX : -bits);
  if (!isBig) {
    // Counts of 64 and more are undefined for the built-in shift, so they are answered directly:
    // only the sign remains, -1 or 0. Below that, -5 >> 1 is -3.
    small = bits >= 63 ? (small < 0 ? -1 : 0) : (small >> bits);  // arithmetic shift floors
    return *this;
  }
  const auto count = static_cast<mp_bitcnt_t>(bits);
  // The floor variant matches the inline shift, so rounding does not change with the
  // representation.
  Impl::Apply(*this, *this, *this, [count](mpz_ptr r, mpz_srcptr x, mpz_srcptr) { mpz_fdiv_q_2exp(r, x, count); });
  return *this;
}

BigInteger BigInteger::Abs(const BigInteger& value) {
  if (!value.isBig && value.small != std::numeric_limits<std::int64_t>::min()) {
    return BigInteger(value.small < 0 ? -value.small : value.small);
  }
  return Impl::Make(value, value, [](mpz_ptr r, mpz_srcptr x, mpz_srcptr) { mpz_abs(r, x); });
}

BigInteger BigInteger::Gcd(const BigInteger& a, const BigInteger& b) {
  // Unsigned magnitudes allow 2^63 as a result: the gcd of the minimum int64 and 0 is stored as a
  // big value.
  if (!a.isBig && !b.isBig) return BigInteger(std::gcd(Impl::Magnitude(a.small), Impl::Magnitude(b.small)));
  return Impl::Make(a, b, [](mpz_ptr r, mpz_srcptr x, mpz_srcptr y) { mpz_gcd(r, x, y); });
}

BigInteger BigInteger::Pow(const BigInteger& value, int exponent) {
  if (exponent < 0) throw std::domain_error("BigInteger::Pow with a negative exponent");
  const auto e = static_cast<unsigned long>(exponent);
  // Even small powers go through GMP and are normalized, so 10^2 ends as inline 100. Exponent 0
  // gives 1, also for value 0.
  return Impl::Make(value, value, [e](mpz_ptr r, mpz_srcptr x, mpz_srcptr) { mpz_pow_ui(r, x, e); });
}

std::ostream& operator<<(std::ostream& out, const BigInteger& value) { return out << value.ToString(); }

}  // namespace torvane
