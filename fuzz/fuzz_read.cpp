// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as typed text: reading and testing never crash, never read past the text, and
// a read number is always finite. Where the text is a plain number in the fixed syntax and
// the settings' separators are the period and the comma, the regional reading agrees with
// the fixed one.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "numeric.h"

namespace {

numeric::RegionalSettings CommaSettings() {
  numeric::RegionalSettings settings;
  settings.decimalSeparator = ",";
  settings.groupingSeparator = "\u202F";
  settings.digitGrouping = "\3";
  settings.currencySymbol = "€";
  settings.currencyDecimalSeparator = ",";
  settings.currencyGroupingSeparator = " ";
  settings.currencyDigitGrouping = "\3";
  return settings;
}

numeric::RegionalSettings DollarSettings() {
  numeric::RegionalSettings settings;
  settings.groupingSeparator = ",";
  settings.digitGrouping = "\3";
  settings.currencySymbol = "$";
  settings.currencyGroupingSeparator = ",";
  settings.currencyDigitGrouping = "\3\2";
  return settings;
}

// An optional sign, digits with at most one period among them, an optional exponent
// letter, sign and digits; nothing else, not even a blank.
bool IsPlainFixedNumber(std::string_view text) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

// The reading, or nothing for an overflow.
template <typename Read>
std::optional<double> Reading(Read read) {
  try {
    return read();
  } catch (const numeric::NumericOverflow&) {
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const numeric::RegionalSettings settings[] = {numeric::RegionalSettings{}, CommaSettings(), DollarSettings()};
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<double> fixed = Reading([&] { return numeric::ReadLeadingNumber(text); });
  if (fixed && !std::isfinite(*fixed)) std::abort();
  for (const numeric::RegionalSettings& each : settings) {
    (void)numeric::IsNumericText(text, each);
    const std::optional<std::optional<double>> regional =
        Reading([&] { return numeric::ReadRegionalNumber(text, each); });
    if (regional && *regional && !std::isfinite(**regional)) std::abort();
  }
  if (IsPlainFixedNumber(text)) {
    for (const numeric::RegionalSettings& periodAndComma : {settings[0], settings[2]}) {
      const auto regional = Reading([&] { return numeric::ReadRegionalNumber(text, periodAndComma).value(); });
      if (regional.has_value() != fixed.has_value()) std::abort();
      if (regional && std::memcmp(&*regional, &*fixed, sizeof(double)) != 0) std::abort();
    }
  }
  return 0;
}
