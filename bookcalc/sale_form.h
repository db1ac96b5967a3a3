// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// bookcalc's window: its controls, its running totals, its four click handlers and the
// layout that binds them. No toolkit header: the handlers see only FormSurface.

#include <cstdint>
#include <utility>

#include "form.h"
#include "numeric.h"

namespace bookcalc {

// The controls that the handlers name.
inline constexpr form::TextBoxName QUANTITY{"QUANTITY"};
inline constexpr form::TextBoxName PRICE{"PRICE"};
inline constexpr form::TextBoxName DISCOUNT{"DISCOUNT"};
inline constexpr form::LabelName COST{"COST"};
inline constexpr form::LabelName DISAMOUNT{"DISAMOUNT"};
inline constexpr form::LabelName DISCOST{"DISCOST"};
inline constexpr form::LabelName TQUANTITY{"TQUANTITY"};
inline constexpr form::LabelName TDISCOUNT{"TDISCOUNT"};
inline constexpr form::LabelName TCOST{"TCOST"};
inline constexpr form::ButtonName CALCULATE{"CALCULATE"};
inline constexpr form::ButtonName CLEAR1{"CLEAR1"};
inline constexpr form::ButtonName CLEAR2{"CLEAR2"};
inline constexpr form::ButtonName EXIT{"EXIT"};
inline constexpr form::FrameName Frame1{"Frame1"};
inline constexpr form::FrameName Frame2{"Frame2"};
inline constexpr form::FrameName Frame3{"Frame3"};

inline constexpr std::string_view kInputErrorMessage = "ONLY NUMERIC VALUES FOR INPUT, PLEASE";
inline constexpr std::string_view kInputErrorTitle = "ERROR IN INPUT";

// The running totals of the sales calculated since the window opened or was last reset.
struct SaleTotals {
  std::int16_t totalQuantity = 0;
  numeric::Currency totalDiscount;
  numeric::Currency totalCost;
  friend bool operator==(const SaleTotals&, const SaleTotals&) = default;
};

// The window's state and its click handlers. Every number goes through the numeric
// rules, every control through the surface passed in.
class SaleForm {
 public:
  // The settings are read from `settings` at every click.
  explicit SaleForm(numeric::RegionalSettingsSource settings = numeric::CurrentRegionalSettings)
      : settings_(std::move(settings)) {}

  // Prices the sale of the three entries and adds it to the totals; entries that are not
  // numbers bring the input error box and change nothing. A NumericOverflow leaves this
  // handler with the totals, captions and entries as they were.
  void CalculateClick(form::FormSurface& surface);
  // Empties the entries and the sale's results, and puts the focus in QUANTITY.
  void Clear1Click(form::FormSurface& surface);
  // As Clear1Click, and empties the totals' captions and resets the totals.
  void Clear2Click(form::FormSurface& surface);
  // Ends the program.
  void ExitClick(form::FormSurface& surface);

  const SaleTotals& Totals() const { return totals_; }

 private:
  numeric::RegionalSettingsSource settings_;
  SaleTotals totals_;
};

// The window's layout with the click handlers of `sale` bound to its buttons; `sale`
// must outlive the window.
form::FormLayout SaleLayout(SaleForm& sale);

}  // namespace bookcalc
