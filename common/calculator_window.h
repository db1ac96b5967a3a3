// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What both calculators' windows share: the face their layouts were measured against,
// their one icon, the words of the error box after an overflow, and the word for an
// empty result.

#include "form.h"

namespace calculator {

// A condensed sans-serif face at 11 pixels (about 8 points at 96 dots per inch) fits every
// caption of both layouts whole. A result wider than its label shrinks down to 7 pixels,
// the smallest size whose digits still read apart at 96 dots per inch, at which tricalc's
// results of 15 significant digits (3,16227766016838) still show whole.
inline constexpr form::LayoutFont kLayoutFont{"DejaVu Sans Condensed", 11, 7};

// The pictures are rendered from data/icons/calculator.svg and built into the programs.
inline const form::WindowIcon kWindowIcon{":/icons/calculator-%1.rgba", {CALC_ICON_SIZES}};

inline constexpr form::OverflowNotice kOverflowNotice{"NUMBER OUT OF RANGE", "ERROR IN CALCULATION"};
// What a screen reader reads for a result that shows nothing, where its caption alone would
// sound like the caption of a filled one.
inline constexpr std::string_view kEmptyFieldName = "blank";

}  // namespace calculator
