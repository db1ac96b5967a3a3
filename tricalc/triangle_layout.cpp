// SPDX-License-Identifier: GPL-3.0-or-later
#include <utility>

#include "calculator_window.h"
#include "form.h"
#include "triangle_form.h"

namespace tricalc {

// Describes the window as data: its size, controls, handlers and the look taken from calculator.
// The last number of the boxes and buttons rises from TEXT1 to EXIT, in the order Tab visits them,
// independent of their order in the list. Each caption label names its field, which ties the two
// together for screen readers. The settings source is moved into COMPUTE's handler and called at
// each click, so a changed locale counts without a new window. With no cancel button, Escape
// clicks nothing.
form::FormLayout TriangleLayout(numeric::RegionalSettingsSource settings) {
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
              {COMPUTE,
               [settings = std::move(settings)](form::FormSurface& surface) { ComputeClick(surface, settings()); }},
              {CLEAR, ClearClick},
              {EXIT, ExitClick},
          },
      .font = calculator::kLayoutFont,
      .icon = calculator::kWindowIcon,
      .overflowNotice = calculator::kOverflowNotice,
      .emptyFieldName = calculator::kEmptyFieldName,
  };
}

}  // namespace tricalc
