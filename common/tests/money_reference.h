// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Test helper: the value that a money amount shows, worked out with integer arithmetic
// alone, for comparing with the C library's own conversions and formats.

#include <cstdint>
#include <string>

namespace numeric::testing {

// The amount of `count` ten-thousandths rounded to the fraction digits, an exact half away
// from zero, as a decimal with a period: (123456, 2) -> "12.35", (-5000, 0) -> "-1".
inline std::string ShownAmount(std::int64_t count, int fractionDigits) {
  const bool negative = count < 0;
  std::uint64_t magnitude = negative ? 0u - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
  int decimals = 4;
  if (fractionDigits < 4) {
    std::uint64_t unit = 1;
    for (int i = fractionDigits; i < 4; ++i) unit *= 10;
    magnitude = magnitude / unit + (magnitude % unit >= (unit + 1) / 2 ? 1 : 0);
    decimals = fractionDigits;
  }
  std::string digits = std::to_string(magnitude);
  if (digits.size() <= static_cast<std::size_t>(decimals)) {
    digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  }
  if (decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
  return (negative ? "-" : "") + digits;
}

}  // namespace numeric::testing
