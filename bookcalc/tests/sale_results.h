// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The six result labels of the sale window, in the order the sale shows them: the sale's
// cost, discount and discounted cost, then the three totals.

#include <array>

namespace bookcalc::testing {

inline constexpr std::array<const char*, 6> kResultLabelNames{"COST",      "DISAMOUNT", "DISCOST",
                                                              "TQUANTITY", "TDISCOUNT", "TCOST"};

}  // namespace bookcalc::testing
