// SPDX-License-Identifier: GPL-3.0-or-later
#include "triangle_form.h"

#include <optional>
#include <string>

#include "numeric.h"

namespace tricalc {

using namespace numeric;

namespace {

// A side as the number it is in the user's conventions, else its leading number in the
// fixed syntax, so that "3 cm" is 3 and an empty side 0.
double SideValue(const std::string& text, const RegionalSettings& settings) {
  if (const std::optional<double> value = ReadRegionalNumber(text, settings)) return *value;
  return ReadLeadingNumber(text);
}

}  // namespace

void ComputeClick(form::FormSurface& surface, const RegionalSettings& settings) {
  const double sideA = SideValue(surface.GetText(TEXT1), settings);
  const double sideB = SideValue(surface.GetText(TEXT2), settings);
  const double squareA = RaiseToPower(sideA, 2);
  const double squareB = RaiseToPower(sideB, 2);
  const double sideC = RaiseToPower(AddDouble(squareA, squareB), 0.5);
  surface.SetCaption(RESULT, FormatGeneralNumber(sideC, settings));
}

void ClearClick(form::FormSurface& surface) {
  surface.SetText(TEXT1, "");
  surface.SetText(TEXT2, "");
  surface.SetCaption(RESULT, "");
  surface.SetFocus(TEXT1);
}

void ExitClick(form::FormSurface& surface) {
  surface.EndProgram();
}

}  // namespace tricalc
