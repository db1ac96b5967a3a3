// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers to text: money, whole numbers and general numbers in the user's style.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "digit_grouping.h"
#include "numeric.h"

namespace numeric {
namespace {

// Builds a short text on the stack, so that a format allocates at most once, for its
// result; a text longer than the buffer (a very long symbol, say) moves to the heap.
class TextBuilder {
 public:
  void append(std::string_view text) {
    if (heap_.empty() && size_ + text.size() <= local_.size()) {
      // memcpy rather than std::copy: with _FORTIFY_SOURCE the C library checks it
      // against the buffer's size.
      if (!text.empty()) std::memcpy(local_.data() + size_, text.data(), text.size());
      size_ += text.size();
      return;
    }
    if (heap_.empty()) heap_.assign(local_.data(), size_);
    heap_.append(text);
  }
  void append(std::size_t count, char c) {
    for (std::size_t i = 0; i < count; ++i) push_back(c);
  }
  void push_back(char c) { append(std::string_view(&c, 1)); }
  std::string_view view() const { return heap_.empty() ? std::string_view(local_.data(), size_) : heap_; }
  std::string str() const { return std::string(view()); }

 private:
  std::array<char, 120> local_;  // only the first size_ bytes are ever read
  std::size_t size_ = 0;
  std::string heap_;
};

// Writes the digits with the separator between the groups that a C grouping string asks for.
void AppendGrouped(TextBuilder& out, std::string_view digits, std::string_view grouping, std::string_view separator) {
  // Group sizes from the units digit leftwards; 20 groups cover any digit string here.
  std::array<std::size_t, 24> groupSizes{};
  std::size_t groupCount = 0;
  std::size_t remaining = digits.size();
  for (std::size_t place = 0; !separator.empty() && groupCount + 1 < groupSizes.size(); ++place) {
    const std::size_t size = GroupSize(grouping, place);
    if (size == 0 || remaining <= size) break;
    groupSizes[groupCount++] = size;
    remaining -= size;
  }
  out.append(digits.substr(0, remaining));
  std::size_t position = remaining;
  for (std::size_t i = groupCount; i-- > 0;) {
    out.append(separator);
    out.append(digits.substr(position, groupSizes[i]));
    position += groupSizes[i];
  }
}

std::string_view DecimalDigits(std::uint64_t value, std::array<char, 24>& buffer) {
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return {buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())};
}

// Joins the amount's digits, the symbol and the sign as the C library's strfmon does for
// cs_precedes, sep_by_space and sign_posn. Where sep_by_space is 2, glibc writes its blank
// between the symbol and the sign when they stand together, even for an empty sign, and no
// blank at all when they do not (C99 would put it between the sign and the value there);
// parentheses take a blank only for sep_by_space 1. An empty `sign` with the position
// Parentheses is a non-negative amount: no parentheses and no sign.
std::string Arrange(std::string_view value, std::string_view symbol, const CurrencyStyle& style,
                    std::string_view sign) {
  TextBuilder out;
  const auto append = [&out](std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts) out.append(part);
  };
  const std::string_view blank1 = style.separatedBySpace == 1 ? " " : "";
  const std::string_view blank2 = style.separatedBySpace == 2 ? " " : "";

  if (style.signPosition == SignPosition::Parentheses) {
    const std::string_view open = sign.empty() ? "" : "(";
    const std::string_view close = sign.empty() ? "" : ")";
    if (style.symbolPrecedes) {
      append({open, symbol, blank1, value, close});
    } else {
      append({open, value, blank1, symbol, close});
    }
    return out.str();
  }
  if (style.symbolPrecedes) {
    switch (style.signPosition) {
      case SignPosition::BeforeAll:
      case SignPosition::BeforeSymbol:
        append({sign, blank2, symbol, blank1, value});
        break;
      case SignPosition::AfterAll:
        append({symbol, blank1, value, sign});
        break;
      case SignPosition::AfterSymbol:
        append({symbol, blank2, sign, blank1, value});
        break;
      case SignPosition::Parentheses:
        break;
    }
  } else {
    switch (style.signPosition) {
      case SignPosition::BeforeAll:
        append({sign, value, blank1, symbol});
        break;
      case SignPosition::AfterAll:
      case SignPosition::AfterSymbol:
        append({value, blank1, symbol, blank2, sign});
        break;
      case SignPosition::BeforeSymbol:
        append({value, blank1, sign, blank2, symbol});
        break;
      case SignPosition::Parentheses:
        break;
    }
  }
  return out.str();
}

}  // namespace

std::string FormatMoney(Currency amount, const RegionalSettings& settings) {
  const bool negativeCount = amount.count < 0;
  const std::uint64_t magnitude =
      negativeCount ? 0u - static_cast<std::uint64_t>(amount.count) : static_cast<std::uint64_t>(amount.count);
  std::uint64_t whole = magnitude / 10'000;
  std::uint64_t fraction = magnitude % 10'000;  // four digits
  const int fractionDigits = settings.currencyFractionDigits < 0 ? 0 : settings.currencyFractionDigits;

  TextBuilder fractionText;
  if (fractionDigits < 4) {
    std::uint64_t divisor = 1;
    for (int i = fractionDigits; i < 4; ++i) divisor *= 10;
    std::uint64_t kept = fraction / divisor;
    // Half away from zero: the first dropped digit decides.
    if (fraction % divisor >= divisor / 2) ++kept;
    if (kept * divisor == 10'000) {
      ++whole;
      kept = 0;
    }
    fraction = kept;
    if (fractionDigits > 0) {
      std::array<char, 24> buffer{};
      const std::string_view keptDigits = DecimalDigits(kept, buffer);
      fractionText.append(static_cast<std::size_t>(fractionDigits) - keptDigits.size(), '0');
      fractionText.append(keptDigits);
    }
  } else {
    std::array<char, 24> buffer{};
    const std::string_view digits = DecimalDigits(fraction, buffer);
    fractionText.append(4 - digits.size(), '0');
    fractionText.append(digits);
    fractionText.append(static_cast<std::size_t>(fractionDigits) - 4, '0');
  }
  const bool shownNegative = negativeCount && (whole != 0 || fraction != 0);

  TextBuilder value;
  if (whole != 0 || fractionDigits == 0 || settings.leadingZero) {
    std::array<char, 24> buffer{};
    AppendGrouped(value, DecimalDigits(whole, buffer), settings.currencyDigitGrouping,
                  settings.currencyGroupingSeparator);
  }
  if (fractionDigits > 0) {
    value.append(settings.currencyDecimalSeparator);
    value.append(fractionText.view());
  }
  const std::string_view valueText = value.view();

  if (shownNegative) {
    const CurrencyStyle& style = settings.negativeCurrency;
    return Arrange(valueText, settings.currencySymbol, style, style.sign.empty() ? std::string_view("-") : style.sign);
  }
  const CurrencyStyle& style = settings.positiveCurrency;
  // Parentheses mark negative amounts only.
  const std::string_view sign =
      style.signPosition == SignPosition::Parentheses ? std::string_view() : std::string_view(style.sign);
  return Arrange(valueText, settings.currencySymbol, style, sign);
}

std::string FormatWholeNumber(std::int16_t n, const RegionalSettings& settings) {
  const auto magnitude = static_cast<std::uint64_t>(n < 0 ? -std::int32_t{n} : std::int32_t{n});
  std::array<char, 24> buffer{};
  TextBuilder grouped;
  AppendGrouped(grouped, DecimalDigits(magnitude, buffer), settings.digitGrouping, settings.groupingSeparator);
  std::string digits = grouped.str();
  if (n >= 0) return digits;
  switch (settings.negativeNumberStyle) {
    case NegativeNumberStyle::MinusBefore:
      return "-" + digits;
    case NegativeNumberStyle::MinusBeforeWithBlank:
      return "- " + digits;
    case NegativeNumberStyle::MinusAfter:
      return digits + "-";
    case NegativeNumberStyle::MinusAfterWithBlank:
      return digits + " -";
    case NegativeNumberStyle::Parentheses:
      return "(" + digits + ")";
  }
  return "-" + digits;
}

std::string FormatGeneralNumber(double value, const RegionalSettings& settings) {
  if (value == 0.0) return "0";
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  TextBuilder out;
  if (std::signbit(value)) out.push_back('-');

  // d.dddddddddddddde+XXX: the 15 significant digits, rounded from the exact binary value.
  std::array<char, 32> scientific{};
  const auto written = std::to_chars(scientific.data(), scientific.data() + scientific.size(), std::fabs(value),
                                     std::chars_format::scientific, 14);
  std::array<char, 15> digits{};
  digits[0] = scientific[0];
  std::copy(scientific.begin() + 2, scientific.begin() + 16, digits.begin() + 1);
  int exponent = 0;
  const char* exponentStart = scientific.data() + 17;  // after 'e'
  if (*exponentStart == '+') ++exponentStart;
  std::from_chars(exponentStart, written.ptr, exponent);

  std::size_t significant = digits.size();
  while (significant > 1 && digits[significant - 1] == '0') --significant;
  const std::string_view kept(digits.data(), significant);
  const std::string_view separator = settings.decimalSeparator;

  if (exponent >= -4 && exponent <= 14) {
    if (exponent >= 0) {
      const auto integerCount = static_cast<std::size_t>(exponent) + 1;
      if (kept.size() <= integerCount) {
        out.append(kept);
        out.append(integerCount - kept.size(), '0');
      } else {
        out.append(kept.substr(0, integerCount));
        out.append(separator);
        out.append(kept.substr(integerCount));
      }
    } else {
      out.push_back('0');
      out.append(separator);
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out.append(kept);
    }
    return out.str();
  }
  out.push_back(kept[0]);
  if (kept.size() > 1) {
    out.append(separator);
    out.append(kept.substr(1));
  }
  out.push_back('E');
  out.push_back(exponent < 0 ? '-' : '+');
  const int exponentMagnitude = exponent < 0 ? -exponent : exponent;
  if (exponentMagnitude < 10) out.push_back('0');
  std::array<char, 8> exponentDigits{};
  const auto exponentEnd =
      std::to_chars(exponentDigits.data(), exponentDigits.data() + exponentDigits.size(), exponentMagnitude);
  out.append(
      std::string_view(exponentDigits.data(), static_cast<std::size_t>(exponentEnd.ptr - exponentDigits.data())));
  return out.str();
}

}  // namespace numeric
