// SPDX-License-Identifier: GPL-3.0-or-later
// Rounding conversions and range-checked arithmetic.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "numeric.h"

namespace numeric {
namespace {

double Finite(double result) {
  if (!std::isfinite(result)) throw NumericOverflow{};
  return result;
}

}  // namespace

std::int16_t RoundToInt16(double value) {
  // Also rejects NaN, whose comparisons are all false.
  if (!(value > -32769.0 && value < 32768.0)) throw NumericOverflow{};
  // Within this range floor and the difference are exact.
  double rounded = std::floor(value);
  const double fraction = value - rounded;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
  if (rounded < -32768.0 || rounded > 32767.0) throw NumericOverflow{};
  return static_cast<std::int16_t>(rounded);
}

Currency RoundToCurrency(double value) {
  if (!std::isfinite(value)) throw NumericOverflow{};
  if (value == 0.0) return Currency{};
  // value = mantissa * 2^exponent exactly, with a 53-bit integer mantissa, and
  // 10,000 = 625 * 2^4, so the exact product is (mantissa * 625) * 2^(exponent + 4),
  // and mantissa * 625 < 2^63 fits in 64 bits.
  int binaryExponent = 0;
  const double fraction = std::frexp(std::fabs(value), &binaryExponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const std::uint64_t scaled = mantissa * 625u;
  const int shift = binaryExponent - 53 + 4;
  const bool negative = value < 0.0;
  const std::uint64_t limit = negative ? (std::uint64_t{1} << 63) : (std::uint64_t{1} << 63) - 1;

  std::uint64_t magnitude = 0;
  if (shift >= 0) {
    if (shift >= 63 || scaled > (limit >> shift)) throw NumericOverflow{};
    magnitude = scaled << shift;
  } else if (-shift < 64) {
    const unsigned dropped = static_cast<unsigned>(-shift);
    magnitude = scaled >> dropped;
    const std::uint64_t remainder = scaled & ((std::uint64_t{1} << dropped) - 1);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    if (remainder > half || (remainder == half && (magnitude & 1u) != 0)) ++magnitude;
    if (magnitude > limit) throw NumericOverflow{};
  }
  // else: the product is below 2^-1 (scaled < 2^63 and at least 64 bits dropped): rounds to 0.
  if (negative) return Currency{static_cast<std::int64_t>(0u - magnitude)};
  return Currency{static_cast<std::int64_t>(magnitude)};
}

double CurrencyToDouble(Currency amount) {
  constexpr std::int64_t kExactInDouble = std::int64_t{1} << 53;
  if (amount.count >= -kExactInDouble && amount.count <= kExactInDouble) {
    // Both operands are exact, so the one IEEE division rounds correctly.
    return static_cast<double>(amount.count) / 10'000.0;
  }
  // The count itself would be rounded before the division; read the exact decimal instead.
  std::array<char, 32> text{};
  auto written = std::to_chars(text.data(), text.data() + text.size(), amount.count);
  char* const end = written.ptr;
  const std::array<char, 3> scale{'e', '-', '4'};
  char* const scaleEnd = std::copy(scale.begin(), scale.end(), end);
  double result = 0.0;
  std::from_chars(text.data(), scaleEnd, result);
  return result;
}

Currency MultiplyCurrencyByInt16(Currency amount, std::int16_t n) {
  std::int64_t product = 0;
  if (__builtin_mul_overflow(amount.count, std::int64_t{n}, &product)) throw NumericOverflow{};
  return Currency{product};
}

Currency AddCurrency(Currency a, Currency b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a.count, b.count, &sum)) throw NumericOverflow{};
  return Currency{sum};
}

Currency SubtractCurrency(Currency a, Currency b) {
  std::int64_t difference = 0;
  if (__builtin_sub_overflow(a.count, b.count, &difference)) throw NumericOverflow{};
  return Currency{difference};
}

std::int16_t AddInt16(std::int16_t a, std::int16_t b) {
  std::int16_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) throw NumericOverflow{};
  return sum;
}

double AddDouble(double a, double b) {
  return Finite(a + b);
}
double MultiplyDouble(double a, double b) {
  return Finite(a * b);
}
double DivideDouble(double a, double b) {
  return Finite(a / b);
}

double RaiseToPower(double x, double y) {
  // The two exponents in use get their correctly rounded operations; pow is only
  // faithfully rounded.
  if (y == 2.0) return Finite(x * x);
  if (y == 0.5 && !(x < 0.0)) return Finite(std::sqrt(x));
  return Finite(std::pow(x, y));
}

}  // namespace numeric
