// Any bytes as typed text: reading and testing never crash, never read past the text, and
// a read number is always finite.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "numeric.h"

namespace {

numeric::RegionalSettings CommaSettings() {
  numeric::RegionalSettings settings;
  settings.decimalSeparator = ",";
  settings.groupingSeparator = "\u202F";
  settings.currencySymbol = "€";
  settings.currencyDecimalSeparator = ",";
  settings.currencyGroupingSeparator = " ";
  return settings;
}

numeric::RegionalSettings DollarSettings() {
  numeric::RegionalSettings settings;
  settings.groupingSeparator = ",";
  settings.currencySymbol = "$";
  settings.currencyGroupingSeparator = ",";
  return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const numeric::RegionalSettings settings[] = {numeric::RegionalSettings{}, CommaSettings(), DollarSettings()};
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    if (!std::isfinite(numeric::ReadLeadingNumber(text))) std::abort();
  } catch (const numeric::NumericOverflow&) {
  }
  for (const numeric::RegionalSettings& each : settings) (void)numeric::IsNumericText(text, each);
  return 0;
}
