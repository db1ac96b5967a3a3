// SPDX-License-Identifier: GPL-3.0-or-later
// Any amount, whole number and double, under settings made of any bytes: the formats never
// crash, and a general number never carries more than 15 significant digits.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "numeric.h"

namespace {

// Turns fuzz input into format arguments and settings, then runs the money, whole-number and
// general formats on them. Bytes is a cursor that each read moves forward, so the order of the
// reads decides what every input byte means, and changing it gives saved inputs a new meaning.
// Exhausted input yields zeros and empty texts, so even an empty input runs every format.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  template <typename T>
  T Take() {
    T value{};
    // With 3 bytes left, an eight-byte value takes those 3 and keeps zeros in the other five.
    const std::size_t n = size_ < sizeof value ? size_ : sizeof value;
    std::memcpy(&value, data_, n);
    data_ += n;
    size_ -= n;
    return value;
  }
  // A text up to the next NUL byte, or to the end.
  std::string TakeText() {
    const auto* end = static_cast<const std::uint8_t*>(std::memchr(data_, 0, size_));
    const std::size_t n = end == nullptr ? size_ : static_cast<std::size_t>(end - data_);
    std::string text(reinterpret_cast<const char*>(data_), n);
    // Steps over the NUL when there is one: "ab", NUL, "c" gives "ab" and uses 3 bytes.
    const std::size_t used = n < size_ ? n + 1 : n;
    data_ += used;
    size_ -= used;
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

numeric::CurrencyStyle TakeStyle(Bytes& bytes) {
  numeric::CurrencyStyle style;
  // One byte feeds three fields: 21 gives symbolPrecedes true, spacing 10 % 3 = 1 and sign
  // position 2 % 5 = 2.
  const auto byte = bytes.Take<std::uint8_t>();
  style.symbolPrecedes = (byte & 1) != 0;
  style.separatedBySpace = static_cast<std::uint8_t>((byte >> 1) % 3);
  style.signPosition = static_cast<numeric::SignPosition>((byte >> 3) % 5);
  style.sign = bytes.TakeText();
  return style;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes bytes(data, size);
  const auto count = bytes.Take<std::int64_t>();
  const auto whole = bytes.Take<std::int16_t>();
  const auto real = bytes.Take<double>();
  numeric::RegionalSettings settings;
  settings.currencyFractionDigits = bytes.Take<std::uint8_t>() % 12;
  settings.leadingZero = (bytes.Take<std::uint8_t>() & 1) != 0;
  settings.negativeNumberStyle = static_cast<numeric::NegativeNumberStyle>(bytes.Take<std::uint8_t>() % 5);
  settings.positiveCurrency = TakeStyle(bytes);
  settings.negativeCurrency = TakeStyle(bytes);
  settings.decimalSeparator = bytes.TakeText();
  settings.groupingSeparator = bytes.TakeText();
  settings.digitGrouping = bytes.TakeText();
  settings.currencySymbol = bytes.TakeText();
  settings.currencyDecimalSeparator = bytes.TakeText();
  settings.currencyGroupingSeparator = bytes.TakeText();
  settings.currencyDigitGrouping = bytes.TakeText();

  (void)numeric::FormatMoney(numeric::Currency::FromCount(count), settings);
  (void)numeric::FormatWholeNumber(whole, settings);
  // Default settings keep fuzzed separators, which may contain digits or an E, out of the count
  // below.
  const std::string general = numeric::FormatGeneralNumber(real, numeric::RegionalSettings{});
  std::size_t digits = 0;
  bool significant = false;
  for (char c : general) {
    if (c == 'E') break;
    // Leading zeros do not count: 0.00125 has three significant digits.
    if (c >= '1' && c <= '9') significant = true;
    if (significant && c >= '0' && c <= '9') ++digits;
  }
  if (digits > 15) std::abort();
  (void)numeric::FormatGeneralNumber(real, settings);
  return 0;
}
