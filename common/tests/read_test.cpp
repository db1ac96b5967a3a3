// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <locale.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "locale_environment.h"
#include "numeric.h"

namespace numeric {
namespace {

using numeric::testing::DeDeSettings;
using numeric::testing::DollarSettings;

struct ReadCase {
  std::string text;
  double expected;
};

void ExpectReads(const std::vector<ReadCase>& cases) {
  for (const ReadCase& row : cases) {
    SCOPED_TRACE("text \"" + row.text + "\"");
    const double value = ReadLeadingNumber(row.text);
    EXPECT_EQ(value, row.expected);
    EXPECT_EQ(std::signbit(value), std::signbit(row.expected));
  }
}

// Reads the text and its negation alike: "-" + text reads as the negative.
void ExpectReadsBothSigns(const std::vector<ReadCase>& cases) {
  for (const ReadCase& row : cases) {
    SCOPED_TRACE("text \"" + row.text + "\"");
    EXPECT_EQ(ReadLeadingNumber(row.text), row.expected);
    EXPECT_EQ(ReadLeadingNumber("+" + row.text), row.expected);
    EXPECT_EQ(ReadLeadingNumber("-" + row.text), -row.expected);
  }
}

TEST(ReadLeadingNumber, ContractExamples) {
  ExpectReads({
      {"12.50", 12.5},
      {"1,000", 1},
      {"$5", 0},
      {"3 cm", 3},
      {"1 000", 1000},
      {"1D3", 1000},
      {"1E", 1},
      {"1.2.3", 1.2},
      {"&HFFFF", -1},
      {"&O17", 15},
      {"&H10000", 65536},
  });
  EXPECT_THROW(ReadLeadingNumber("1E309"), NumericOverflow);
}

TEST(ReadLeadingNumber, DecimalForm) {
  ExpectReadsBothSigns({
      // digits and the one period
      {"0", 0.0},
      {"7", 7},
      {"12.5", 12.5},
      {".5", 0.5},
      {"5.", 5},
      {"007.250", 7.25},
      {"0.1", 0.1},
      {"2.9985", 2.9985},
      // exponent letters, either case, with and without a sign
      {"1e3", 1000},
      {"1E3", 1000},
      {"1d3", 1000},
      {"1D+3", 1000},
      {"25E-1", 2.5},
      {".5e1", 5},
      {"5.e1", 50},
      // an exponent letter without digits is not part of the number
      {"1E+", 1},
      {"2E-x", 2},
      {"3Ex", 3},
      // the number ends at the first character that does not continue it
      {"12,50", 12},
      {"3cm", 3},
      {"4%", 4},
      {"5)", 5},
      {"1.2.3", 1.2},
      {"1e3e4", 1000},
      {"1e3.5", 1000},
      // blanks, tabs and line feeds are dropped wherever they stand
      {"  42  ", 42},
      {"1 000", 1000},
      {"1\t2\n3", 123},
      {"1 . 5", 1.5},
      {"1 e 3", 1000},
      {"1E - 2", 0.01},
  });
  ExpectReads({
      {"- 5", -5},
      {"\t-\n5", -5},
      {"-0", -0.0},
      {"-.0e5", -0.0},
  });
}

TEST(ReadLeadingNumber, NoLeadingNumberReadsAsZero) {
  ExpectReads({
      {"", 0.0},
      {"   ", 0.0},
      {"abc", 0.0},
      {"$5", 0.0},
      {"(5)", 0.0},
      {".", 0.0},
      {"-", 0.0},
      {"+-5", 0.0},
      {"E5", 0.0},
      {".e5", 0.0},
      {"\u00A05", 0.0},  // a non-breaking space is not dropped
      {"&", 0.0},
      {"&X12", 0.0},
      {"&H", 0.0},
      {"&O", 0.0},
      {"&HG", 0.0},
      {"&O8", 0.0},
  });
  EXPECT_EQ(ReadLeadingNumber("5\u00A0000"), 5.0);
}

TEST(ReadLeadingNumber, RadixForm) {
  ExpectReads({
      {"&H10", 16},
      {"&h1f", 31},
      {"&HfF", 255},
      {"&O17", 15},
      {"&o777", 511},
      {"&H7FFF", 32767},
      {"&H8000", -32768},
      {"&HFFFF", -1},
      {"&O177777", -1},
      {"&O77777", 32767},
      {"&H10000", 65536},
      {"&O200000", 65536},
      {"&H7FFFFFFF", 2147483647},
      {"&H80000000", -2147483648.0},
      {"&HFFFFFFFF", -1},
      {"&O37777777777", -1},
      {"&H0000000000000001", 1},  // leading zeros do not widen the value
      {"&H1FZ", 31},
      {"&O78", 7},
      {"&H 1 F", 31},
      {" & H10", 16},
      {"&H1.5", 1},
      // a sign is not part of a radix number
      {"-&H10", 0.0},
      {"+&H10", 0.0},
  });
  EXPECT_THROW(ReadLeadingNumber("&H100000000"), NumericOverflow);
  EXPECT_THROW(ReadLeadingNumber("&O40000000000"), NumericOverflow);
  EXPECT_THROW(ReadLeadingNumber("&HFFFFFFFFFFFFFFFFFFFF"), NumericOverflow);
}

TEST(ReadLeadingNumber, RangeOfDouble) {
  const double largest = std::numeric_limits<double>::max();
  const double smallestSubnormal = std::numeric_limits<double>::denorm_min();
  ExpectReadsBothSigns({
      {"1E308", 1e308},
      {"1.7976931348623157E308", largest},
      {"4.9E-324", smallestSubnormal},
      {"1E-310", 1e-310},
      {"0." + std::string(400, '0') + "1e400", 0.1},
      {std::string(400, '0') + "7", 7},
      {"1" + std::string(400, '0') + "e-400", 1},
  });
  // Too small for a double: zero of the sign read, without failure.
  ExpectReads({
      {"1E-400", 0.0},
      {"-1E-400", -0.0},
      {"0.0000001e-999999999999999999999", 0.0},
  });
  for (const std::string& text : {std::string("1E309"), std::string("-1E309"), std::string("1.8e308"),
                                  std::string(400, '9'), "-" + std::string(400, '9'), std::string("1E400"),
                                  std::string("0.001e99999999999999999999999"), std::string(".1e310")}) {
    SCOPED_TRACE("text \"" + text + "\"");
    EXPECT_THROW(ReadLeadingNumber(text), NumericOverflow);
  }
}

// The C library's own conversion is the reference for every plain decimal number; its
// strtod rounds correctly too, and in the C locale the period is its decimal point.
TEST(ReadLeadingNumber, AgreesWithCLibraryConversion) {
  locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  ASSERT_NE(cLocale, static_cast<locale_t>(nullptr));
  std::mt19937_64 random(20261222);
  std::vector<std::string> texts{"0.1",
                                 "0.2",
                                 "0.30000000000000004",
                                 "123456789012345678901234567890",
                                 "2.2250738585072011e-308",
                                 "2.2250738585072014e-308",
                                 "9007199254740993",
                                 "1.00000000000000011102230246251565404236316680908203125"};
  for (int i = 0; i < 20000; ++i) {
    const auto bits = random();
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    char text[64];
    const int precision = static_cast<int>(random() % 20) + 1;
    std::snprintf(text, sizeof text, "%.*e", precision, value);
    texts.emplace_back(text);
  }
  for (const std::string& text : texts) {
    SCOPED_TRACE("text \"" + text + "\"");
    const double reference = strtod_l(text.c_str(), nullptr, cLocale);
    if (std::isinf(reference)) continue;
    EXPECT_EQ(ReadLeadingNumber(text), reference);
  }
  freelocale(cLocale);
}

// Texts built from random pieces, which reach every path of the reader (signs, blanks
// inside the number, D exponents, long digit strings, exponents at and beyond the limits),
// against strtod on the text as the reading rules mean it: blanks removed, D read as E.
// strtod stops at the end of the leading number by itself.
TEST(ReadLeadingNumber, AgreesWithCLibraryOnTextsOfRandomPieces) {
  locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  ASSERT_NE(cLocale, static_cast<locale_t>(nullptr));
  std::mt19937_64 random(7);
  const auto pick = [&](std::initializer_list<const char*> pieces) {
    return std::string(*(pieces.begin() + static_cast<std::ptrdiff_t>(random() % pieces.size())));
  };
  const auto digits = [&](std::size_t most) {
    std::string text;
    const std::size_t count = random() % (most + 1);
    for (std::size_t i = 0; i < count; ++i) text.push_back(static_cast<char>('0' + random() % 10));
    if (random() % 4 == 0) text.insert(0, random() % 30, '0');
    return text;
  };
  const auto blanks = [&] { return random() % 3 == 0 ? pick({" ", "\t", "\n", "  ", " \t\n"}) : std::string(); };
  // What made each text reach the careful path rather than the in-place one.
  int withBlank = 0, withDExponent = 0, withPlusSign = 0, withLongDigits = 0, beyondRange = 0, belowRange = 0;
  for (int i = 0; i < 50'000; ++i) {
    std::string text = blanks() + pick({"", "", "-", "+"}) + blanks();
    text += digits(random() % 10 == 0 ? 800 : 20) + blanks();
    if (random() % 2 == 0) text += "." + blanks() + digits(random() % 10 == 0 ? 800 : 20) + blanks();
    if (random() % 2 == 0) {
      text += pick({"E", "e", "D", "d"}) + blanks() + pick({"", "+", "-"}) + blanks();
      text += random() % 5 == 0 ? pick({"308", "309", "324", "325", "400", "99999999999999999999", "0"}) : digits(3);
    }
    text += blanks() + pick({"", "", "x", ",5", "#", "%", " cm", "$", "\u00A05", "..5", "E", "e+"});

    std::string normalised;
    for (char c : text) {
      if (c == ' ' || c == '\t' || c == '\n') continue;
      normalised.push_back(c == 'D' || c == 'd' ? 'E' : c);
    }
    SCOPED_TRACE("text \"" + text + "\"");
    errno = 0;
    const double reference = strtod_l(normalised.c_str(), nullptr, cLocale);
    const bool overflow = std::isinf(reference);
    withBlank += text.find_first_of(" \t\n") != std::string::npos;
    withDExponent += text.find_first_of("Dd") != std::string::npos;
    withPlusSign += text.find('+') != std::string::npos;
    withLongDigits += normalised.size() > 100;
    beyondRange += overflow;
    belowRange += errno == ERANGE && !overflow;
    if (overflow) {
      EXPECT_THROW(ReadLeadingNumber(text), NumericOverflow);
    } else {
      const double value = ReadLeadingNumber(text);
      EXPECT_EQ(value, reference);
      EXPECT_EQ(std::signbit(value), std::signbit(reference));
    }
  }
  freelocale(cLocale);
  // Each way to the careful path was taken many times.
  for (const int count : {withBlank, withDExponent, withPlusSign, withLongDigits, beyondRange, belowRange}) {
    EXPECT_GT(count, 100);
  }
  std::printf("careful path: %d with blanks, %d with D, %d with +, %d long, %d beyond range, %d below range\n",
              withBlank, withDExponent, withPlusSign, withLongDigits, beyondRange, belowRange);
}

TEST(ReadLeadingNumber, TotalOnAnyBytes) {
  const std::string million(1'000'000, '7');
  EXPECT_THROW(ReadLeadingNumber(million), NumericOverflow);
  EXPECT_EQ(ReadLeadingNumber("0." + million), 0.7777777777777778);
  EXPECT_EQ(ReadLeadingNumber(std::string(1'000'000, ' ') + "5"), 5);
  EXPECT_EQ(ReadLeadingNumber(std::string("5\0"
                                          "6",
                                          3)),
            5);
  EXPECT_EQ(ReadLeadingNumber("\xFF\xFE"), 0);
  EXPECT_EQ(ReadLeadingNumber("1" + std::string(1'000'000, '0') + "e-1000000"), 1);
}

struct NumericTextCase {
  std::string text;
  bool expected;
};

void ExpectNumericText(const RegionalSettings& settings, const std::vector<NumericTextCase>& cases) {
  for (const NumericTextCase& row : cases) {
    SCOPED_TRACE("text \"" + row.text + "\"");
    EXPECT_EQ(IsNumericText(row.text, settings), row.expected);
  }
}

TEST(IsNumericText, ContractExamples) {
  ExpectNumericText(DollarSettings(), {
                                          {"12.50", true},
                                          {"1,000", true},
                                          {"$5", true},
                                          {"(5)", true},
                                          {"5-", true},
                                          {"1e3", true},
                                          {"&H1F", true},
                                          {"1 000", false},
                                          {"3 cm", false},
                                          {"", false},
                                          {"1.2.3", false},
                                          {"--5", false},
                                          {"$", false},
                                      });
}

// Every corner of the test, settled in one table, with a period for decimals, a comma
// between groups and "$" as symbol.
TEST(IsNumericText, CornersWithDollarSettings) {
  ExpectNumericText(DollarSettings(),
                    {
                        // plain numbers
                        {"0", true},
                        {"5", true},
                        {".5", true},
                        {"5.", true},
                        {"12.50", true},
                        {"1e3", true},
                        {"1E+3", true},
                        {"1d-3", true},
                        {"1D3", true},
                        {".5e1", true},
                        {"1E400", true},  // the shape is valid; reading it overflows
                        {std::string(400, '9'), true},
                        // blanks at the ends, tab and line feed included; none inside
                        {"  7  ", true},
                        {"\t7\n", true},
                        {"", false},
                        {"   ", false},
                        {"\t\n", false},
                        {"1 000", false},
                        {"1 .5", false},
                        {"1e 3", false},
                        // grouping: among the integer digits, never first, last or in the fraction
                        {"1,000", true},
                        {"1,000,000.25", true},
                        {"12,34,567", true},
                        {",5", false},
                        {"1,", false},
                        {"1,,000", false},
                        {"1.000,5", false},
                        {"$,5", false},
                        // one decimal separator, digits on at least one side
                        {".", false},
                        {"1..5", false},
                        {"1.2.3", false},
                        // exponent needs digits
                        {"1e", false},
                        {"1e+", false},
                        {"e3", false},
                        {"1e3.5", false},
                        {"1e3e4", false},
                        // one sign, before or after; parentheses instead of a sign
                        {"+5", true},
                        {"-5", true},
                        {"5+", true},
                        {"5-", true},
                        {"- 5", true},
                        {"5 -", true},
                        {"(5)", true},
                        {"( 5 )", true},
                        {"--5", false},
                        {"-5-", false},
                        {"+-5", false},
                        {"-(5)", false},
                        {"(-5)", false},
                        {"(5)-", false},
                        {"(5", false},
                        {"5)", false},
                        {")5(", false},
                        {"-", false},
                        {"()", false},
                        // the currency symbol before or after, on either side of the sign, with blanks
                        {"$5", true},
                        {"$ 5", true},
                        {"5$", true},
                        {"5 $", true},
                        {"-$5", true},
                        {"$-5", true},
                        {"- $ 5", true},
                        {"5$-", true},
                        {"5-$", true},
                        {"($5)", true},
                        {"$(5)", true},
                        {"(5$)", true},
                        {"(5)$", true},
                        {"$1,234.50", true},
                        {"$$5", false},
                        {"$5$", false},
                        {"$", false},
                        {"$-", false},
                        {"€5", false},
                        // radix numbers, with nothing around them
                        {"&H1F", true},
                        {"&hff", true},
                        {"&O17", true},
                        {"&o0", true},
                        {" &H10 ", true},
                        {"&H", false},
                        {"&O8", false},
                        {"&HG", false},
                        {"-&H10", false},
                        {"(&H10)", false},
                        {"$&H10", false},
                        {"& H10", false},
                        {"&H10 5", false},
                        // letters and other marks
                        {"3 cm", false},
                        {"5%", false},
                        {"abc", false},
                        {"1/2", false},
                        {"\xC2\xA0"
                         "5",
                         false},
                        {std::string("5\0", 2), false},
                        {"\xFF", false},
                    });
}

TEST(IsNumericText, FollowsTheUsersSeparatorsAndSymbol) {
  ExpectNumericText(DeDeSettings(), {
                                        {"12,50", true},
                                        {"1.000", true},
                                        {"1.000,50", true},
                                        {"1.000,50 €", true},
                                        {"-1.000,50 €", true},
                                        {"€ 5", true},
                                        {"12.50", true},  // a group of two, not a decimal point
                                        {"1,000.5", false},
                                        {"12,5,0", false},
                                        {"$5", false},
                                        {",5", true},
                                    });

  // A blank is part of a number only where it is the grouping separator; U+202F here.
  RegionalSettings narrowBlank = DeDeSettings();
  narrowBlank.groupingSeparator = "\u202F";
  narrowBlank.currencyGroupingSeparator = "\u202F";
  ExpectNumericText(narrowBlank, {
                                     {"1\u202F234,50", true},
                                     {"1\u202F234,50 €", true},
                                     {"1 234,50", false},
                                 });
  RegionalSettings plainBlank = narrowBlank;
  plainBlank.groupingSeparator = " ";
  plainBlank.currencyGroupingSeparator = " ";
  ExpectNumericText(plainBlank, {
                                    {"1 234,50", true},
                                    {"1 234,50 €", true},
                                    {"5 €", true},
                                    {"1  234", false},
                                });

  // The money separators count as well as the number ones.
  RegionalSettings mixed = DollarSettings();
  mixed.currencyDecimalSeparator = ",";
  mixed.currencyGroupingSeparator = "'";
  ExpectNumericText(mixed, {
                               {"1'000", true},
                               {"12,50", true},
                               {"1,000", true},
                           });

  // A symbol of letters, and none at all.
  RegionalSettings letters = DeDeSettings();
  letters.currencySymbol = "kr.";
  ExpectNumericText(letters, {{"kr. 5", true}, {"5 kr.", true}, {"5 kr", false}});
  RegionalSettings noSymbol;
  ExpectNumericText(noSymbol, {{"5", true}, {"$5", false}, {"1,000", false}});
}

TEST(IsNumericText, TotalOnAnyBytes) {
  const RegionalSettings settings = DollarSettings();
  EXPECT_TRUE(IsNumericText(std::string(1'000'000, '7'), settings));
  EXPECT_FALSE(IsNumericText(std::string(1'000'000, ','), settings));
  EXPECT_FALSE(IsNumericText(std::string(1'000'000, '('), settings));
  EXPECT_TRUE(IsNumericText(std::string(500'000, ' ') + "5" + std::string(500'000, ' '), settings));
  std::string everyByte;
  for (int c = 0; c < 256; ++c) everyByte.push_back(static_cast<char>(c));
  EXPECT_FALSE(IsNumericText(everyByte, settings));
}

}  // namespace
}  // namespace numeric
