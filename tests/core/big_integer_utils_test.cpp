/*
 * Checks amount formatting, amount parsing, fixed-point multiplication and big division, mostly
 * through tables of inputs and expected results that a loop runs one case at a time. Formatting is
 * tested twice: against hand-written texts, and against ReferenceAmountText, a slow second
 * implementation that reads the same SUFFIXES table. Because that table is shared, a test of its
 * own pins its size and order. Where logging matters, a LogCapture made for the one case keeps the
 * counts apart.
 */
#include "core/big_integer_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/log.h"

namespace torvane {
namespace {

BigInteger N(std::string_view text) { return BigInteger::Parse(text); }
BigInteger Pow1000(int n) { return BigInteger::Pow(1000, n); }
BigInteger Pow2(int n) { return BigInteger(1) << n; }

// The amount text computed the slow, obvious way: grow the divisor step by step.
std::string ReferenceAmountText(const BigInteger& value) {
  // Negative values are below 10000 too, so they come back as plain digits at any size, as the
  // -123456 case in AmountText expects.
  if (value < 10000) return value.ToString();
  std::size_t index = 0;
  BigInteger divisor = 1;
  // Stops at 327, the last suffix, so larger values keep a growing number in front: 1000^328 gives
  // index 327 and a quotient of 1000, hence "1000sq".
  while (index < 327 && value >= divisor * 1000) {
    divisor *= 1000;
    ++index;
  }
  std::string text = (value / divisor).ToString();
  // Two fraction digits, cut and not rounded. For 12345 the divisor is 1000 and the remainder 345,
  // so 345 * 1000 / 1000 / 10 is 34.
  const std::int64_t h = ((value % divisor) * 1000 / divisor / 10).ToInt64();
  // Without the padding 1050000 would read 1.5m: its remainder 50000 gives h = 5, which has to
  // become "05".
  std::string two = h < 10 ? "0" : "";
  two += std::to_string(h);
  // Keeps three significant digits: "1" takes both fraction digits, "12" takes one, "123" none.
  // The first append leaves four characters, so the second test cannot match as well.
  if (text.size() == 1) text.append(".").append(two);
  if (text.size() == 2) text.append(".").append(two, 0, 1);
  return text + std::string(BigIntegerUtils::SUFFIXES[index]);
}

TEST(BigIntegerUtilsTest, ConstantsAndSuffixTableFollowTheirRule) {
  EXPECT_EQ(BigIntegerUtils::THOUSAND, 1000);
  EXPECT_EQ(BigIntegerUtils::MILLION, 1000000);
  EXPECT_EQ(BigIntegerUtils::BILLION, 1000000000);
  EXPECT_EQ(BigIntegerUtils::TRILLION, 1000000000000);

  const auto& suffixes = BigIntegerUtils::SUFFIXES;
  ASSERT_EQ(suffixes.size(), 328u);
  // Two-letter suffixes start at index 5 and run through 17 second letters, a to q, for each first
  // letter. So "ba" is 5 + 17 = 22, "sa" is 5 + 18 * 17 = 311, and 5 + 19 * 17 gives the 328
  // entries.
  const std::pair<std::size_t, const char*> named[] = {
      {0, ""},   {1, "k"},   {2, "m"},   {3, "b"},   {4, "t"},   {5, "aa"},
      {21, "aq"}, {22, "ba"}, {310, "rq"}, {311, "sa"}, {327, "sq"},
  };
  for (const auto& [index, suffix] : named) EXPECT_EQ(suffixes[index], suffix) << "index " << index;
  std::set<std::string_view> distinct(suffixes.begin(), suffixes.end());
  EXPECT_EQ(distinct.size(), 328u);
  for (std::size_t i = 5; i < suffixes.size(); ++i) {
    ASSERT_EQ(suffixes[i].size(), 2u);
    EXPECT_TRUE(suffixes[i][0] >= 'a' && suffixes[i][0] <= 's') << suffixes[i];
    EXPECT_TRUE(suffixes[i][1] >= 'a' && suffixes[i][1] <= 'q') << suffixes[i];
  }
}

TEST(BigIntegerUtilsTest, AmountText) {
  struct Case {
    BigInteger value;
    std::string text;
  };
  // Many cases sit on both sides of a change of form, such as 99999 and 100000. Texts are cut, not
  // rounded up, so 12999 is 12.9k and 999.999sq stays 999sq.
  const Case cases[] = {
      {0, "0"},
      {9999, "9999"},
      {10000, "10.0k"},
      {12050, "12.0k"},
      {12345, "12.3k"},
      {12999, "12.9k"},
      {99999, "99.9k"},
      {100000, "100k"},
      {999999, "999k"},
      {1000000, "1.00m"},
      {1005000, "1.00m"},
      {1050000, "1.05m"},
      {1234567, "1.23m"},
      {1999999, "1.99m"},
      {123456789, "123m"},
      {-123456, "-123456"},
      {-Pow1000(20), "-1" + std::string(60, '0')},
      {Pow1000(5), "1.00aa"},
      {BigInteger(999999999999999999), "999aa"},
      {std::numeric_limits<std::int64_t>::max(), "9.22ab"},
      {BigInteger(std::numeric_limits<std::int64_t>::max()) + 1, "9.22ab"},
      {Pow1000(311), "1.00sa"},
      {Pow1000(327) * 999 + Pow1000(326) * 999, "999sq"},
      {Pow1000(328), "1000sq"},
      {Pow1000(330) * 5 + 1, "5000000000sq"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BigIntegerUtils::bigIntegerToString(c.value), c.text) << c.value;
  }
}

TEST(BigIntegerUtilsTest, AmountTextMatchesTheStepByStepAlgorithm) {
  std::vector<BigInteger> values;
  // From 10^984, which is 1000^328, the suffixes have run out, so going on to 10^1000 also covers
  // the growing number before "sq".
  for (int digits = 4; digits <= 1000; ++digits) {
    const BigInteger power = BigInteger::Pow(10, digits);
    values.insert(values.end(), {power - 1, power, power + 1, power * 2 - 1});
  }
  // The fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 300; ++i) {
    BigInteger value = 0;
    const int limbs = 1 + static_cast<int>(random() % 60);
    for (int limb = 0; limb < limbs; ++limb) value = (value << 64) + BigInteger(random());
    values.push_back(value >> static_cast<int>(random() % 64));
  }
  for (const BigInteger& value : values) {
    ASSERT_EQ(BigIntegerUtils::bigIntegerToString(value), ReferenceAmountText(value)) << value;
  }
}

TEST(BigIntegerUtilsTest, ParsesAmountText) {
  struct Case {
    const char* text;
    BigInteger expected;
  };
  // Spaces and letter case do not matter, and digits beyond a whole unit are cut: 1.2345k is 1234.
  // "7ak" must match the two-letter suffix at index 15, not a trailing "k", and "-0.5k" must keep
  // its sign although its whole part is 0.
  const Case cases[] = {
      {"12.5K", 12500},
      {"12.5 k", 12500},
      {" 1 2 . 5 k ", 12500},
      {"1.2345k", 1234},
      {"1.5", 1},
      {"2 M", 2000000},
      {"3aa", Pow1000(5) * 3},
      {"7ak", Pow1000(15) * 7},
      {"1sa", Pow1000(311)},
      {"2SQ", Pow1000(327) * 2},
      {"012k", 12000},
      {"+5", 5},
      {"-3", -3},
      {"-1.5k", -1500},
      {"-0.5k", -500},
      {"-1.05m", -1050000},
      {"", 0},
  };
  for (const Case& c : cases) {
    LogCapture capture;
    EXPECT_EQ(BigIntegerUtils::stringToBigInteger(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_TRUE(capture.Entries().empty()) << '"' << c.text << '"';
  }
}

TEST(BigIntegerUtilsTest, UnreadableAmountTextLogsAndGivesZero) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Messages quote the text after spaces are removed, letters lowered and a known suffix taken
  // off, so "1.2.3k" reports 1.2.3 while "12 K x" reports 12kx. Text with a point gets the decimal
  // message, the rest the integer one.
  const Case cases[] = {
      {"1.2.3k", "Invalid decimal format: 1.2.3"},
      {".5k", "Invalid decimal format: .5"},
      {"5.k", "Invalid decimal format: 5."},
      {"1.-5k", "Invalid decimal format: 1.-5"},  // a sign inside the fraction is not a number
      {"k", "Invalid integer format: "},
      {"0x1", "Invalid integer format: 0x1"},
      {"1e5", "Invalid integer format: 1e5"},
      {"12 K x", "Invalid integer format: 12kx"},
  };
  for (const Case& c : cases) {
    LogCapture capture;
    EXPECT_EQ(BigIntegerUtils::stringToBigInteger(c.text), 0) << c.text;
    EXPECT_TRUE(capture.Contains(LogLevel::Error, c.error)) << c.text;
    EXPECT_EQ(capture.Entries().size(), 1u) << c.text;
    // The checked reading tells the failure apart from a real 0, and leaves the report to its caller.
    capture.Clear();
    std::string error;
    EXPECT_EQ(BigIntegerUtils::tryStringToBigInteger(c.text, &error), std::nullopt) << c.text;
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(capture.Entries().empty()) << c.text;
  }
  EXPECT_EQ(BigIntegerUtils::tryStringToBigInteger("0"), BigInteger(0));
  EXPECT_EQ(BigIntegerUtils::tryStringToBigInteger(" 2.5 K"), BigInteger(2500));
  EXPECT_EQ(BigIntegerUtils::tryStringToBigInteger(""), std::nullopt) << "empty text is no amount";
}

TEST(BigIntegerUtilsTest, MultiplyRoundsThroughFixedPoint) {
  struct Case {
    BigInteger value;
    double factor;
    BigInteger expected;
  };
  // Halves go away from zero: 1.5 gives 2 and -2.5 gives -3. The double's exact value counts, so
  // 10^20 times 1.1 ends in 8882. 4611686018427387904 is 2^62; doubled it is 2^63, one more than a
  // signed 64-bit word holds, while -2^63 still fits.
  const Case cases[] = {
      {3, 0.5, 2},
      {5, 0.5, 3},
      {0, 123.456, 0},
      {10, 0.25, 3},
      {100, 1.15, 115},
      {7, 0.1, 1},
      {-5, 0.5, -3},
      {-3, 0.5, -2},
      {5, -0.5, -3},
      {-100, 1.15, -115},
      {-1, 0.1, -1},  // the shift floors before the odd correction, so small negatives round down
      {N("100000000000000000000"), 1.1, N("110000000000000008882")},
      {Pow1000(100), 0.5, Pow1000(100) / 2},
      {3, 1e300, BigInteger(1e300) * 3},  // factor x 2^52 does not fit a double
      // Around the machine word: results that fit stay exact, those that do not grow.
      {N("9223372036854775807"), 1.0, N("9223372036854775807")},
      {N("-9223372036854775808"), 1.0, N("-9223372036854775808")},
      {N("4611686018427387904"), 1.5, N("6917529027641081856")},
      {N("4611686018427387904"), 2.0, N("9223372036854775808")},
      {N("-4611686018427387904"), 2.0, N("-9223372036854775808")},
      {N("4611686018427387904"), 2047.5, N("9442427122730076733440")},
      {N("1099511627776"), 1000.5, N("1100061383589888")},
      {5000, 2048.0, 10240000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BigIntegerUtils::multiply(c.value, c.factor), c.expected) << c.value << " x " << c.factor;
  }
  // The float is widened, not reread as the decimal it was written as.
  EXPECT_EQ(BigIntegerUtils::multiply(N("100000000000000000000"), 1.1f), N("110000002384185791016"));
  EXPECT_EQ(BigIntegerUtils::multiply(BigInteger(10), 0.25f), 3);
}

TEST(BigIntegerUtilsTest, MultiplyByANonFiniteFactorGivesZeroWithAWarning) {
  for (double factor : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    LogCapture capture;
    EXPECT_EQ(BigIntegerUtils::multiply(BigInteger(1000), factor), 0);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
  }
}

TEST(BigIntegerUtilsTest, Divide) {
  struct Case {
    BigInteger value;
    BigInteger value2;
    double expected;
  };
  // A nonzero value divided by 0 gives infinity with the dividend's sign. Operands too large for a
  // double must still give a finite quotient when that fits, so 10^400 / 10^399 is 10; a quotient
  // that does not fit becomes infinity, and one too small becomes 0.
  const Case cases[] = {
      {1, 4, 0.25},
      {6, -4, -1.5},
      {0, 5, 0.0},
      {10, 0, HUGE_VAL},
      {-10, 0, -HUGE_VAL},
      {BigInteger::Pow(10, 400), BigInteger::Pow(10, 399), 10.0},
      // Coprime and both beyond a double's range.
      {BigInteger::Pow(10, 400) + 1, BigInteger::Pow(10, 399), 10.0},
      {-(BigInteger::Pow(10, 400) + 1), BigInteger::Pow(10, 399), -10.0},
      {Pow2(1100) + 1, Pow2(1098) * 3, 4.0 / 3.0},
      {Pow2(1999), Pow2(999) + 1, 0x1p1000},
      {BigInteger::Pow(10, 400) + 1, 3, HUGE_VAL},
      {1, BigInteger::Pow(10, 400) + 1, 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(BigIntegerUtils::divide(c.value, c.value2), c.expected) << c.value << " / " << c.value2;
  }
}

TEST(BigIntegerUtilsTest, DivideZeroByZeroGivesZeroWithAWarning) {
  LogCapture capture;
  EXPECT_EQ(BigIntegerUtils::divide(0, 0), 0.0);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace torvane
