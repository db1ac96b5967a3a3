// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <locale.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "locale_environment.h"
#include "money_reference.h"
#include "numeric.h"

namespace numeric {
namespace {

using numeric::testing::DollarSettings;
using numeric::testing::InstalledUtf8Locales;
using numeric::testing::SettingsOfLocale;
using numeric::testing::ShownAmount;

// Exercises ReadRegionalNumber, which reads a text by one locale's separators, grouping and
// currency symbol. The table tests list RegionalCase rows, each a locale name, a text and the
// value due, and hand them to ExpectRegionalReads, which looks up the settings by name and
// compares results through Describe. Two outcomes are kept apart throughout: an empty optional
// means the text is not one number there, while NumericOverflow means it is one but too large for
// a double. The last test runs the other way, formatting values in each installed locale and
// reading the texts back, with the C library's conversion as reference.
struct RegionalCase {
  std::string locale;
  std::string text;
  std::optional<double> expected;  // nothing: not one number in that locale
};

// Comparing these strings is as strict as comparing the values: 17 significant digits tell any two
// finite doubles apart, and zero keeps its sign ("-0" against "0"), which == would ignore. An
// empty optional becomes a word no number prints as, so it matches only another empty one.
std::string Describe(const std::optional<double>& value) {
  if (!value) return "nothing";
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", *value);
  return text;
}

// Settings are looked up anew for each row, so one table can mix locales. The trace names locale
// and text, because a failed comparison alone shows just the two values.
void ExpectRegionalReads(const std::vector<RegionalCase>& cases) {
  for (const RegionalCase& row : cases) {
    SCOPED_TRACE(row.locale + ": \"" + row.text + "\"");
    const std::optional<double> value = ReadRegionalNumber(row.text, SettingsOfLocale(row.locale));
    EXPECT_EQ(Describe(value), Describe(row.expected));
  }
}

TEST(ReadRegionalNumber, ContractExamples) {
  // The same text can change meaning with the locale: "12.50" is 12.5 in en_US, but nothing in
  // de_DE, where the period groups digits and two digits are no whole group. "1.250" has three
  // after the period and so reads as 1250 there.
  ExpectRegionalReads({
      {"en_US.UTF-8", "12.50", 12.5},
      {"en_US.UTF-8", "1,000", 1000},
      {"en_US.UTF-8", "1,234.5", 1234.5},
      {"en_US.UTF-8", "$5", 5},
      {"en_US.UTF-8", "(5)", -5},
      {"en_US.UTF-8", "5-", -5},
      {"en_US.UTF-8", "1e3", 1000},
      {"en_US.UTF-8", "&H1F", 31},
      {"en_US.UTF-8", "12,50", std::nullopt},
      {"en_US.UTF-8", "3 cm", std::nullopt},
      {"en_US.UTF-8", "", std::nullopt},
      {"de_DE.UTF-8", "12,50", 12.5},
      {"de_DE.UTF-8", "1.234,50 €", 1234.5},
      {"de_DE.UTF-8", "1.250", 1250},
      {"de_DE.UTF-8", "12.50", std::nullopt},
      {"fr_FR.UTF-8", "12,50", 12.5},
      {"fr_FR.UTF-8", "12.50", std::nullopt},
      {"en_IN.UTF-8", "1,23,456", 123456},
  });
}

// Grouping separators count between whole groups only, as each locale's grouping sizes
// them; digits without separators are always whole.
TEST(ReadRegionalNumber, WholeGroupsOnly) {
  // Groups are checked from the right. In en_IN the last group has three digits and those before
  // it two, so "12,34,56,789" is whole, while "1,234,567" fails at its middle group of three.
  ExpectRegionalReads({
      // Groups of three.
      {"en_US.UTF-8", "1234567", 1234567},
      {"en_US.UTF-8", "1,234,567", 1234567},
      {"en_US.UTF-8", "12,345", 12345},
      {"en_US.UTF-8", "123,456.75", 123456.75},
      {"en_US.UTF-8", "1234,567", std::nullopt},  // the leftmost group is longer than three
      {"en_US.UTF-8", "1,23,456", std::nullopt},
      {"en_US.UTF-8", "1,2345", std::nullopt},
      {"en_US.UTF-8", ",123", std::nullopt},
      {"en_US.UTF-8", "123,", std::nullopt},
      {"en_US.UTF-8", "1,,234", std::nullopt},
      {"en_US.UTF-8", "1.234,5", std::nullopt},
      {"en_US.UTF-8", "0.123,456", std::nullopt},  // never among the fraction digits
      // Three, then twos.
      {"en_IN.UTF-8", "12,34,56,789", 123456789},
      {"en_IN.UTF-8", "1,234", 1234},
      {"en_IN.UTF-8", "1,234,567", std::nullopt},
      {"en_IN.UTF-8", "123,45,678", std::nullopt},
      // Separators of several bytes: U+202F in French, U+2019 in Swiss German.
      {"fr_FR.UTF-8", "1\u202F234,5", 1234.5},
      {"fr_FR.UTF-8", "1\u202F234\u202F567,25 €", 1234567.25},
      {"de_CH.UTF-8", "1\u2019234.50", 1234.5},
      {"de_CH.UTF-8", "CHF 1\u2019234.50", 1234.5},
      // No grouping at all: a separator never counts.
      {"el_GR.UTF-8", "1234,5", 1234.5},
      {"el_GR.UTF-8", "1.234,5", 1234.5},  // money groups by three here
      {"C", "1,234", std::nullopt},
      {"C", "1234.5", 1234.5},
  });
}

TEST(ReadRegionalNumber, SignsParenthesesSymbolAndExponent) {
  // The "-0" row tests the sign of zero, which shows only because Describe prints it. "1,000E+2"
  // shows that grouping and an exponent may meet in one number: 1000 times 100.
  ExpectRegionalReads({
      {"en_US.UTF-8", "-$1,234.50", -1234.5},
      {"en_US.UTF-8", "$-1,234.50", -1234.5},
      {"en_US.UTF-8", "($1,234.50)", -1234.5},
      {"en_US.UTF-8", "$(5)", -5},
      {"en_US.UTF-8", "+5", 5},
      {"en_US.UTF-8", "5+", 5},
      {"en_US.UTF-8", " - 5 ", -5},
      {"en_US.UTF-8", "$ 5", 5},
      {"en_US.UTF-8", "5 $", 5},
      {"en_US.UTF-8", ".5", 0.5},
      {"en_US.UTF-8", "5.", 5},
      {"en_US.UTF-8", "1D3", 1000},
      {"en_US.UTF-8", "1.5e-3", 0.0015},
      {"en_US.UTF-8", "1,000E+2", 100000},
      {"en_US.UTF-8", "&O17", 15},
      {"en_US.UTF-8", "&HFFFF", -1},
      {"en_US.UTF-8", "-0", -0.0},
      // Not one number.
      {"en_US.UTF-8", "--5", std::nullopt},
      {"en_US.UTF-8", "-5-", std::nullopt},
      {"en_US.UTF-8", "-(5)", std::nullopt},
      {"en_US.UTF-8", "(5", std::nullopt},
      {"en_US.UTF-8", "5)", std::nullopt},
      {"en_US.UTF-8", "$$5", std::nullopt},
      {"en_US.UTF-8", "$", std::nullopt},
      {"en_US.UTF-8", "-", std::nullopt},
      {"en_US.UTF-8", ".", std::nullopt},
      {"en_US.UTF-8", "1E", std::nullopt},
      {"en_US.UTF-8", "1E+", std::nullopt},
      {"en_US.UTF-8", "1.2.3", std::nullopt},
      {"en_US.UTF-8", "1 000", std::nullopt},
      {"en_US.UTF-8", "5 %", std::nullopt},
      {"en_US.UTF-8", "-&H1F", std::nullopt},
      {"en_US.UTF-8", "&H", std::nullopt},
      {"en_US.UTF-8", "€5", std::nullopt},
      // The sign after the symbol that follows the amount, as some locales write it.
      {"de_DE.UTF-8", "-1.234,50 €", -1234.5},
      {"de_DE.UTF-8", "1.234,50 € -", -1234.5},
      {"de_DE.UTF-8", "1,5E-05", 1.5e-5},
      {"ja_JP.UTF-8", "￥1,235", 1235},
      {"ja_JP.UTF-8", "-￥1,235", -1235},
  });
}

// Where the money and the number separators differ, a text with the symbol is money and
// any other text a number; the other side is tried when the first does not read it.
TEST(ReadRegionalNumber, MoneyAndNumberSidesWhereTheyDiffer) {
  const RegionalSettings peru = SettingsOfLocale("es_PE.UTF-8");
  // The rows below mean something only while this locale's number and money decimals differ, so a
  // change in the installed locale data stops the test here instead of producing puzzling row
  // failures.
  ASSERT_EQ(peru.decimalSeparator, ",");
  ASSERT_EQ(peru.currencyDecimalSeparator, ".");
  // Without a symbol, "1.234" goes to the number side first, where the period groups, giving 1234.
  // With "S/" the money side comes first, where the period is the decimal point, giving 1.234.
  ExpectRegionalReads({
      {"es_PE.UTF-8", "1.234", 1234},
      {"es_PE.UTF-8", "1,5", 1.5},
      {"es_PE.UTF-8", "S/ 1.234", 1.234},
      {"es_PE.UTF-8", "S/ 1,234.50", 1234.5},
      {"es_PE.UTF-8", "12.50", 12.5},  // not a number by the number side; money reads it
  });
}

TEST(ReadRegionalNumber, RangeOfDouble) {
  const RegionalSettings settings = DollarSettings();
  // Too large a value throws, yet too small a one reads as zero: 1E-400 lies below the smallest
  // subnormal and is no failure.
  EXPECT_THROW(ReadRegionalNumber("1E309", settings), NumericOverflow);
  EXPECT_THROW(ReadRegionalNumber(std::string(400, '9'), settings), NumericOverflow);
  EXPECT_EQ(ReadRegionalNumber("1E308", settings), 1e308);
  EXPECT_EQ(ReadRegionalNumber("1E-400", settings), 0.0);
  EXPECT_EQ(ReadRegionalNumber("-4.9E-324", settings), -std::numeric_limits<double>::denorm_min());
}

TEST(ReadRegionalNumber, TotalOnAnyBytes) {
  const RegionalSettings settings = DollarSettings();
  EXPECT_EQ(ReadRegionalNumber(std::string(1'000'000, ','), settings), std::nullopt);
  EXPECT_EQ(ReadRegionalNumber(std::string(1'000'000, '('), settings), std::nullopt);
  EXPECT_EQ(ReadRegionalNumber(std::string(500'000, ' ') + "5" + std::string(500'000, ' '), settings), 5);
  std::string grouped = "1";
  // Builds a well-formed number of 1 followed by 300,000 zeros. Its groups are all whole, so the
  // reader must report overflow, not an empty result.
  for (int i = 0; i < 100'000; ++i) grouped += ",000";
  EXPECT_THROW(ReadRegionalNumber(grouped, settings), NumericOverflow);
  std::string everyByte;
  for (int byte = 0; byte < 256; ++byte) everyByte.push_back(static_cast<char>(byte));
  EXPECT_EQ(ReadRegionalNumber(everyByte, settings), std::nullopt);
  // The explicit length of 2 keeps the zero byte in the string; built from the literal alone, it
  // would end at "5" and read as a number.
  EXPECT_EQ(ReadRegionalNumber(std::string("5\0", 2), settings), std::nullopt);
}

// The double nearest to a decimal written with a period, by the C library in the C locale.
double CLibraryValue(const std::string& decimal) {
  // Created once, on the first call, and kept for the life of the process. Passing it to strtod_l
  // makes the period the decimal point whatever the global locale is.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return strtod_l(decimal.c_str(), nullptr, cLocale);
}

// In every installed locale, each text that the three formats write reads back as the value
// that it shows.
TEST(ReadRegionalNumber, ReadsBackEveryFormatInEveryInstalledLocale) {
  // Fails outright when there are no locales to walk, since the loops below would otherwise pass
  // having checked next to nothing.
  ASSERT_GT(InstalledUtf8Locales().size(), 1u) << "no UTF-8 locale installed: run scripts/setup";
  std::mt19937_64 random(13);
  std::vector<std::int64_t> counts{0,
                                   1,
                                   49,
                                   50,
                                   5'000,
                                   12'345'000,
                                   99'999'999,
                                   std::numeric_limits<std::int64_t>::max(),
                                   std::numeric_limits<std::int64_t>::min()};
  // Adds the powers of ten from 10 to 10^17. The final step takes scale to 10^18, which still fits
  // in 64 bits, and ends the loop.
  for (std::int64_t scale = 10; scale < 1'000'000'000'000'000'000; scale *= 10) counts.push_back(scale);
  for (int i = 0; i < 300; ++i) {
    // The random shift of 0 to 62 bits spreads the values over all magnitudes; unshifted, nearly
    // all would have 18 or more digits. The fixed seed makes each run use the same values.
    counts.push_back(static_cast<std::int64_t>(random() >> (random() % 63)) * ((i % 2) ? 1 : -1));
  }
  std::vector<std::int16_t> wholes{0, 1, -1, 9, 10, 99, 100, 999, 1000, -1000, 9999, 10000, 32767, -32768};
  // The cast keeps the low 16 bits, so the whole range, negatives included, can come up.
  for (int i = 0; i < 100; ++i) wholes.push_back(static_cast<std::int16_t>(random()));
  std::vector<double> generals{std::sqrt(2.0), 1.0 / 3, -2.5, 1e-5, 1.5e-5, 1e15, 123456789012345, 1e300, -1e-300};
  for (int i = 0; i < 100; ++i) {
    // Shifting by 11 leaves 53 bits, which a double holds exactly, and ldexp then scales by a
    // power of two from -100 to 99, far from overflow.
    generals.push_back(std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 200) - 100));
  }

  for (const std::string& name : InstalledUtf8Locales()) {
    SCOPED_TRACE("locale " + name);
    const RegionalSettings settings = SettingsOfLocale(name);
    for (const std::int64_t count : counts) {
      const std::string text = FormatMoney(Currency::FromCount(count), settings);
      SCOPED_TRACE("money \"" + text + "\"");
      const std::optional<double> value = ReadRegionalNumber(text, settings);
      ASSERT_TRUE(value.has_value());
      // The expected value comes from the amount as shown with the locale's currency fraction
      // digits, not from the count, because digits that were not written cannot be read back.
      const double shown = CLibraryValue(ShownAmount(count, settings.currencyFractionDigits));
      ASSERT_EQ(*value, shown);
    }
    for (const std::int16_t n : wholes) {
      const std::string text = FormatWholeNumber(n, settings);
      SCOPED_TRACE("whole \"" + text + "\"");
      // An empty optional never equals a number, so this also fails when nothing was read.
      ASSERT_EQ(ReadRegionalNumber(text, settings), static_cast<double>(n));
    }
    for (const double x : generals) {
      const std::string text = FormatGeneralNumber(x, settings);
      SCOPED_TRACE("general \"" + text + "\"");
      char plain[64];
      std::snprintf(plain, sizeof plain, "%.14e", x);  // the 15 digits shown, with a period
      // Comparing with x itself would fail, as the text carries only 15 digits: the square root of
      // 2 is written 1.41421356237310, not 1.4142135623730951. Rounding x to the same 15 digits
      // gives the value the text stands for.
      ASSERT_EQ(ReadRegionalNumber(text, settings), CLibraryValue(plain));
    }
  }
}

}  // namespace
}  // namespace numeric
