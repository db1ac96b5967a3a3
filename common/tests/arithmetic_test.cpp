// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "numeric.h"

namespace numeric {
namespace {

// Exact wide integers as the reference for 64-bit arithmetic.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UnsignedInt128;

// Counts are ten-thousandths of a currency unit, as 12.5 giving 125000 shows, so this largest
// count stands for 922337203685477.5807.
constexpr std::int64_t kMaxCount = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinCount = std::numeric_limits<std::int64_t>::min();

// Seventeen significant digits tell any two different finite doubles apart, so a failure trace can
// distinguish a tie from its nextafter neighbours.
std::string Describe(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// Turns the exception into an empty optional, so that a table can list overflow as an expected
// result beside ordinary numbers. Any other exception passes through and fails the test.
std::optional<std::int16_t> TryRoundToInt16(double value) {
  try {
    return RoundToInt16(value);
  } catch (const NumericOverflow&) {
    return std::nullopt;
  }
}

std::optional<std::int64_t> TryRoundToCurrency(double value) {
  try {
    return RoundToCurrency(value).count;
  } catch (const NumericOverflow&) {
    return std::nullopt;
  }
}

// The two range ends differ because ties go to even: -32768.5 rounds to -32768, which fits, while
// 32767.5 rounds to 32768, which does not.
TEST(RoundToInt16, ContractExamples) {
  EXPECT_EQ(RoundToInt16(2.5), 2);
  EXPECT_EQ(RoundToInt16(3.5), 4);
  EXPECT_EQ(RoundToInt16(-2.5), -2);
  EXPECT_EQ(RoundToInt16(-32768.5), -32768);
  EXPECT_THROW(RoundToInt16(32767.5), NumericOverflow);
}

// A halfway value and its neighbours, on both signs: the expected results are given for
// the positive value and negated for the negative one.
TEST(RoundToInt16, HalfwayCasesGoToEven) {
  // The column below is the result for the neighbouring double nearer zero, at for the tie itself,
  // and above for the neighbour farther from zero. For 2.5 these are 2, 2 and 3.
  struct Row {
    double value;
    std::int16_t below, at, above;
  };
  const std::vector<Row> rows{
      {0.5, 0, 0, 1}, {1.5, 1, 2, 2},         {2.5, 2, 2, 3},
      {3.5, 3, 4, 4}, {100.5, 100, 100, 101}, {32766.5, 32766, 32766, 32767},
  };
  for (const Row& row : rows) {
    for (const double sign : {1.0, -1.0}) {
      const double tie = sign * row.value;
      SCOPED_TRACE("tie " + Describe(tie));
      const auto expect = [sign](std::int16_t n) { return static_cast<std::int16_t>(sign * n); };
      // Stepping toward 0.0 shrinks the magnitude on either sign, so the column below keeps its
      // meaning when the row is negated.
      const double towardZero = std::nextafter(tie, 0.0);
      // The second argument only gives a direction: 1e9 with the tie's own sign lies beyond all
      // the rows, so the step always leads away from zero.
      const double awayFromZero = std::nextafter(tie, sign * 1e9);
      EXPECT_EQ(RoundToInt16(towardZero), expect(row.below));
      EXPECT_EQ(RoundToInt16(tie), expect(row.at));
      EXPECT_EQ(RoundToInt16(awayFromZero), expect(row.above));
    }
  }
}

// The accepted inputs run from -32768.5 inclusive up to 32767.5 exclusive. The nextafter rows test
// the last double inside the upper end and the first one outside the lower end.
TEST(RoundToInt16, RangeAtBothEnds) {
  struct Row {
    double value;
    std::optional<std::int16_t> expected;
  };
  // 0.49999999999999994 is the largest double below one half. Adding 0.5 to it gives exactly 1.0
  // in double arithmetic, so rounding by adding a half and truncating would wrongly return 1 here.
  const std::vector<Row> rows{
      {32767.0, 32767},
      {32767.49, 32767},
      {std::nextafter(32767.5, 0.0), 32767},
      {32767.5, std::nullopt},
      {32768.0, std::nullopt},
      {-32768.0, -32768},
      {-32768.5, -32768},
      {-32768.51, std::nullopt},
      {std::nextafter(-32768.5, -1e9), std::nullopt},
      {-32769.0, std::nullopt},
      {1e300, std::nullopt},
      {std::numeric_limits<double>::infinity(), std::nullopt},
      {-std::numeric_limits<double>::infinity(), std::nullopt},
      {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
      {-0.0, 0},
      {0.49999999999999994, 0},
      {-0.4, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("value " + Describe(row.value));
    EXPECT_EQ(TryRoundToInt16(row.value), row.expected);
  }
}

// 0.03125 is exactly 312.5 counts and goes to the even 312, while 0.09375 is 937.5 and goes to
// 938. 0.00005 only looks like a tie: its double lies slightly above the half, so it gives 1 and
// not the even 0.
TEST(RoundToCurrency, ContractExamples) {
  EXPECT_EQ(RoundToCurrency(2.9985).count, 29985);
  EXPECT_EQ(RoundToCurrency(0.03125).count, 312);
  EXPECT_EQ(RoundToCurrency(0.09375).count, 938);
  EXPECT_EQ(RoundToCurrency(0.00005).count, 1);
  EXPECT_THROW(RoundToCurrency(1E15), NumericOverflow);
}

TEST(RoundToCurrency, Examples) {
  struct Row {
    double value;
    std::optional<std::int64_t> count;
  };
  // At the upper limit 922337203685477.5 makes 9223372036854775000 counts, just under the 64-bit
  // maximum of 9223372036854775807. The next double, 922337203685477.625, would make
  // 9223372036854776250 and has to overflow.
  const std::vector<Row> rows{
      {12.5, 125000},
      {0.0, 0},
      {-0.0, 0},
      {1.23456, 12346},
      {33.333333, 333333},
      {-0.03125, -312},
      {1.00005, 10001},  // the double lies above the half
      {2.00005, 20000},  // and this one below it
      {0.12345, 1235},   // the exact product, not the product rounded to a double
      {1e-300, 0},
      {std::numeric_limits<double>::denorm_min(), 0},
      {922337203685477.0, 9223372036854770000},
      {-922337203685477.0, -9223372036854770000},
      {922337203685478.0, std::nullopt},
      {-922337203685478.0, std::nullopt},
      {1e15, std::nullopt},
      {-1e15, std::nullopt},
      {std::numeric_limits<double>::max(), std::nullopt},
      {std::numeric_limits<double>::infinity(), std::nullopt},
      {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
      // The doubles on either side of the limits, a ulp of 0.125 apart there.
      {922337203685477.5, 9223372036854775000},
      {-922337203685477.5, -9223372036854775000},
      {922337203685477.625, std::nullopt},
      {-922337203685477.625, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("value " + Describe(row.value));
    EXPECT_EQ(TryRoundToCurrency(row.value), row.count);
  }
}

TEST(RoundToCurrency, HalfwayCasesGoToEvenCount) {
  // Exact halves of a count: multiples of 1/32 of a ten-thousandth are doubles.
  struct Row {
    // An odd multiple of 1/32, since 10000 / 32 is 312.5. For example, 3/32 is 0.09375, or 937.5
    // counts, which goes to 938 at the tie and to 937 just below it.
    double tie;
    std::int64_t below, at, above;
  };
  const std::vector<Row> rows{
      {0.03125, 312, 312, 313},
      {0.09375, 937, 938, 938},
      {0.15625, 1562, 1562, 1563},
      {1.03125, 10312, 10312, 10313},
  };
  for (const Row& row : rows) {
    for (const double sign : {1.0, -1.0}) {
      const double tie = sign * row.tie;
      SCOPED_TRACE("tie " + Describe(tie));
      // The sign becomes an integer before the multiplication, so the expected count never passes
      // through a double.
      const auto expect = [sign](std::int64_t n) { return static_cast<std::int64_t>(sign) * n; };
      EXPECT_EQ(RoundToCurrency(std::nextafter(tie, 0.0)).count, expect(row.below));
      EXPECT_EQ(RoundToCurrency(tie).count, expect(row.at));
      EXPECT_EQ(RoundToCurrency(std::nextafter(tie, sign * 1e9)).count, expect(row.above));
    }
  }
}

// The exact decimal value of a double, from the C library's formatting, rounded by hand
// to four places, is the reference for the exact rounding of random doubles.
std::optional<std::int64_t> ReferenceCurrencyCount(double value) {
  // No double needs more than 1074 decimal places, so 1100 places print the value without
  // rounding. The buffer holds them together with the 17 integer digits that values up to 1e16
  // need. The value must be finite, because the text is split at its decimal point.
  char text[1200];
  std::snprintf(text, sizeof text, "%.1100f", std::fabs(value));
  std::string digits(text);
  const std::size_t point = digits.find('.');
  // Dropping the point after four places leaves the truncated count as digits: 0.09375 gives
  // "00937", with a rest of "5000...".
  std::string kept = digits.substr(0, point) + digits.substr(point + 1, 4);
  const std::string rest = digits.substr(point + 5);
  // The digits after the leading 5 decide between a true tie and a value above it, so a single
  // nonzero digit far down the expansion is enough to round up.
  const bool aboveHalf = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
  const bool atHalf = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
  UnsignedInt128 count = 0;
  for (char c : kept) {
    count = count * 10 + static_cast<unsigned>(c - '0');
    // Stopping past 2^64 keeps the 128-bit count from overflowing on long numbers. Such a count is
    // already outside the 64-bit range, so the answer cannot change.
    if (count > (static_cast<UnsignedInt128>(1) << 64)) return std::nullopt;
  }
  // At an exact half only an odd count moves up: 937 becomes 938, while 312 stays.
  if (aboveHalf || (atHalf && (count & 1) != 0)) ++count;
  // The magnitude may reach 2^63 for a negative value but only 2^63 - 1 for a positive one.
  const UnsignedInt128 limit = (static_cast<UnsignedInt128>(1) << 63) - (value < 0 ? 0 : 1);
  if (count > limit) return std::nullopt;
  // Negating count directly would fail for 2^63, which has no positive 64-bit form. Taking one off
  // first gives -(2^63 - 1) - 1, the minimum. A negative value that rounded to zero also comes out
  // right: count - 1 wraps to all ones, is cast to -1, and the result is 1 - 1 = 0.
  return value < 0 ? -static_cast<std::int64_t>(count - 1) - 1 : static_cast<std::int64_t>(count);
}

TEST(RoundToCurrency, AgreesWithExactDecimalExpansion) {
  std::mt19937_64 random(12345);
  // The powers of ten reach from values that round to a zero count up to values beyond the
  // currency range, so both rounding and overflow are compared.
  std::uniform_real_distribution<double> exponent(-8, 16);
  for (int i = 0; i < 20000; ++i) {
    double value = std::pow(10.0, exponent(random)) * (random() % 2 ? 1 : -1);
    // Random values hardly ever fall near a tie, so one in four is moved to a four-place decimal,
    // or to half a count on either side of one.
    if (i % 4 == 0) value = std::round(value * 10000.0) / 10000.0 + (static_cast<double>(random() % 3) - 1) * 0.00005;
    SCOPED_TRACE("value " + Describe(value));
    ASSERT_EQ(TryRoundToCurrency(value), ReferenceCurrencyCount(value));
  }
}

TEST(CurrencyToDouble, NearestDouble) {
  // A C locale of its own makes the reference parse independent of the process's locale.
  locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  ASSERT_NE(cLocale, static_cast<locale_t>(nullptr));
  // 2^53 + 1 is the first positive integer that a double cannot hold. Converting such a count to
  // double and then dividing by 10000 rounds twice, which may miss the nearest double.
  std::vector<std::int64_t> counts{0,
                                   125000,
                                   100500,
                                   1,
                                   -1,
                                   kMaxCount,
                                   kMinCount,
                                   (std::int64_t{1} << 53) + 1,
                                   -(std::int64_t{1} << 53) - 1,
                                   9007199254740993,
                                   123456789012345678};
  std::mt19937_64 random(7);
  // The shift by 0 to 59 bits keeps the sign and spreads the magnitudes. Without it nearly all the
  // counts would be huge.
  for (int i = 0; i < 10000; ++i) counts.push_back(static_cast<std::int64_t>(random()) >> (random() % 60));
  for (const std::int64_t count : counts) {
    SCOPED_TRACE("count " + std::to_string(count));
    const std::string text = std::to_string(count) + "e-4";
    EXPECT_EQ(CurrencyToDouble(Currency::FromCount(count)), strtod_l(text.c_str(), nullptr, cLocale));
  }
  EXPECT_EQ(CurrencyToDouble(Currency::FromCount(125000)), 12.5);
  EXPECT_EQ(CurrencyToDouble(Currency::FromCount(100500)), 10.05);
  // Doubles are 0.125 apart here, and .5807 lies nearer to .625 than to .5. RoundToCurrency
  // refuses this result, so the largest count does not survive a round trip through double.
  EXPECT_EQ(CurrencyToDouble(Currency::FromCount(kMaxCount)), 922337203685477.625);
  freelocale(cLocale);
}

TEST(CurrencyArithmetic, ContractExamples) {
  EXPECT_EQ(MultiplyCurrencyByInt16(Currency::FromCount(125000), 3).count, 375000);
  EXPECT_EQ(MultiplyCurrencyByInt16(Currency::FromCount(1), -32768).count, -32768);
  EXPECT_THROW(AddCurrency(Currency::FromCount(kMaxCount), Currency::FromCount(1)), NumericOverflow);
  EXPECT_THROW(SubtractCurrency(Currency::FromCount(kMinCount), Currency::FromCount(1)), NumericOverflow);
  EXPECT_THROW(AddInt16(32767, 1), NumericOverflow);
  EXPECT_EQ(AddInt16(-5, 3), -2);
}

TEST(CurrencyArithmetic, RangeAtBothEnds) {
  const Currency max = Currency::FromCount(kMaxCount);
  const Currency min = Currency::FromCount(kMinCount);
  const Currency tick = Currency::FromCount(1);
  EXPECT_EQ(MultiplyCurrencyByInt16(max, 1), max);
  EXPECT_EQ(MultiplyCurrencyByInt16(max, 0), Currency{});
  EXPECT_EQ(MultiplyCurrencyByInt16(max, -1).count, -kMaxCount);
  EXPECT_THROW(MultiplyCurrencyByInt16(max, 2), NumericOverflow);
  EXPECT_THROW(MultiplyCurrencyByInt16(min, -1), NumericOverflow);
  EXPECT_THROW(MultiplyCurrencyByInt16(max, -32768), NumericOverflow);
  // kMinCount / 32768 is -2^48. Its negation times -32768 is exactly -2^63, which fits, while the
  // next line's product is +2^63, one too many.
  EXPECT_EQ(MultiplyCurrencyByInt16(Currency::FromCount(-(kMinCount / 32768)), -32768).count, kMinCount);
  EXPECT_THROW(MultiplyCurrencyByInt16(Currency::FromCount(kMinCount / 32768), -32768), NumericOverflow);
  EXPECT_EQ(AddCurrency(max, Currency::FromCount(-1)).count, kMaxCount - 1);
  EXPECT_EQ(AddCurrency(min, max).count, -1);
  EXPECT_THROW(AddCurrency(min, Currency::FromCount(-1)), NumericOverflow);
  EXPECT_EQ(SubtractCurrency(min, Currency::FromCount(-1)).count, kMinCount + 1);
  EXPECT_THROW(SubtractCurrency(max, Currency::FromCount(-1)), NumericOverflow);
  // Zero minus the minimum is 2^63, one above the maximum, whereas zero minus the maximum still
  // fits.
  EXPECT_THROW(SubtractCurrency(Currency{}, min), NumericOverflow);
  EXPECT_EQ(SubtractCurrency(Currency{}, max).count, -kMaxCount);
  EXPECT_EQ(SubtractCurrency(max, tick).count, kMaxCount - 1);
}

// Exact 128-bit arithmetic is the reference for random operands.
TEST(CurrencyArithmetic, AgreesWithWideIntegers) {
  std::mt19937_64 random(99);
  const auto fits = [](Int128 value) { return value >= kMinCount && value <= kMaxCount; };
  for (int i = 0; i < 50000; ++i) {
    // Shifting by 0 to 63 bits mixes small and large operands, so that sums and products fall on
    // both sides of the range limits.
    const auto a = static_cast<std::int64_t>(random()) >> (random() % 64);
    const auto b = static_cast<std::int64_t>(random()) >> (random() % 64);
    const auto n = static_cast<std::int16_t>(random());
    SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b) + ", n " + std::to_string(n));
    // One operand is widened before the operation; a 64-bit sum would overflow, which is undefined
    // for signed integers, before it could be checked.
    const Int128 sum = static_cast<Int128>(a) + b;
    const Int128 difference = static_cast<Int128>(a) - b;
    const Int128 product = static_cast<Int128>(a) * n;
    if (fits(sum)) {
      EXPECT_EQ(AddCurrency(Currency::FromCount(a), Currency::FromCount(b)).count, static_cast<std::int64_t>(sum));
    } else {
      EXPECT_THROW(AddCurrency(Currency::FromCount(a), Currency::FromCount(b)), NumericOverflow);
    }
    if (fits(difference)) {
      EXPECT_EQ(SubtractCurrency(Currency::FromCount(a), Currency::FromCount(b)).count,
                static_cast<std::int64_t>(difference));
    } else {
      EXPECT_THROW(SubtractCurrency(Currency::FromCount(a), Currency::FromCount(b)), NumericOverflow);
    }
    if (fits(product)) {
      EXPECT_EQ(MultiplyCurrencyByInt16(Currency::FromCount(a), n).count, static_cast<std::int64_t>(product));
    } else {
      EXPECT_THROW(MultiplyCurrencyByInt16(Currency::FromCount(a), n), NumericOverflow);
    }
  }
}

TEST(AddInt16, EveryPairOfARow) {
  for (int a : {-32768, -1, 0, 1, 32767}) {
    // The counter is an int so that it can pass 32767 and end the loop; a 16-bit counter could
    // never exceed the bound.
    for (int b = -32768; b <= 32767; ++b) {
      const int sum = a + b;
      const auto x = static_cast<std::int16_t>(a);
      const auto y = static_cast<std::int16_t>(b);
      if (sum < -32768 || sum > 32767) {
        ASSERT_THROW(AddInt16(x, y), NumericOverflow) << a << " + " << b;
      } else {
        ASSERT_EQ(AddInt16(x, y), sum) << a << " + " << b;
      }
    }
  }
}

TEST(DoubleArithmetic, OverflowAndUnderflow) {
  const double max = std::numeric_limits<double>::max();
  const double infinity = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A result too small for a double is no failure.
  EXPECT_EQ(MultiplyDouble(1e-200, 1e-200), 0.0);
  EXPECT_EQ(DivideDouble(5e-324, 100), 0.0);
  EXPECT_EQ(AddDouble(max, -max), 0.0);
  // The operations are plain function pointers, which only lambdas without captures convert to.
  // That is why they spell out the numeric limits and do not use the local max.
  for (const auto& [name, operation] : std::vector<std::pair<std::string, double (*)()>>{
           {"1e200 * 1e200", [] { return MultiplyDouble(1e200, 1e200); }},
           {"max + max",
            [] { return AddDouble(std::numeric_limits<double>::max(), std::numeric_limits<double>::max()); }},
           {"-max - max",
            [] { return AddDouble(-std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()); }},
           {"1 / 0", [] { return DivideDouble(1, 0); }},
           {"0 / 0", [] { return DivideDouble(0, 0); }},
           {"max / 0.5", [] { return DivideDouble(std::numeric_limits<double>::max(), 0.5); }},
       }) {
    SCOPED_TRACE(name);
    EXPECT_THROW(operation(), NumericOverflow);
  }
  // An operand that is already infinite or NaN is refused too, although no finite calculation
  // overflowed.
  EXPECT_THROW(AddDouble(infinity, 1), NumericOverflow);
  EXPECT_THROW(MultiplyDouble(nan, 1), NumericOverflow);
}

TEST(RaiseToPower, SquaresAndSquareRoots) {
  struct Row {
    double x, y;
    std::optional<double> expected;
  };
  const double max = std::numeric_limits<double>::max();
  // The square of 1e154 is 1e308 and still fits, while that of 2e154 would be 4e308, above the
  // largest double of about 1.8e308. The square root of -1 has no real value and is reported as
  // NumericOverflow as well.
  const std::vector<Row> rows{
      {3, 2, 9},
      {-3, 2, 9},
      {0, 2, 0},
      {25, 0.5, 5},
      {2, 0.5, 1.4142135623730951},
      {0, 0.5, 0},
      {1e-200, 2, 0.0},
      {1e154, 2, 1e308},
      {2e154, 2, std::nullopt},
      {-2e154, 2, std::nullopt},
      {max, 0.5, 1.3407807929942596e154},
      {-1, 0.5, std::nullopt},
      {2, 10, 1024},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Describe(row.x) + " to the power " + Describe(row.y));
    // Stays empty when RaiseToPower throws, which is what an expected nullopt matches.
    std::optional<double> result;
    try {
      result = RaiseToPower(row.x, row.y);
    } catch (const NumericOverflow&) {
    }
    EXPECT_EQ(result, row.expected);
  }
}

}  // namespace
}  // namespace numeric
