// SPDX-License-Identifier: GPL-3.0-or-later
// Reading typed text: the fixed-syntax leading-number reader and the locale-aware test.

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "digit_grouping.h"
#include "numeric.h"

namespace numeric {
namespace {

constexpr bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}
// The text without the blanks, tabs and line feeds at either end.
constexpr std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}
constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
constexpr bool IsExponentLetter(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Walks a text as if every blank, tab and line feed had been taken out of it.
class BlankFreeCursor {
 public:
  explicit BlankFreeCursor(std::string_view text) : text_(text) { SkipBlanks(); }
  char Peek() const { return position_ < text_.size() ? text_[position_] : '\0'; }
  bool AtEnd() const { return position_ >= text_.size(); }
  void Advance() {
    ++position_;
    SkipBlanks();
  }

 private:
  void SkipBlanks() {
    while (position_ < text_.size() && IsBlank(text_[position_])) ++position_;
  }
  std::string_view text_;
  std::size_t position_ = 0;
};

// The normalised number handed to std::from_chars. Short numbers, the usual case, stay on
// the stack; only a very long run of digits goes to the heap.
class NumberBuffer {
 public:
  void Append(char c) {
    if (heap_.empty() && size_ < local_.size()) {
      local_[size_++] = c;
      return;
    }
    if (heap_.empty()) heap_.assign(local_.data(), size_);
    heap_.push_back(c);
  }
  void Append(std::string_view text) {
    for (char c : text) Append(c);
  }
  const char* begin() const { return heap_.empty() ? local_.data() : heap_.data(); }
  const char* end() const { return begin() + (heap_.empty() ? size_ : heap_.size()); }

 private:
  std::array<char, 96> local_;  // only the first size_ bytes are ever read
  std::size_t size_ = 0;
  std::string heap_;
};

double ReadRadixNumber(BlankFreeCursor cursor, unsigned bitsPerDigit) {
  const int radix = 1 << bitsPerDigit;
  std::uint64_t value = 0;
  for (;; cursor.Advance()) {
    const int digit = HexDigitValue(cursor.Peek());
    if (digit < 0 || digit >= radix) break;
    value = (value << bitsPerDigit) | static_cast<std::uint64_t>(digit);
    if (value > 0xFFFF'FFFFu) throw NumericOverflow{};
  }
  if (value <= 0xFFFFu) return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// The common case, a number with no blank in it, a minus sign at most and E as its only
// exponent letter, read in place. Gives nothing where the careful reading below is needed.
std::optional<double> ReadPlainNumberInPlace(std::string_view text) {
  std::size_t end = 0;
  const std::size_t size = text.size();
  if (end < size && text[end] == '-') ++end;
  const std::size_t digitsStart = end;
  bool anyDigit = false;
  while (end < size && IsDigit(text[end])) ++end, anyDigit = true;
  if (end < size && text[end] == '.') {
    ++end;
    while (end < size && IsDigit(text[end])) ++end, anyDigit = true;
  }
  if (!anyDigit || end == digitsStart) return std::nullopt;
  std::size_t numberEnd = end;
  if (end < size && (text[end] == 'E' || text[end] == 'e')) {
    std::size_t exponent = end + 1;
    if (exponent < size && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    if (exponent < size && IsDigit(text[exponent])) {
      while (exponent < size && IsDigit(text[exponent])) ++exponent;
      numberEnd = exponent;
    } else if (exponent < size && IsBlank(text[exponent])) {
      return std::nullopt;  // a blank may yet join digits to the exponent
    }
  }
  if (numberEnd < size) {
    const char next = text[numberEnd];
    if (IsBlank(next) || next == 'D' || next == 'd') return std::nullopt;
  }
  double value = 0.0;
  const auto [parsedEnd, error] =
      std::from_chars(text.data(), text.data() + numberEnd, value, std::chars_format::general);
  if (error != std::errc{} || parsedEnd != text.data() + numberEnd) return std::nullopt;
  return value;
}

}  // namespace

double ReadLeadingNumber(std::string_view text) {
  if (const std::optional<double> plain = ReadPlainNumberInPlace(text)) return *plain;
  BlankFreeCursor cursor(text);
  if (cursor.Peek() == '&') {
    BlankFreeCursor afterAmpersand = cursor;
    afterAmpersand.Advance();
    const char letter = afterAmpersand.Peek();
    if (letter == 'H' || letter == 'h' || letter == 'O' || letter == 'o') {
      afterAmpersand.Advance();
      return ReadRadixNumber(afterAmpersand, (letter == 'H' || letter == 'h') ? 4 : 3);
    }
    return 0.0;
  }

  NumberBuffer number;
  bool negative = false;
  if (cursor.Peek() == '+' || cursor.Peek() == '-') {
    negative = cursor.Peek() == '-';
    cursor.Advance();
  }

  // The power of ten of the first significant digit tells an overflow from an underflow,
  // which std::from_chars reports alike.
  std::int64_t integerDigits = 0;  // after leading zeros
  std::int64_t leadingFractionZeros = 0;
  bool anySignificantDigit = false;
  bool anyDigit = false;
  for (; IsDigit(cursor.Peek()); cursor.Advance()) {
    anyDigit = true;
    if (cursor.Peek() != '0' || anySignificantDigit) {
      anySignificantDigit = true;
      ++integerDigits;
      number.Append(cursor.Peek());
    }
  }
  if (!anySignificantDigit) number.Append('0');
  if (cursor.Peek() == '.') {
    cursor.Advance();
    number.Append('.');
    for (; IsDigit(cursor.Peek()); cursor.Advance()) {
      anyDigit = true;
      if (!anySignificantDigit) {
        if (cursor.Peek() == '0') {
          ++leadingFractionZeros;
        } else {
          anySignificantDigit = true;
        }
      }
      number.Append(cursor.Peek());
    }
  }
  if (!anyDigit) return 0.0;

  std::int64_t exponent = 0;
  if (IsExponentLetter(cursor.Peek())) {
    BlankFreeCursor exponentCursor = cursor;
    exponentCursor.Advance();
    bool exponentNegative = false;
    if (exponentCursor.Peek() == '+' || exponentCursor.Peek() == '-') {
      exponentNegative = exponentCursor.Peek() == '-';
      exponentCursor.Advance();
    }
    if (IsDigit(exponentCursor.Peek())) {
      // Saturate far beyond any double's reach, yet far from int64's limits, so a text of
      // a million digits with a huge exponent still reads right.
      constexpr std::int64_t kSaturated = 1'000'000'000'000'000;
      for (; IsDigit(exponentCursor.Peek()); exponentCursor.Advance()) {
        if (exponent < kSaturated) exponent = exponent * 10 + (exponentCursor.Peek() - '0');
      }
      if (exponentNegative) exponent = -exponent;
      number.Append('e');
      std::array<char, 24> exponentText{};
      const auto written = std::to_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
      number.Append(std::string_view(exponentText.data(), static_cast<std::size_t>(written.ptr - exponentText.data())));
    }
  }
  if (!anySignificantDigit) return negative ? -0.0 : 0.0;

  double magnitude = 0.0;
  const auto [end, error] = std::from_chars(number.begin(), number.end(), magnitude, std::chars_format::general);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    const std::int64_t leadingPower =
        integerDigits > 0 ? integerDigits - 1 + exponent : exponent - leadingFractionZeros - 1;
    if (leadingPower >= 0) throw NumericOverflow{};
    magnitude = 0.0;
  }
  return negative ? -magnitude : magnitude;
}

namespace {

// The separators and symbol that IsNumericText accepts, and the cursor that matches them.
struct Vocabulary {
  std::array<std::string_view, 2> decimalSeparators;
  std::array<std::string_view, 2> groupingSeparators;
  std::string_view currencySymbol;
};

Vocabulary VocabularyOf(const RegionalSettings& settings) {
  Vocabulary vocabulary{{settings.decimalSeparator, settings.currencyDecimalSeparator},
                        {settings.groupingSeparator, settings.currencyGroupingSeparator},
                        settings.currencySymbol};
  for (std::string_view& grouping : vocabulary.groupingSeparators) {
    for (std::string_view decimal : vocabulary.decimalSeparators) {
      if (grouping == decimal) grouping = {};
    }
  }
  return vocabulary;
}

class TextScanner {
 public:
  explicit TextScanner(std::string_view text) : text_(text) {}
  bool AtEnd() const { return position_ >= text_.size(); }
  char Peek(std::size_t ahead = 0) const { return position_ + ahead < text_.size() ? text_[position_ + ahead] : '\0'; }
  void Advance(std::size_t count = 1) { position_ += count; }
  // Length of the first of the marks that stands here, or 0.
  template <std::size_t N>
  std::size_t MatchAny(const std::array<std::string_view, N>& marks) const {
    for (std::string_view mark : marks) {
      if (Matches(mark)) return mark.size();
    }
    return 0;
  }
  bool Matches(std::string_view mark) const { return !mark.empty() && text_.substr(position_).starts_with(mark); }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(Peek())) Advance();
  }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

bool IsRadixText(std::string_view text) {
  if (text.size() < 3 || text[0] != '&') return false;
  const char letter = text[1];
  const int radix = (letter == 'H' || letter == 'h') ? 16 : (letter == 'O' || letter == 'o') ? 8 : 0;
  if (radix == 0) return false;
  for (char c : text.substr(2)) {
    const int digit = HexDigitValue(c);
    if (digit < 0 || digit >= radix) return false;
  }
  return true;
}

// Digits with grouping, decimal separator and exponent. Leaves the scanner after the
// number and tells whether one was there.
bool ScanDecimalNumber(TextScanner& scanner, const Vocabulary& vocabulary) {
  bool anyDigit = false;
  bool inFraction = false;
  while (!scanner.AtEnd()) {
    if (IsDigit(scanner.Peek())) {
      anyDigit = true;
      scanner.Advance();
    } else if (std::size_t length = scanner.MatchAny(vocabulary.decimalSeparators); length > 0 && !inFraction) {
      inFraction = true;
      scanner.Advance(length);
    } else if (std::size_t groupLength = scanner.MatchAny(vocabulary.groupingSeparators);
               groupLength > 0 && !inFraction && anyDigit && IsDigit(scanner.Peek(groupLength))) {
      scanner.Advance(groupLength);
    } else {
      break;
    }
  }
  if (!anyDigit) return false;
  if (IsExponentLetter(scanner.Peek())) {
    std::size_t ahead = 1;
    if (scanner.Peek(ahead) == '+' || scanner.Peek(ahead) == '-') ++ahead;
    if (IsDigit(scanner.Peek(ahead))) {
      scanner.Advance(ahead);
      while (IsDigit(scanner.Peek())) scanner.Advance();
    }
  }
  return true;
}

}  // namespace

bool IsNumericText(std::string_view text, const RegionalSettings& settings) {
  text = TrimBlanks(text);
  if (text.empty()) return false;
  if (text.front() == '&') return IsRadixText(text);

  const Vocabulary vocabulary = VocabularyOf(settings);
  TextScanner scanner(text);
  int signs = 0;
  int symbols = 0;
  bool openParenthesis = false;
  bool closeParenthesis = false;

  // Marks before the number: sign, symbol, opening parenthesis, in any order.
  for (;;) {
    scanner.SkipBlanks();
    const char c = scanner.Peek();
    if (symbols == 0 && scanner.Matches(vocabulary.currencySymbol)) {
      ++symbols;
      scanner.Advance(vocabulary.currencySymbol.size());
    } else if (c == '(' && !openParenthesis && signs == 0) {
      openParenthesis = true;
      scanner.Advance();
    } else if ((c == '+' || c == '-') && signs == 0 && !openParenthesis) {
      ++signs;
      scanner.Advance();
    } else {
      break;
    }
  }

  if (!ScanDecimalNumber(scanner, vocabulary)) return false;

  // Marks after it: sign, symbol, closing parenthesis.
  for (;;) {
    scanner.SkipBlanks();
    if (scanner.AtEnd()) break;
    const char c = scanner.Peek();
    if (symbols == 0 && scanner.Matches(vocabulary.currencySymbol)) {
      ++symbols;
      scanner.Advance(vocabulary.currencySymbol.size());
    } else if (c == ')' && openParenthesis && !closeParenthesis) {
      closeParenthesis = true;
      scanner.Advance();
    } else if ((c == '+' || c == '-') && signs == 0 && !openParenthesis) {
      ++signs;
      scanner.Advance();
    } else {
      return false;
    }
  }
  return openParenthesis == closeParenthesis;
}

namespace {

// One side of the settings: the separators and grouping of plain numbers, or of money.
struct NumberConventions {
  std::string_view decimalSeparator;
  std::string_view groupingSeparator;
  std::string_view digitGrouping;
};

NumberConventions NumberSide(const RegionalSettings& settings) {
  return {settings.decimalSeparator, settings.groupingSeparator, settings.digitGrouping};
}
NumberConventions MoneySide(const RegionalSettings& settings) {
  return {settings.currencyDecimalSeparator, settings.currencyGroupingSeparator, settings.currencyDigitGrouping};
}

// Whether integer digit groups, left to right, are whole groups of the digit grouping.
// One group is digits typed without a separator, always whole.
bool AreWholeGroups(const std::vector<std::size_t>& groups, std::string_view grouping) {
  for (std::size_t place = 0; place + 1 < groups.size(); ++place) {
    const std::size_t size = GroupSize(grouping, place);
    const std::size_t length = groups[groups.size() - 1 - place];
    if (size == 0 || length != size) return false;
  }
  if (groups.size() < 2) return true;
  const std::size_t leftmostSize = GroupSize(grouping, groups.size() - 1);
  return leftmostSize == 0 || groups.front() <= leftmostSize;
}

// Reads digits, separators and exponent at the scanner into the fixed syntax (digits, a
// period, "e", the exponent), or gives false when they do not form a number here.
bool ScanRegionalDigits(TextScanner& scanner, const NumberConventions& conventions, std::string& fixed) {
  const std::string_view decimal = conventions.decimalSeparator;
  const std::string_view grouping =
      conventions.groupingSeparator == decimal ? std::string_view() : conventions.groupingSeparator;
  std::vector<std::size_t> groups{0};
  bool anyDigit = false;
  bool inFraction = false;
  while (!scanner.AtEnd()) {
    if (IsDigit(scanner.Peek())) {
      anyDigit = true;
      if (!inFraction) ++groups.back();
      fixed.push_back(scanner.Peek());
      scanner.Advance();
    } else if (!inFraction && scanner.Matches(decimal)) {
      inFraction = true;
      fixed.push_back('.');
      scanner.Advance(decimal.size());
    } else if (!inFraction && scanner.Matches(grouping)) {
      // Between two integer digits only.
      if (groups.back() == 0 || !IsDigit(scanner.Peek(grouping.size()))) return false;
      groups.push_back(0);
      scanner.Advance(grouping.size());
    } else {
      break;
    }
  }
  if (!anyDigit || !AreWholeGroups(groups, conventions.digitGrouping)) return false;
  if (IsExponentLetter(scanner.Peek())) {
    std::size_t ahead = 1;
    if (scanner.Peek(ahead) == '+' || scanner.Peek(ahead) == '-') ++ahead;
    // A letter with no exponent digits is no exponent: it may begin a symbol ("dh").
    if (!IsDigit(scanner.Peek(ahead))) return true;
    fixed.push_back('e');
    if (ahead == 2) fixed.push_back(scanner.Peek(1));
    scanner.Advance(ahead);
    while (IsDigit(scanner.Peek())) {
      fixed.push_back(scanner.Peek());
      scanner.Advance();
    }
  }
  return true;
}

// The marks that may stand around the digits.
struct Marks {
  std::string_view currencySymbol;
  std::array<std::string_view, 2> negativeSigns;
  std::array<std::string_view, 2> positiveSigns;
};

enum class Sign : std::uint8_t { None, Positive, Negative };

// The number in the text with one side's conventions, or nothing.
std::optional<double> ReadWithConventions(std::string_view text, const Marks& marks,
                                          const NumberConventions& conventions) {
  TextScanner scanner(text);
  Sign sign = Sign::None;
  bool symbol = false;
  bool openParenthesis = false;
  bool closeParenthesis = false;
  const auto takeMark = [&](bool beforeDigits) {
    scanner.SkipBlanks();
    if (!symbol && scanner.Matches(marks.currencySymbol)) {
      symbol = true;
      scanner.Advance(marks.currencySymbol.size());
      return true;
    }
    if (sign == Sign::None && !openParenthesis) {
      // The longest sign that stands here, so that a sign of several characters wins
      // over a one-character sign that begins it.
      std::size_t length = 0;
      Sign found = Sign::None;
      for (std::string_view mark : marks.negativeSigns) {
        if (scanner.Matches(mark) && mark.size() > length) length = mark.size(), found = Sign::Negative;
      }
      for (std::string_view mark : marks.positiveSigns) {
        if (scanner.Matches(mark) && mark.size() > length) length = mark.size(), found = Sign::Positive;
      }
      if (found != Sign::None) {
        sign = found;
        scanner.Advance(length);
        return true;
      }
    }
    if (beforeDigits && sign == Sign::None && !openParenthesis && scanner.Peek() == '(') {
      openParenthesis = true;
      scanner.Advance();
      return true;
    }
    if (!beforeDigits && openParenthesis && !closeParenthesis && scanner.Peek() == ')') {
      closeParenthesis = true;
      scanner.Advance();
      return true;
    }
    return false;
  };

  while (takeMark(true)) {
  }
  std::string fixed;
  if (!ScanRegionalDigits(scanner, conventions, fixed)) return std::nullopt;
  while (takeMark(false)) {
  }
  scanner.SkipBlanks();
  if (!scanner.AtEnd() || openParenthesis != closeParenthesis) return std::nullopt;
  const double magnitude = ReadLeadingNumber(fixed);
  return (sign == Sign::Negative || openParenthesis) ? -magnitude : magnitude;
}

}  // namespace

std::optional<double> ReadRegionalNumber(std::string_view text, const RegionalSettings& settings) {
  text = TrimBlanks(text);
  if (text.empty()) return std::nullopt;
  if (text.front() == '&') {
    if (!IsRadixText(text)) return std::nullopt;
    return ReadLeadingNumber(text);
  }

  const Marks marks{
      settings.currencySymbol, {"-", settings.negativeCurrency.sign}, {"+", settings.positiveCurrency.sign}};
  const bool withSymbol =
      !settings.currencySymbol.empty() && text.find(settings.currencySymbol) != std::string_view::npos;
  const NumberConventions first = withSymbol ? MoneySide(settings) : NumberSide(settings);
  const NumberConventions second = withSymbol ? NumberSide(settings) : MoneySide(settings);
  if (std::optional<double> value = ReadWithConventions(text, marks, first)) return value;
  return ReadWithConventions(text, marks, second);
}

}  // namespace numeric
