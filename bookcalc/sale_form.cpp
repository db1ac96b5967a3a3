// SPDX-License-Identifier: GPL-3.0-or-later
#include "sale_form.h"

#include <optional>
#include <string>

namespace bookcalc {

using namespace numeric;

namespace {

// An entry that passed the test, as its value: the number it is in the user's conventions,
// else the number it is in the fixed syntax with the period (12.50 where the period groups
// thousands), else nothing, for a text that cannot be read without guessing.
std::optional<double> EntryValue(const std::string& text, const RegionalSettings& settings) {
  if (std::optional<double> value = ReadRegionalNumber(text, settings)) return value;
  return ReadRegionalNumber(text, RegionalSettings{});
}

}  // namespace

void SaleForm::CalculateClick(form::FormSurface& surface) {
  const RegionalSettings settings = settings_();
  const std::string quantityText = surface.GetText(QUANTITY);
  const std::string priceText = surface.GetText(PRICE);
  const std::string discountText = surface.GetText(DISCOUNT);
  // All three are tested on every click; one box however many fail.
  const bool quantityIsNumber = IsNumericText(quantityText, settings);
  const bool priceIsNumber = IsNumericText(priceText, settings);
  const bool discountIsNumber = IsNumericText(discountText, settings);
  if (!quantityIsNumber || !priceIsNumber || !discountIsNumber) {
    surface.ShowErrorBox(kInputErrorMessage, kInputErrorTitle);
    return;
  }
  const std::optional<double> quantityValue = EntryValue(quantityText, settings);
  const std::optional<double> priceValue = EntryValue(priceText, settings);
  const std::optional<double> discountValue = EntryValue(discountText, settings);
  if (!quantityValue || !priceValue || !discountValue) {
    surface.ShowErrorBox(kInputErrorMessage, kInputErrorTitle);
    return;
  }

  const std::int16_t quantity = RoundToInt16(*quantityValue);
  const Currency discountPercent = RoundToCurrency(*discountValue);
  const Currency price = RoundToCurrency(*priceValue);
  const Currency cost = MultiplyCurrencyByInt16(price, quantity);
  const double discountRate = DivideDouble(CurrencyToDouble(discountPercent), 100.0);
  const Currency discountAmount = RoundToCurrency(MultiplyDouble(CurrencyToDouble(cost), discountRate));
  const Currency discountedCost = SubtractCurrency(cost, discountAmount);

  // All three new totals first, stored together: a sum that overflows leaves every total
  // as it was, so the totals always agree with the sales shown.
  const SaleTotals updated{AddInt16(totals_.totalQuantity, quantity),
                           AddCurrency(totals_.totalDiscount, discountAmount),
                           AddCurrency(totals_.totalCost, discountedCost)};
  totals_ = updated;

  surface.SetCaption(COST, FormatMoney(cost, settings));
  surface.SetCaption(DISAMOUNT, FormatMoney(discountAmount, settings));
  surface.SetCaption(DISCOST, FormatMoney(discountedCost, settings));
  surface.SetCaption(TQUANTITY, FormatWholeNumber(totals_.totalQuantity, settings));
  surface.SetCaption(TDISCOUNT, FormatMoney(totals_.totalDiscount, settings));
  surface.SetCaption(TCOST, FormatMoney(totals_.totalCost, settings));
}

void SaleForm::Clear1Click(form::FormSurface& surface) {
  surface.SetText(QUANTITY, "");
  surface.SetText(DISCOUNT, "");
  surface.SetText(PRICE, "");
  surface.SetCaption(COST, "");
  surface.SetCaption(DISAMOUNT, "");
  surface.SetCaption(DISCOST, "");
  surface.SetFocus(QUANTITY);
}

void SaleForm::Clear2Click(form::FormSurface& surface) {
  Clear1Click(surface);
  surface.SetCaption(TQUANTITY, "");
  surface.SetCaption(TDISCOUNT, "");
  surface.SetCaption(TCOST, "");
  totals_ = SaleTotals{};
}

void SaleForm::ExitClick(form::FormSurface& surface) {
  surface.EndProgram();
}

}  // namespace bookcalc
