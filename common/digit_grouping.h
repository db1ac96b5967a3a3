// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Inside the numeric rules only: what a C grouping string says, for the formats that write
// groups and the reader that checks them.

#include <cstddef>
#include <string_view>

namespace numeric {

// The size of the group at this place, counted leftwards from the units digit (place 0),
// or 0 where the grouping puts no group there: an empty grouping, or a byte of 0 or of 127
// (CHAR_MAX) or above at or before the place. The last byte repeats.
//   ("\3", 5) -> 3    ("\3\2", 0) -> 3    ("\3\2", 4) -> 2    ("\3\x7f", 1) -> 0    ("", 0) -> 0
inline std::size_t GroupSize(std::string_view grouping, std::size_t place) {
  std::size_t size = 0;
  for (std::size_t i = 0; i <= place && i < grouping.size(); ++i) {
    const auto byte = static_cast<unsigned char>(grouping[i]);
    if (byte == 0 || byte >= 127) return 0;
    size = byte;
  }
  return size;
}

}  // namespace numeric
