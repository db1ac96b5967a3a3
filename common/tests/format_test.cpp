// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <locale.h>
#include <monetary.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "locale_environment.h"
#include "money_reference.h"
#include "numeric.h"

namespace numeric {
namespace {

using numeric::testing::DeDeSettings;
using numeric::testing::DollarSettings;
using numeric::testing::InstalledUtf8Locales;
using numeric::testing::SettingsOfLocale;
using numeric::testing::ShownAmount;

Currency Amount(double value) {
  return RoundToCurrency(value);
}

struct MoneyCase {
  std::int64_t count;
  std::string expected;
};

void ExpectMoney(const RegionalSettings& settings, const std::vector<MoneyCase>& cases) {
  for (const MoneyCase& row : cases) {
    SCOPED_TRACE("count " + std::to_string(row.count));
    EXPECT_EQ(FormatMoney(Currency::FromCount(row.count), settings), row.expected);
  }
}

// The header's examples and the worked examples of the dollar setting, in one table.
TEST(FormatMoney, WorkedExamples) {
  RegionalSettings noLeadingZero = DollarSettings();
  noLeadingZero.leadingZero = false;
  EXPECT_EQ(FormatMoney(Amount(0.125), noLeadingZero), "$.13");
  ExpectMoney(DollarSettings(), {
                                    {-1, "$0.00"},  // shows as zero: no parentheses
                                    {12'345'000, "$1,234.50"},
                                    {1'250, "$0.13"},
                                    {23'450, "$2.35"},
                                    {50, "$0.01"},
                                    {49, "$0.00"},
                                    {12'562, "$1.26"},
                                    {0, "$0.00"},
                                    {-1'250, "($0.13)"},
                                    {-12'345'000, "($1,234.50)"},
                                    {std::numeric_limits<std::int64_t>::max(), "$922,337,203,685,477.58"},
                                    {std::numeric_limits<std::int64_t>::min(), "($922,337,203,685,477.58)"},
                                    {9'999'950, "$1,000.00"},
                                    {-9'999'950, "($1,000.00)"},
                                    {99'999'999'999'999'950, "$10,000,000,000,000.00"},
                                });
}

// Shown amounts round half away from zero: just below, at and above each tie, both signs.
TEST(FormatMoney, HalfwayCasesGoAwayFromZero) {
  RegionalSettings settings = DollarSettings();
  settings.negativeCurrency = {true, 0, SignPosition::BeforeAll, "-"};
  struct Row {
    std::int64_t tieCount;
    std::string below, at, above;
  };
  const std::vector<Row> rows{
      {50, "0.00", "0.01", "0.01"},    {150, "0.01", "0.02", "0.02"},    {250, "0.02", "0.03", "0.03"},
      {1'250, "0.12", "0.13", "0.13"}, {23'450, "2.34", "2.35", "2.35"}, {9'950, "0.99", "1.00", "1.00"},
  };
  for (const Row& row : rows) {
    for (const int sign : {1, -1}) {
      SCOPED_TRACE("tie count " + std::to_string(sign * row.tieCount));
      const auto expect = [&](const std::string& digits) {
        return (sign < 0 && digits != "0.00" ? "-$" : "$") + digits;
      };
      EXPECT_EQ(FormatMoney(Currency::FromCount(sign * (row.tieCount - 1)), settings), expect(row.below));
      EXPECT_EQ(FormatMoney(Currency::FromCount(sign * row.tieCount), settings), expect(row.at));
      EXPECT_EQ(FormatMoney(Currency::FromCount(sign * (row.tieCount + 1)), settings), expect(row.above));
    }
  }
}

TEST(FormatMoney, FractionDigitsAndGrouping) {
  RegionalSettings settings = DollarSettings();
  settings.currencyFractionDigits = 0;
  ExpectMoney(settings, {{12'345'000, "$1,235"}, {4'999, "$0"}, {5'000, "$1"}, {-5'000, "($1)"}, {-4'999, "$0"}});
  settings.currencyFractionDigits = 3;
  ExpectMoney(settings, {{12'345'678, "$1,234.568"}, {5, "$0.001"}, {4, "$0.000"}});
  settings.currencyFractionDigits = 4;
  ExpectMoney(settings, {{12'345'678, "$1,234.5678"}, {1, "$0.0001"}});
  settings.currencyFractionDigits = 6;
  ExpectMoney(settings, {{12'345'678, "$1,234.567800"}});

  settings.currencyFractionDigits = 2;
  settings.currencyDigitGrouping = "\3\2";
  ExpectMoney(settings, {{12'345'670'000, "$12,34,567.00"}, {1'000'0000, "$1,000.00"}, {9990000, "$999.00"}});
  settings.currencyDigitGrouping = "";
  ExpectMoney(settings, {{12'345'670'000, "$1234567.00"}});
  settings.currencyDigitGrouping = "\3\x7f";
  ExpectMoney(settings, {{12'345'670'000, "$1234,567.00"}});
  settings.currencyDigitGrouping = "\3";
  settings.currencyGroupingSeparator = "\u202F";
  settings.currencyDecimalSeparator = ",";
  ExpectMoney(settings, {{12'345'670'000, "$1\u202F234\u202F567,00"}});
}

// Every arrangement of symbol, blank and sign, for 1.50 and -1.50 with the symbol "S" and
// the signs "-" and, for the non-negative amount, "" or "+". The texts are what glibc's
// strfmon writes for each cs_precedes, sep_by_space and sign_posn, taken from locales
// made for the purpose with localedef; no installed locale shows them all.
TEST(FormatMoney, ArrangementsOfSymbolBlankAndSign) {
  struct Row {
    bool precedes;
    std::uint8_t separated;
    SignPosition position;
    std::string negative, positiveWithoutSign, positiveWithPlus;
  };
  const std::vector<Row> rows{
      {false, 0, SignPosition::Parentheses, "(1.50S)", "1.50S", "1.50S"},
      {false, 0, SignPosition::BeforeAll, "-1.50S", "1.50S", "+1.50S"},
      {false, 0, SignPosition::AfterAll, "1.50S-", "1.50S", "1.50S+"},
      {false, 0, SignPosition::BeforeSymbol, "1.50-S", "1.50S", "1.50+S"},
      {false, 0, SignPosition::AfterSymbol, "1.50S-", "1.50S", "1.50S+"},
      {false, 1, SignPosition::Parentheses, "(1.50 S)", "1.50 S", "1.50 S"},
      {false, 1, SignPosition::BeforeAll, "-1.50 S", "1.50 S", "+1.50 S"},
      {false, 1, SignPosition::AfterAll, "1.50 S-", "1.50 S", "1.50 S+"},
      {false, 1, SignPosition::BeforeSymbol, "1.50 -S", "1.50 S", "1.50 +S"},
      {false, 1, SignPosition::AfterSymbol, "1.50 S-", "1.50 S", "1.50 S+"},
      {false, 2, SignPosition::Parentheses, "(1.50S)", "1.50S", "1.50S"},
      {false, 2, SignPosition::BeforeAll, "-1.50S", "1.50S", "+1.50S"},
      {false, 2, SignPosition::AfterAll, "1.50S -", "1.50S ", "1.50S +"},
      {false, 2, SignPosition::BeforeSymbol, "1.50- S", "1.50 S", "1.50+ S"},
      {false, 2, SignPosition::AfterSymbol, "1.50S -", "1.50S ", "1.50S +"},
      {true, 0, SignPosition::Parentheses, "(S1.50)", "S1.50", "S1.50"},
      {true, 0, SignPosition::BeforeAll, "-S1.50", "S1.50", "+S1.50"},
      {true, 0, SignPosition::AfterAll, "S1.50-", "S1.50", "S1.50+"},
      {true, 0, SignPosition::BeforeSymbol, "-S1.50", "S1.50", "+S1.50"},
      {true, 0, SignPosition::AfterSymbol, "S-1.50", "S1.50", "S+1.50"},
      {true, 1, SignPosition::Parentheses, "(S 1.50)", "S 1.50", "S 1.50"},
      {true, 1, SignPosition::BeforeAll, "-S 1.50", "S 1.50", "+S 1.50"},
      {true, 1, SignPosition::AfterAll, "S 1.50-", "S 1.50", "S 1.50+"},
      {true, 1, SignPosition::BeforeSymbol, "-S 1.50", "S 1.50", "+S 1.50"},
      {true, 1, SignPosition::AfterSymbol, "S- 1.50", "S 1.50", "S+ 1.50"},
      {true, 2, SignPosition::Parentheses, "(S1.50)", "S1.50", "S1.50"},
      {true, 2, SignPosition::BeforeAll, "- S1.50", " S1.50", "+ S1.50"},
      {true, 2, SignPosition::AfterAll, "S1.50-", "S1.50", "S1.50+"},
      {true, 2, SignPosition::BeforeSymbol, "- S1.50", " S1.50", "+ S1.50"},
      {true, 2, SignPosition::AfterSymbol, "S -1.50", "S 1.50", "S +1.50"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("precedes " + std::to_string(row.precedes) + ", separated " + std::to_string(row.separated) +
                 ", position " + std::to_string(static_cast<int>(row.position)));
    RegionalSettings settings;
    settings.currencySymbol = "S";
    settings.negativeCurrency = {row.precedes, row.separated, row.position, "-"};
    settings.positiveCurrency = {row.precedes, row.separated, row.position, ""};
    EXPECT_EQ(FormatMoney(Currency::FromCount(-15'000), settings), row.negative);
    EXPECT_EQ(FormatMoney(Currency::FromCount(15'000), settings), row.positiveWithoutSign);
    settings.positiveCurrency.sign = "+";
    EXPECT_EQ(FormatMoney(Currency::FromCount(15'000), settings), row.positiveWithPlus);
  }
}

// Runs the check once for every installed UTF-8 locale, with the C library's own locale
// object in force for the thread (for printf) and the settings that locale gives.
void ForEachInstalledLocale(const std::function<void(locale_t, const RegionalSettings&)>& check) {
  ASSERT_GT(InstalledUtf8Locales().size(), 1u) << "no UTF-8 locale installed: run scripts/setup";
  for (const std::string& name : InstalledUtf8Locales()) {
    SCOPED_TRACE("locale " + name);
    locale_t locale = newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(nullptr));
    ASSERT_NE(locale, static_cast<locale_t>(nullptr));
    const locale_t previous = uselocale(locale);
    check(locale, SettingsOfLocale(name));
    uselocale(previous);
    freelocale(locale);
  }
}

// The amounts compared in every locale: zero, one unit of the last shown digit, every power
// of ten (each grouping boundary lies at one) and one unit below it, ties and their
// neighbours, the ends of the Currency range, and random amounts of every size.
std::vector<std::int64_t> AmountsToCompare() {
  std::vector<std::int64_t> counts{
      0, 1, 49, 50, 51, 99, 100, 4'999, 5'000, 5'001, 9'999, 10'000, std::numeric_limits<std::int64_t>::max()};
  for (std::int64_t power = 1;; power *= 10) {
    counts.insert(counts.end(), {power, power - 1, power - 100, power - 10'000, power + 1});
    if (power > std::numeric_limits<std::int64_t>::max() / 10) break;
  }
  std::mt19937_64 random(5);
  while (counts.size() < 1'500) {
    const auto bits = random();
    counts.push_back(static_cast<std::int64_t>((bits >> 1) >> (random() % 63)));
  }
  std::vector<std::int64_t> signedCounts;
  for (const std::int64_t count : counts) {
    signedCounts.push_back(count);
    signedCounts.push_back(-count);
  }
  signedCounts.push_back(std::numeric_limits<std::int64_t>::min());
  return signedCounts;
}

// The C library's own monetary format, in every installed UTF-8 locale. It is given the
// value that the amount shows, worked out apart, so the only differences allowed are the
// two settled ones: an exact half at the last shown digit goes away from zero, and an
// amount that shows as zero shows no sign. strfmon takes it as a long double, precise
// enough for every digit of the Currency range.
TEST(FormatMoney, AgreesWithCLibraryInEveryInstalledLocale) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  const std::vector<std::int64_t> counts = AmountsToCompare();
  std::size_t compared = 0;
  ForEachInstalledLocale([&](locale_t locale, const RegionalSettings& settings) {
    for (const std::int64_t count : counts) {
      const long double shown =
          strtold_l(ShownAmount(count, settings.currencyFractionDigits).c_str(), nullptr, cLocale);
      char expected[256];
      ASSERT_GE(strfmon_l(expected, sizeof expected, locale, "%Ln", shown == 0 ? 0.0L : shown), 0);
      ASSERT_EQ(FormatMoney(Currency::FromCount(count), settings), expected) << "count " << count;
      ++compared;
    }
  });
  std::printf("FormatMoney compared with strfmon: %zu amounts in %zu locales\n", compared,
              InstalledUtf8Locales().size());
}

TEST(FormatWholeNumber, ContractExamples) {
  const RegionalSettings settings = DollarSettings();
  EXPECT_EQ(FormatWholeNumber(7, settings), "7");
  EXPECT_EQ(FormatWholeNumber(1234, settings), "1,234");
  EXPECT_EQ(FormatWholeNumber(0, settings), "0");
  EXPECT_EQ(FormatWholeNumber(-32768, settings), "-32,768");
  EXPECT_EQ(FormatWholeNumber(1234, DeDeSettings()), "1.234");
}

TEST(FormatWholeNumber, NegativeStylesAndGrouping) {
  RegionalSettings settings = DollarSettings();
  struct Row {
    NegativeNumberStyle style;
    std::string expected;
  };
  for (const Row& row : std::vector<Row>{{NegativeNumberStyle::MinusBefore, "-1,234"},
                                         {NegativeNumberStyle::MinusBeforeWithBlank, "- 1,234"},
                                         {NegativeNumberStyle::MinusAfter, "1,234-"},
                                         {NegativeNumberStyle::MinusAfterWithBlank, "1,234 -"},
                                         {NegativeNumberStyle::Parentheses, "(1,234)"}}) {
    SCOPED_TRACE(row.expected);
    settings.negativeNumberStyle = row.style;
    EXPECT_EQ(FormatWholeNumber(-1234, settings), row.expected);
    EXPECT_EQ(FormatWholeNumber(1234, settings), "1,234");
  }
  settings = DollarSettings();
  settings.digitGrouping = "\3\2";
  EXPECT_EQ(FormatWholeNumber(32767, settings), "32,767");
  settings.digitGrouping = "\2";
  EXPECT_EQ(FormatWholeNumber(32767, settings), "3,27,67");
  settings.digitGrouping = "\1\x7f";
  EXPECT_EQ(FormatWholeNumber(32767, settings), "3276,7");
  settings.digitGrouping = "";
  EXPECT_EQ(FormatWholeNumber(32767, settings), "32767");
}

// printf("%'d") is the reference in every installed UTF-8 locale: every value up to two
// thousand of either sign, each grouping boundary and its neighbours, both ends, and
// random values.
TEST(FormatWholeNumber, AgreesWithCLibraryInEveryInstalledLocale) {
  std::vector<int> values;
  for (int n = -2'000; n <= 2'000; ++n) values.push_back(n);
  for (const int power : {10, 100, 1'000, 10'000}) {
    for (const int near : {power - 1, power, power + 1}) values.insert(values.end(), {near, -near});
  }
  values.insert(values.end(), {32'767, -32'768, 32'766, -32'767});
  std::mt19937 random(3);
  for (int i = 0; i < 1'000; ++i) values.push_back(static_cast<int>(random() % 65'536) - 32'768);
  ForEachInstalledLocale([&](locale_t, const RegionalSettings& settings) {
    for (const int n : values) {
      char expected[64];
// The grouping flag is POSIX, not ISO C.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
      std::snprintf(expected, sizeof expected, "%'d", n);
#pragma GCC diagnostic pop
      ASSERT_EQ(FormatWholeNumber(static_cast<std::int16_t>(n), settings), expected) << n;
    }
  });
}

struct GeneralCase {
  double value;
  std::string expected;
};

TEST(FormatGeneralNumber, WorkedExamples) {
  const RegionalSettings settings = DollarSettings();
  const std::vector<GeneralCase> rows{
      {std::sqrt(2.0), "1.4142135623731"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {5, "5"},
      {0.5, "0.5"},
      {0.1 + 0.2, "0.3"},
      {-1.5, "-1.5"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {0.000015, "1.5E-05"},
      {123456789012345, "123456789012345"},
      {1234567890123456, "1.23456789012346E+15"},
      {1e15, "1E+15"},
      {999999999999999.9, "1E+15"},
      {999999999999999.4, "999999999999999"},
      {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
      {0.0, "0"},
      {-0.0, "0"},
      {100, "100"},
      {1e14, "100000000000000"},
      {-1e-5, "-1E-05"},
      {1e100, "1E+100"},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
      {1000000000000005.0, "1E+15"},  // an exact half at the 15th digit goes to even
      {1000000000000015.0, "1.00000000000002E+15"},
      {0.00012345678901234, "0.00012345678901234"},
  };
  for (const GeneralCase& row : rows) {
    SCOPED_TRACE("value " + row.expected);
    EXPECT_EQ(FormatGeneralNumber(row.value, settings), row.expected);
  }
  EXPECT_EQ(FormatGeneralNumber(std::sqrt(2.0), DeDeSettings()), "1,4142135623731");
  EXPECT_EQ(FormatGeneralNumber(1.5e-5, DeDeSettings()), "1,5E-05");
  EXPECT_EQ(FormatGeneralNumber(1234567.5, DeDeSettings()), "1234567,5");  // no grouping
}

// printf("%.15G") in the C locale is the reference for any finite double.
TEST(FormatGeneralNumber, AgreesWithCLibraryForRandomDoubles) {
  locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  const locale_t previous = uselocale(cLocale);
  RegionalSettings settings;
  std::mt19937_64 random(42);
  std::vector<double> values{1e-5, 9.99999999999999e-5, 0.0001, 99999999999999.95, 999999999999999.5, 0.5, 1.0 / 7};
  for (int i = 0; i < 100000; ++i) {
    const auto bits = random();
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    if (i % 2 == 0) value = std::ldexp(static_cast<double>(bits >> 11), static_cast<int>(random() % 120) - 80);
    if (std::isfinite(value) && value != 0.0) values.push_back(value);
  }
  for (const double value : values) {
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.15G", value);
    ASSERT_EQ(FormatGeneralNumber(value, settings), expected) << "%a value: " << std::hexfloat << value;
  }
  uselocale(previous);
  freelocale(cLocale);
}

// printf("%.15G") in each installed UTF-8 locale, which writes that locale's decimal
// separator and no grouping, is the reference in every locale.
TEST(FormatGeneralNumber, AgreesWithCLibraryInEveryInstalledLocale) {
  std::mt19937_64 random(11);
  std::vector<double> values{std::sqrt(2.0), 1.0 / 3, -2.5, 1e-5, 1.5e-5, 0.0001, 1e15, 999999999999999.4, -1e300};
  for (int i = 0; i < 300; ++i) {
    values.push_back(std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 200) - 120));
    if (i % 2 == 0) values.back() = -values.back();
  }
  ForEachInstalledLocale([&](locale_t, const RegionalSettings& settings) {
    for (const double value : values) {
      char expected[64];
      std::snprintf(expected, sizeof expected, "%.15G", value);
      ASSERT_EQ(FormatGeneralNumber(value, settings), expected) << std::hexfloat << value;
    }
  });
}

}  // namespace
}  // namespace numeric
