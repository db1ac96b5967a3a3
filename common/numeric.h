// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The numeric rules shared by both calculators: how typed text becomes a number, how
// numbers are rounded and combined, and how they become text in the user's own style.
//
// Every function is pure. The test and the three formats take the user's regional
// settings as an argument whose default reads them from the environment at that moment,
// so a change of locale between two calls shows in the second. Text is UTF-8; any byte
// sequence is accepted (invalid UTF-8 and NUL bytes included), and no function reads
// outside the text it is given or takes more than linear time in its length.

#include <compare>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace numeric {

// An amount of money: a signed 64-bit count of ten-thousandths of a currency unit,
// from -922,337,203,685,477.5808 to 922,337,203,685,477.5807. Arithmetic on it is exact.
struct Currency {
  std::int64_t count = 0;

  static constexpr Currency FromCount(std::int64_t count) { return Currency{count}; }

  friend constexpr bool operator==(Currency, Currency) = default;
  friend constexpr auto operator<=>(Currency, Currency) = default;
};

// The one failure of conversions and arithmetic: a result outside its type's range, or
// not a finite number. It carries no data.
struct NumericOverflow : std::exception {
  const char* what() const noexcept override { return "numeric overflow"; }
};

// Where a sign (or the parentheses that stand for one) goes in a money amount; the values
// and meanings are those of C's lconv::p_sign_posn and n_sign_posn.
enum class SignPosition : std::uint8_t {
  Parentheses = 0,   // (1.00 $) -- parentheses around amount and symbol
  BeforeAll = 1,     // -1.00 $
  AfterAll = 2,      // 1.00 $-
  BeforeSymbol = 3,  // 1.00 -$
  AfterSymbol = 4,   // 1.00 $-  (or $-1.00 with the symbol first)
};

// How a money amount of one sign is arranged: C's cs_precedes, sep_by_space, sign_posn
// and the sign string, for non-negative or for negative amounts.
struct CurrencyStyle {
  bool symbolPrecedes = true;
  // C's sep_by_space, with glibc's meaning. 0: no blank; 1: a blank between the value and
  // the symbol (or the symbol and sign when they stand together), and inside parentheses;
  // 2: a blank between the symbol and the sign when they stand together, even where the
  // sign is empty, and no blank at all where they do not.
  std::uint8_t separatedBySpace = 0;
  SignPosition signPosition = SignPosition::BeforeAll;
  std::string sign;
};

// How a negative whole number is written.
enum class NegativeNumberStyle : std::uint8_t {
  MinusBefore,           // -5
  MinusBeforeWithBlank,  // - 5
  MinusAfter,            // 5-
  MinusAfterWithBlank,   // 5 -
  Parentheses,           // (5)
};

// The user's regional settings that the test and the formats read, as plain values.
// A default-constructed value is the C locale's: period, no grouping, no symbol, two
// currency fraction digits, a minus sign before negatives.
//
// A digit grouping is a C grouping string: each byte a group size counted leftwards from
// the units digit, the last byte repeating, a byte of 127 (CHAR_MAX) or above, or of 0,
// ending the grouping, and the empty string meaning no grouping. "\3" groups by three,
// "\3\2" gives 12,34,567.
struct RegionalSettings {
  // Number side.
  std::string decimalSeparator = ".";
  std::string groupingSeparator;
  std::string digitGrouping;
  NegativeNumberStyle negativeNumberStyle = NegativeNumberStyle::MinusBefore;
  bool leadingZero = true;

  // Money side.
  std::string currencySymbol;
  std::string currencyDecimalSeparator = ".";
  std::string currencyGroupingSeparator;
  std::string currencyDigitGrouping;
  int currencyFractionDigits = 2;
  CurrencyStyle positiveCurrency{true, 0, SignPosition::BeforeAll, ""};
  CurrencyStyle negativeCurrency{true, 0, SignPosition::BeforeAll, "-"};
};

// The user's settings, read now from the locale that the environment names (LC_ALL, else
// LC_NUMERIC and LC_MONETARY, else LANG) through the C library's locale data, without
// touching the process's own locale. Where any category names a locale that is not
// installed, every value is the C locale's, as setlocale(LC_ALL, "") leaves them all in C.
// Texts of a locale whose character set is not UTF-8 (de_DE.ISO-8859-15, ja_JP.EUC-JP)
// are converted to UTF-8. Each call sees the environment as it is then, an entry edited in
// place after putenv included. Never fails.
//
// The meaning of each value is glibc's. Where the locale leaves a value unspecified the
// default of RegionalSettings stands (two fraction digits, the number decimal separator
// for money, no symbol, no grouping, a minus sign before a negative amount). The negative
// number style and the leading zero have no POSIX counterpart and keep their defaults.
//   LC_ALL=en_US.UTF-8 -> symbol "$", grouping "," by "\3", negatives "-$1.00"
//   LC_ALL=de_DE.UTF-8 -> decimal ",", grouping "." by "\3", symbol "€" after a blank
//   LC_ALL=xx_YY.UTF-8 (not installed) -> the C locale's values
//   LANG=de_DE.UTF-8 LC_MONETARY=xx_YY.UTF-8 -> the C locale's values, decimal "." included
//   LC_ALL=de_DE.ISO-8859-15 -> symbol "€" in UTF-8
RegionalSettings CurrentRegionalSettings();

// Where a click handler takes the settings from, once at each click: CurrentRegionalSettings
// in the programs, a fixed value in tests.
using RegionalSettingsSource = std::function<RegionalSettings()>;

// Reads the leading number of a text in one fixed syntax, whatever the user's settings.
// Blanks, tabs and line feeds are first dropped wherever they stand. Then either
//   "&H" or "&O" (either case) and hexadecimal or octal digits: an unsigned value up to
//   FFFF is a signed 16-bit pattern, one up to FFFFFFFF a signed 32-bit pattern, and a
//   wider one raises NumericOverflow; no digit reads as 0; or
//   an optional sign, digits with at most one period, and, after at least one digit, an
//   optional exponent: E or D in either case, an optional sign, one or more digits.
// Reading stops at the first character that does not continue the number; no digit at
// all reads as 0. The result is the double nearest to the decimal value read (a value too
// small for a double gives the nearest subnormal or zero); a magnitude beyond the largest
// finite double raises NumericOverflow. A sign before "&H" is not part of a radix number.
//   "12.50" -> 12.5       "1,000" -> 1       "$5" -> 0        "3 cm" -> 3
//   "1 000" -> 1000       "1D3" -> 1000      "1E" -> 1        "1.2.3" -> 1.2
//   "&HFFFF" -> -1        "&O17" -> 15       "&H10000" -> 65536
//   "1E309" -> NumericOverflow
double ReadLeadingNumber(std::string_view text);

// True when the whole text, leading and trailing blanks (space, tab, line feed) set aside,
// is one number as a person in the user's locale writes a number or an amount:
//   digits, with the grouping separator among the integer digits only (never first, never
//   last, never after the decimal separator); optionally the decimal separator and more
//   digits (a digit on one side of it is enough); optionally an exponent E or D, an
//   optional sign and digits; around it at most one sign (+ or -) before or after, or
//   instead a pair of parentheses; and at most one currency symbol before or after,
//   on either side of the sign or parentheses. Blanks may stand between those marks and
//   the digits, never inside the digits. The currency decimal and grouping separators
//   are accepted as well as the number ones; where a grouping separator equals a decimal
//   separator, it counts as the decimal separator.
// Or "&H" and hexadecimal digits, or "&O" and octal digits, with nothing around them.
// A text of valid shape passes whatever its size. Never fails.
// With en_US settings:
//   "12.50" -> true     "1,000" -> true    "$5" -> true      "(5)" -> true
//   "5-" -> true        "&H1F" -> true     "1 000" -> false  "3 cm" -> false
//   "" -> false         "1.2.3" -> false   "--5" -> false    "$" -> false
bool IsNumericText(std::string_view text, const RegionalSettings& settings = CurrentRegionalSettings());

// The value of a text that is, as a whole, one number written in the user's conventions,
// or nothing when it is not one. Leading and trailing blanks (space, tab, line feed) are
// set aside. The text is then either
//   "&H" and hexadecimal digits, or "&O" and octal digits, with nothing around them, read
//   as ReadLeadingNumber reads them; or
//   digits, optionally with the decimal separator and more digits (a digit on one side of
//   it is enough), optionally an exponent E or D in either case, an optional sign and
//   digits. Around them: at most one sign, before or after ("+", "-", or the locale's own
//   positive or negative sign), or instead a pair of parentheses, which makes the number
//   negative; and at most one currency symbol, before or after, on either side of the
//   sign or parentheses. Blanks may stand between those marks and the digits.
// A grouping separator counts only between whole groups of the integer digits as the
// digit grouping sizes them, counted leftwards from the units digit, the leftmost group
// being no longer than its size; digits typed without any separator are always accepted.
// The separators are those of one side of the settings: a text with the currency symbol
// is read with the money separators and grouping first, any other text with the number
// ones first, and the other side is tried only when the first does not read the text.
// A grouping separator that equals its side's decimal separator is taken as the latter.
// The value is the double nearest to the decimal number read, as ReadLeadingNumber gives
// it; a magnitude beyond the largest finite double raises NumericOverflow, as there.
// Nothing else fails.
// With en_US settings:
//   "12.50" -> 12.5     "1,000" -> 1000     "1,234.5" -> 1234.5   "$5" -> 5
//   "(5)" -> -5         "5-" -> -5          "1e3" -> 1000         "&H1F" -> 31
//   "12,50" -> nothing (50 is not a group of three)  "3 cm" -> nothing  "" -> nothing
// With de_DE settings:
//   "12,50" -> 12.5     "1.234,50 €" -> 1234.5     "1.250" -> 1250
//   "12.50" -> nothing (50 is not a group of three)
// With en_IN settings: "1,23,456" -> 123456
std::optional<double> ReadRegionalNumber(std::string_view text,
                                         const RegionalSettings& settings = CurrentRegionalSettings());

// Rounds to the nearest whole number, an exact half to the even neighbour; a result
// outside -32,768 to 32,767, or a NaN, raises NumericOverflow.
//   2.5 -> 2     3.5 -> 4     -2.5 -> -2     -32768.5 -> -32768
//   32767.5 -> NumericOverflow
std::int16_t RoundToInt16(double value);

// The exact product of the double and 10,000 (not that product rounded to a double),
// rounded to the nearest count, an exact half to the even count; a count outside the
// signed 64-bit range, an infinity or a NaN raises NumericOverflow.
//   2.9985 -> 2.9985    0.03125 -> 0.0312    0.09375 -> 0.0938
//   0.00005 -> 0.0001 (the double lies just above the half)
//   1E15 -> NumericOverflow
Currency RoundToCurrency(double value);

// The double nearest to the amount. Never fails.
//   12.5 -> 12.5    10.05 -> the double nearest to 10.05
//   922337203685477.5807 -> 922337203685477.625 (the nearest double)
double CurrencyToDouble(Currency amount);

// Exact integer arithmetic on the counts; a result outside the type's range raises
// NumericOverflow, nothing wraps around.
//   MultiplyCurrencyByInt16(12.5, 3) -> 37.5      MultiplyCurrencyByInt16(0.0001, -32768) -> -3.2768
//   AddCurrency(922337203685477.5807, 0.0001) -> NumericOverflow
//   SubtractCurrency(-922337203685477.5808, 0.0001) -> NumericOverflow
//   AddInt16(32767, 1) -> NumericOverflow          AddInt16(-5, 3) -> -2
Currency MultiplyCurrencyByInt16(Currency amount, std::int16_t n);
Currency AddCurrency(Currency a, Currency b);
Currency SubtractCurrency(Currency a, Currency b);
std::int16_t AddInt16(std::int16_t a, std::int16_t b);

// The IEEE operations, rounded to nearest; a result that is infinite or NaN raises
// NumericOverflow, one too small becomes a subnormal or zero.
//   AddDouble(0.1, 0.2) -> 0.30000000000000004    MultiplyDouble(1E200, 1E200) -> NumericOverflow
//   DivideDouble(10, 100) -> 0.1                   DivideDouble(1, 0) -> NumericOverflow
double AddDouble(double a, double b);
double MultiplyDouble(double a, double b);
double DivideDouble(double a, double b);

// x to the power y, the double nearest the exact result: y = 2 is x * x and y = 0.5 the
// square root, both correctly rounded; other exponents go to the C library's pow. A
// result that is infinite or NaN (a negative x to the power 0.5) raises NumericOverflow;
// one too small becomes zero.
//   (3, 2) -> 9      (2, 0.5) -> 1.4142135623730951     (1E-200, 2) -> 0
//   (2E154, 2) -> NumericOverflow
double RaiseToPower(double x, double y);

// The amount in the user's currency style: its exact four decimals rounded to the currency
// fraction digits, an exact half away from zero (zeros added where there are more than
// four); integer digits grouped; the symbol, blank and sign (or parentheses) placed as the
// style for that sign says. An amount that shows as zero takes the non-negative style.
// For every installed locale this is what the C library's strfmon("%n") writes, but for
// that rounding. Never fails.
// With en_US-like settings and negatives in parentheses:
//   1234.5 -> "$1,234.50"    0.125 -> "$0.13"    2.345 -> "$2.35"
//   -1234.5 -> "($1,234.50)" -0.0001 -> "$0.00"  (leading zero off) 0.125 -> "$.13"
std::string FormatMoney(Currency amount, const RegionalSettings& settings = CurrentRegionalSettings());

// The whole number with the number grouping and the negative number style; what the C
// library's printf("%'d") writes for every installed locale. Never fails.
//   7 -> "7"    1234 -> "1,234"    -32768 -> "-32,768"    (de_DE) 1234 -> "1.234"
std::string FormatWholeNumber(std::int16_t n, const RegionalSettings& settings = CurrentRegionalSettings());

// The double rounded to 15 significant digits (from its exact binary value, an exact half
// to even), in plain notation when the decimal exponent X of the rounded value is -4 to
// 14 and else as d.dddE+XX (at least two exponent digits); trailing fraction zeros
// dropped, the user's decimal separator, a "-" before a negative value, no grouping.
// Zero of either sign is "0". This is printf("%.15G") in the C locale but for those
// two differences; infinities and NaN, which no operation here yields, are "INF",
// "-INF" and "NAN". Never fails.
//   sqrt(2) -> "1.4142135623731"   1.0/3 -> "0.333333333333333"   -1.5 -> "-1.5"
//   0.00001 -> "1E-05"             1234567890123456 -> "1.23456789012346E+15"
//   (decimal comma) sqrt(2) -> "1,4142135623731"
std::string FormatGeneralNumber(double value, const RegionalSettings& settings = CurrentRegionalSettings());

}  // namespace numeric
