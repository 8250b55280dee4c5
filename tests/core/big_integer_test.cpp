/*
 * Checks the arithmetic, parsing, ordering and double conversion of BigInteger, above all where
 * values cross between the inline 64-bit form and the large one. Expected values are mostly
 * BigIntegers themselves, written as decimal text through N or built with Pow2, so the tables lean
 * on parsing and equality being right. A result that fits 64 bits again must return to the inline
 * form, and equality and hashing must not depend on the route by which a value was reached.
 */
#include "core/big_integer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "engine/log.h"

namespace torvane {
namespace {

constexpr std::int64_t Int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Int64Min = std::numeric_limits<std::int64_t>::min();

BigInteger N(std::string_view text) { return BigInteger::Parse(text); }
BigInteger Pow2(int n) { return BigInteger(1) << n; }

// Fractions must go through BigIntegerUtils::multiply; a double must never sneak in through a conversion.
template <class T>
concept MixesWith = requires(BigInteger a, T t) { a * t; } || requires(BigInteger a, T t) { a + t; } ||
                    requires(BigInteger a, T t) { a < t; } || requires(BigInteger a, T t) { a += t; };
// The concept holds as soon as one of the four operators compiles, so its negation shows that *,
// +, < and += are all refused for fractions.
static_assert(!MixesWith<double> && !MixesWith<float>);
static_assert(MixesWith<int>);
// Only the implicit conversion is ruled out; BigInteger(2.9) written out still compiles and is
// tested further down.
static_assert(!std::is_convertible_v<double, BigInteger>);
static_assert(std::is_convertible_v<int, BigInteger>);

TEST(BigIntegerTest, DivisionTruncatesAndRemainderTakesTheDividendsSign) {
  struct Case {
    const char* a;
    const char* b;
    const char* quotient;
    const char* remainder;
  };
  // Each row satisfies a = quotient * b + remainder, for example -7 = -3 * 2 - 1. Rounding down
  // instead would give -4 and 1.
  const Case cases[] = {
      {"7", "2", "3", "1"},
      {"-7", "2", "-3", "-1"},
      {"7", "-2", "-3", "1"},
      {"-7", "-2", "3", "-1"},
      {"-9223372036854775808", "-1", "9223372036854775808", "0"},  // overflows an int64
      {"-1000000000000000000000000000007", "1000000000000000", "-1000000000000000", "-7"},
      {"1000000000000000000000000000007", "-1000000000000000", "-1000000000000000", "7"},
      {"5", "-1000000000000000000000000000000", "0", "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(N(c.a) / N(c.b), N(c.quotient));
    EXPECT_EQ(N(c.a) % N(c.b), N(c.remainder));
  }
}

TEST(BigIntegerTest, DivisionByZeroThrowsInsteadOfAborting) {
  // Built-in integer division by zero is undefined in C++, so zero has to be caught beforehand,
  // for inline values such as 5 as well as for large ones such as 2^100.
  EXPECT_THROW(BigInteger(5) / BigInteger(0), std::domain_error);
  EXPECT_THROW(BigInteger(5) % BigInteger(0), std::domain_error);
  EXPECT_THROW(Pow2(100) / BigInteger(0), std::domain_error);
  EXPECT_THROW(Pow2(100) % BigInteger(0), std::domain_error);
  BigInteger x = 5;
  // A failed compound division must leave its left side as it was.
  EXPECT_THROW(x /= 0, std::domain_error);
  EXPECT_EQ(x, 5);
}

TEST(BigIntegerTest, ShiftRightFloorsAndShiftLeftGrows) {
  struct Case {
    BigInteger value;
    int bits;
    BigInteger expected;
  };
  // Flooring differs from division for negatives: -5 >> 1 is -3, while -5 / 2 is -2. A negative
  // value therefore ends at -1, not 0, however large the count.
  const Case rightCases[] = {
      {5, 1, 2},
      {-5, 1, -3},
      {-1, 1, -1},
      {-1, 200, -1},
      {5, 70, 0},
      {Int64Min, 63, -1},
      {-(Pow2(100) + 1), 100, -2},
      {-Pow2(100), 100, -1},
      {Pow2(100) + 1, 99, 2},
      {-Pow2(64), 1, Int64Min},
      {5, -2, 20},  // a negative count shifts the other way
  };
  for (const Case& c : rightCases) {
    SCOPED_TRACE(c.value.ToString() + " >> " + std::to_string(c.bits));
    EXPECT_EQ(c.value >> c.bits, c.expected);
  }
  EXPECT_EQ(BigInteger(1) << 100, N("1267650600228229401496703205376"));
  EXPECT_EQ(BigInteger(Int64Max) << 1, N("18446744073709551614"));
  EXPECT_EQ(BigInteger(-3) << 62, N("-13835058055282163712"));
  // -2^63 is still an int64 although +2^63 is not, so this result has to be held inline.
  EXPECT_EQ(BigInteger(-1) << 63, Int64Min);
  EXPECT_TRUE((BigInteger(-1) << 63).FitsInt64());
  EXPECT_EQ(BigInteger(40) << -3, 5);
}

TEST(BigIntegerTest, ArithmeticCrossesTheInt64BoundaryBothWays) {
  const BigInteger max = Int64Max;
  const BigInteger min = Int64Min;
  EXPECT_EQ(max + 1, N("9223372036854775808"));
  EXPECT_EQ(min - 1, N("-9223372036854775809"));
  EXPECT_EQ(max * max, N("85070591730234615847396907784232501249"));
  // Negating the smallest int64 gives 2^63, one more than the largest, so neither this nor Abs may
  // use plain 64-bit negation.
  EXPECT_EQ(-min, N("9223372036854775808"));
  EXPECT_EQ(BigInteger::Abs(min), N("9223372036854775808"));
  EXPECT_EQ(BigInteger(std::numeric_limits<std::uint64_t>::max()), N("18446744073709551615"));

  // Results that fit again are held inline again.
  const BigInteger back = (max + 1) - 1;
  EXPECT_TRUE(back.FitsInt64());
  EXPECT_EQ(back.ToInt64(), Int64Max);
  // -(min - 1) is 2^63 + 1, and taking 2 away gives exactly the largest int64.
  EXPECT_TRUE((-(min - 1) - 2).FitsInt64());
  EXPECT_EQ((Pow2(200) * 3) / Pow2(199), 6);

  BigInteger accumulator = max;
  accumulator += max;
  accumulator += max;
  EXPECT_EQ(accumulator, max * 3);
  accumulator -= max * 3;
  EXPECT_TRUE(accumulator.IsZero());
  accumulator -= 1;
  accumulator *= Pow2(80);
  EXPECT_EQ(accumulator, -Pow2(80));
  // -2^80 = -1 * (2^80 - 1) - 1, so the remainder is -1 and takes the dividend's sign.
  accumulator %= Pow2(80) - 1;
  EXPECT_EQ(accumulator, -1);

  EXPECT_FALSE(max.IsZero());
  EXPECT_THROW((max + 1).ToInt64(), std::overflow_error);
}

TEST(BigIntegerTest, CopiesOfLargeValuesAreIndependent) {
  BigInteger original = Pow2(100);
  BigInteger copy = original;
  // If the copy shared its storage with the original, this addition would show up in both.
  original += 1;
  EXPECT_EQ(copy, Pow2(100));
  EXPECT_EQ(original, Pow2(100) + 1);

  BigInteger assigned = 7;
  assigned = original;
  original = 3;  // a big value replaced by a small one
  EXPECT_EQ(assigned, Pow2(100) + 1);

  BigInteger moved = std::move(assigned);
  EXPECT_EQ(moved, Pow2(100) + 1);
  assigned = Pow2(70);  // a moved-from value is usable again
  EXPECT_EQ(assigned, Pow2(70));

  // Assigning through a reference makes this a self-assignment, which must not release the storage
  // before reading from it.
  BigInteger& self = moved;
  moved = self;
  EXPECT_EQ(moved, Pow2(100) + 1);
}

TEST(BigIntegerTest, OrderingAndHashingAgreeAcrossRepresentations) {
  const BigInteger values[] = {-Pow2(100) - 1, -Pow2(100), BigInteger(Int64Min) - 1, Int64Min, -1, 0, 1,
                               Int64Max, BigInteger(Int64Max) + 1, Pow2(100), Pow2(100) + 1};
  // The values are listed in ascending order, so comparing indexes gives the expected answer for
  // each pair, in both directions and with itself.
  for (std::size_t i = 0; i < std::size(values); ++i) {
    for (std::size_t j = 0; j < std::size(values); ++j) {
      SCOPED_TRACE(values[i].ToString() + " vs " + values[j].ToString());
      EXPECT_EQ(values[i] < values[j], i < j);
      EXPECT_EQ(values[i] == values[j], i == j);
    }
  }
  // This 5 is reached by way of large values. Were it kept in the large form, it could hash
  // differently from a plain 5 and be missed in a hash set.
  const BigInteger sameSmall = (Pow2(90) + 5) - Pow2(90);
  EXPECT_EQ(sameSmall, 5);
  EXPECT_EQ(std::hash<BigInteger>{}(sameSmall), std::hash<BigInteger>{}(BigInteger(5)));
  const BigInteger sameBig = N("0000000000000000000000001237940039285380274899124224");
  EXPECT_EQ(sameBig, Pow2(90));
  EXPECT_EQ(std::hash<BigInteger>{}(sameBig), std::hash<BigInteger>{}(Pow2(90)));
  std::unordered_set<BigInteger> set{Pow2(90), -Pow2(90), 5};
  EXPECT_EQ(set.count(sameBig), 1u);
  EXPECT_EQ(set.count(Pow2(90) + 1), 0u);
}

TEST(BigIntegerTest, ParseAcceptsOnlySignedDecimal) {
  struct Accepted {
    const char* text;
    const char* printed;
  };
  const Accepted accepted[] = {
      {"+5", "5"},
      {"012", "12"},
      {"-0", "0"},
      {"-9223372036854775808", "-9223372036854775808"},
      {"123456789012345678901234567890", "123456789012345678901234567890"},
      {"-000000000000000000000000000042", "-42"},
  };
  for (const Accepted& c : accepted) {
    SCOPED_TRACE(c.text);
    std::optional<BigInteger> value = BigInteger::TryParse(c.text);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->ToString(), c.printed);
  }
  // Leading zeros must not decide the form: thirty digits, yet the value is only -42.
  EXPECT_TRUE(N("-000000000000000000000000000042").FitsInt64());

  // Both entry points reject the same texts, TryParse with an empty optional and Parse by
  // throwing.
  for (const char* text : {"", "+", "-", "0x1", "1e5", " 5", "5 ", "1 000", "1_000", "--5", "+-5", "1.0", "12a"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(BigInteger::TryParse(text).has_value());
    EXPECT_THROW(BigInteger::Parse(text), std::invalid_argument);
  }
}

TEST(BigIntegerTest, FromDoubleTruncatesTowardZero) {
  EXPECT_EQ(BigInteger(2.9), 2);
  EXPECT_EQ(BigInteger(-2.9), -2);
  EXPECT_EQ(BigInteger(-0.5), 0);
  // 2^63 is just past the int64 range, where a plain cast would be undefined, while -2^63 in the
  // next check still fits.
  EXPECT_EQ(BigInteger(0x1p63), N("9223372036854775808"));
  EXPECT_EQ(BigInteger(-0x1p63), Int64Min);
  // The double nearest to -1e30 is not a round number, and its exact value is what must come out.
  EXPECT_EQ(BigInteger(-1e30), N("-1000000000000000019884624838656"));
  EXPECT_EQ(BigInteger(0x1p200), Pow2(200));
}

TEST(BigIntegerTest, NonFiniteDoublesBecomeZeroWithAWarning) {
  for (double value : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    // A fresh capture for each value, so the count of one warning applies to that value alone.
    LogCapture capture;
    EXPECT_EQ(BigInteger(value), 0);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
  }
}

TEST(BigIntegerTest, ToDoubleRoundsToNearest) {
  struct Case {
    BigInteger value;
    double expected;
  };
  // A double holds 53 significant bits, so neighbours are 4 apart at 2^54 and 2^48 apart at 2^100,
  // where 2^47 is exactly a tie. The largest double is 2^1024 - 2^971: adding 2^970 is a tie that
  // rounds up to infinity, and one less rounds back down.
  const Case cases[] = {
      {Pow2(54) + 3, 0x1p54 + 4},
      {-(Pow2(54) + 3), -(0x1p54 + 4)},
      {Pow2(100) + Pow2(47) + 1, 0x1p100 + 0x1p48},  // above half an ulp
      {Pow2(100) + Pow2(47), 0x1p100},               // a tie goes to the even neighbour
      {Pow2(100) + Pow2(48) + Pow2(47), 0x1p100 + 0x1p49},
      {Pow2(100) + Pow2(47) - 1, 0x1p100},
      {Pow2(64) - 1, 0x1p64},
      {Pow2(1024) - Pow2(970) - 1, std::numeric_limits<double>::max()},
      {Pow2(1024) - Pow2(970), HUGE_VAL},
      {Pow2(1024), HUGE_VAL},
      {-Pow2(5000), -HUGE_VAL},
      {Int64Min, -0x1p63},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.ToString());
    EXPECT_EQ(c.value.ToDouble(), c.expected);
  }
}

TEST(BigIntegerTest, NumberTheoryHelpers) {
  EXPECT_EQ(BigInteger::Gcd(-12, 18), 6);
  EXPECT_EQ(BigInteger::Gcd(0, -7), 7);
  EXPECT_EQ(BigInteger::Gcd(0, 0), 0);
  // The result is never negative, so this one is 2^63 and no longer fits an int64.
  EXPECT_EQ(BigInteger::Gcd(Int64Min, Int64Min), N("9223372036854775808"));
  EXPECT_EQ(BigInteger::Gcd(Pow2(100) * 3, Pow2(90) * 9), Pow2(90) * 3);
  EXPECT_EQ(BigInteger::Pow(10, 30), N("1000000000000000000000000000000"));
  EXPECT_EQ(BigInteger::Pow(-2, 3), -8);
  EXPECT_EQ(BigInteger::Pow(7, 0), 1);
  // A negative power of 2 is a fraction, which has no integer result.
  EXPECT_THROW(BigInteger::Pow(2, -1), std::domain_error);

  struct Case {
    BigInteger value;
    int sign;
    bool even;
    std::int64_t bits;
  };
  // The bit length is that of the magnitude: 6 is 110 in binary and needs 3, the smallest int64 is
  // 2^63 in size and needs 64, and zero needs none.
  const Case cases[] = {
      {0, 0, true, 0},          {-1, -1, false, 1},         {6, 1, true, 3},
      {Int64Min, -1, true, 64}, {Pow2(100) + 1, 1, false, 101}, {-Pow2(100), -1, true, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.ToString());
    EXPECT_EQ(c.value.Sign(), c.sign);
    EXPECT_EQ(c.value.IsEven(), c.even);
    EXPECT_EQ(c.value.BitLength(), c.bits);
  }
}

}  // namespace
}  // namespace torvane
