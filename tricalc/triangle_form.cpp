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

void ComputeClick(form::FormSurface& surface) {
  const RegionalSettings settings = CurrentRegionalSettings();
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

form::FormLayout TriangleLayout() {
  using form::Button;
  using form::CaptionLabel;
  using form::ResultLabel;
  using form::TextBox;
  using std::nullopt;
  // In the order of the window's description; places in twips: left, top, width, height.
  return form::FormLayout{
      .name = "Form1",
      .caption = "TRIANGLE",
      .clientWidth = 4680,
      .clientHeight = 3195,
      .controls =
          {
              Button(EXIT, nullopt, {3120, 2400, 855, 495}, "EXIT", 7),
              Button(COMPUTE, nullopt, {1800, 2400, 975, 495}, "COMPUTE", 6),
              Button(CLEAR, nullopt, {360, 2400, 855, 495}, "CLEAR", 5),
              TextBox(TEXT2, nullopt, {1800, 960, 975, 375}, 4),
              TextBox(TEXT1, nullopt, {1800, 360, 975, 375}, 3),
              ResultLabel(RESULT, nullopt, {1800, 1680, 975, 375}, 8),
              CaptionLabel("Label3", nullopt, {1080, 1680, 615, 255}, "SIDE C:", 2, RESULT.name),
              CaptionLabel("Label2", nullopt, {1080, 960, 615, 255}, "SIDE B:", 1, TEXT2.name),
              CaptionLabel("Label1", nullopt, {1080, 360, 615, 255}, "SIDE A:", 0, TEXT1.name),
          },
      .cancelButton = nullopt,
      .clickHandlers =
          {
              {COMPUTE, ComputeClick},
              {CLEAR, ClearClick},
              {EXIT, ExitClick},
          },
  };
}

}  // namespace tricalc
