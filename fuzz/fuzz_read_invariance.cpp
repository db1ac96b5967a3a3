// SPDX-License-Identifier: GPL-3.0-or-later
// One text read four ways that the reading rules say must agree: as given, after a leading
// blank, with characters that cannot continue a number after it, and with a blank, a tab
// or a line feed between every two of its characters. An overflow must be an overflow in
// all four.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "numeric.h"

namespace {

std::optional<double> Reading(std::string_view text) {
  try {
    return numeric::ReadLeadingNumber(text);
  } catch (const numeric::NumericOverflow&) {
    return std::nullopt;
  }
}

bool SameReading(const std::optional<double>& a, const std::optional<double>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || std::memcmp(&*a, &*b, sizeof(double)) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<double> asGiven = Reading(text);

  if (!SameReading(Reading(" " + std::string(text)), asGiven)) std::abort();
  // None of these continues a number of either form, whatever the text ends with.
  for (const char* trailing : {"#", "%", ",5", "x", "$",
                               "\xC2\xA0"
                               "5",
                               "()"}) {
    if (!SameReading(Reading(std::string(text) + trailing), asGiven)) std::abort();
  }
  static constexpr char kBlanks[] = {' ', '\t', '\n'};
  std::string spread;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i > 0) spread.push_back(kBlanks[i % 3]);
    spread.push_back(text[i]);
  }
  if (!SameReading(Reading(spread), asGiven)) std::abort();
  return 0;
}
