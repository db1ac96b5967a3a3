// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator_window.h"
#include "form.h"
#include "sale_form.h"

namespace bookcalc {

// Only describes the window; the form built from it does the work. The handlers capture the sale
// by reference, so all four act on the same totals. A place inside a frame is measured from that
// frame: TCOST's top of 960 lies within Frame3, which itself starts at 3480. At 15 twips to a
// pixel (96 dpi) the client area of 4680 by 6180 is 312 by 412 pixels. The last number of each
// control is unique, running from 0 to 25 without a gap, and does not follow the list's order.
// EXIT doubles as the cancel button, so Escape ends the program too.
form::FormLayout SaleLayout(SaleForm& sale) {
  using form::Button;
  using form::CaptionLabel;
  using form::Frame;
  using form::ResultLabel;
  using form::TextBox;
  using std::nullopt;
  // In the order of the window's description: each frame followed by what it holds.
  // Places in twips: left, top, width, height.
  return form::FormLayout{
      .name = "Form1",
      .caption = "Form1",
      .clientWidth = 4680,
      .clientHeight = 6180,
      .controls =
          {
              Button(CLEAR2, nullopt, {1800, 5640, 1095, 375}, "CLEAR SALE", 25),
              Button(EXIT, nullopt, {3360, 5040, 975, 375}, "EXIT", 24),
              Button(CLEAR1, nullopt, {1800, 5040, 1095, 375}, "CLEAR ", 23),
              Button(CALCULATE, nullopt, {240, 5040, 1095, 375}, "CALCULATE", 22),
              Frame(Frame3, nullopt, {120, 3480, 4335, 1335}, "SUMMARY", 15),
              CaptionLabel("Label10", Frame3, {840, 960, 1335, 255}, "      TOTAL COST", 21, TCOST.name),
              CaptionLabel("Label9", Frame3, {600, 600, 1575, 255}, "TOTAL DISCOUNTS", 20, TDISCOUNT.name),
              CaptionLabel("Label8", Frame3, {600, 240, 1575, 255}, "  TOTAL QUANTITY", 19, TQUANTITY.name),
              ResultLabel(TCOST, Frame3, {2160, 960, 975, 255}, 18),
              ResultLabel(TDISCOUNT, Frame3, {2160, 600, 975, 255}, 17),
              ResultLabel(TQUANTITY, Frame3, {2160, 240, 975, 255}, 16),
              Frame(Frame2, nullopt, {120, 2040, 4335, 1335}, "", 8),
              ResultLabel(DISCOST, Frame2, {2160, 960, 975, 255}, 14),
              ResultLabel(DISAMOUNT, Frame2, {2160, 600, 975, 255}, 13),
              ResultLabel(COST, Frame2, {2160, 240, 975, 255}, 12),
              CaptionLabel("Label7", Frame2, {360, 960, 1815, 255}, "    DISCOUNTED COST", 11, DISCOST.name),
              CaptionLabel("Label6", Frame2, {480, 600, 1695, 255}, " DISCOUNT AMOUNT", 10, DISAMOUNT.name),
              CaptionLabel("Label5", Frame2, {1680, 240, 495, 255}, "COST", 9, COST.name),
              Frame(Frame1, nullopt, {120, 480, 4335, 1455}, "", 1),
              TextBox(DISCOUNT, Frame1, {2160, 960, 975, 285}, 7),
              TextBox(PRICE, Frame1, {2160, 600, 975, 285}, 5),
              TextBox(QUANTITY, Frame1, {2160, 240, 975, 285}, 4),
              CaptionLabel("Label4", Frame1, {960, 960, 1215, 255}, "  DISCOUNT (%)", 6, DISCOUNT.name),
              CaptionLabel("Label3", Frame1, {1080, 600, 1095, 255}, " PRICE/BOOK", 3, PRICE.name),
              CaptionLabel("Label2", Frame1, {1320, 240, 855, 255}, "QUANTITY", 2, QUANTITY.name),
              CaptionLabel("Label1", nullopt, {1800, 120, 1095, 255}, "BOOK SALES.", 0),
          },
      .cancelButton = EXIT,
      .clickHandlers =
          {
              {CALCULATE, [&sale](form::FormSurface& surface) { sale.CalculateClick(surface); }},
              {CLEAR1, [&sale](form::FormSurface& surface) { sale.Clear1Click(surface); }},
              {CLEAR2, [&sale](form::FormSurface& surface) { sale.Clear2Click(surface); }},
              {EXIT, [&sale](form::FormSurface& surface) { sale.ExitClick(surface); }},
          },
      .font = calculator::kLayoutFont,
      .icon = calculator::kWindowIcon,
      .overflowNotice = calculator::kOverflowNotice,
      .emptyFieldName = calculator::kEmptyFieldName,
  };
}

}  // namespace bookcalc
