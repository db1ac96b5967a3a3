#include "sale_form.h"

namespace bookcalc {

using namespace numeric;

void SaleForm::CalculateClick(form::FormSurface& surface) {
  const std::string quantityText = surface.GetText(QUANTITY);
  const std::string priceText = surface.GetText(PRICE);
  const std::string discountText = surface.GetText(DISCOUNT);
  // All three are tested on every click; one box however many fail.
  const bool quantityIsNumber = IsNumericText(quantityText);
  const bool priceIsNumber = IsNumericText(priceText);
  const bool discountIsNumber = IsNumericText(discountText);
  if (!quantityIsNumber || !priceIsNumber || !discountIsNumber) {
    surface.ShowErrorBox(kInputErrorMessage, kInputErrorTitle);
    return;
  }

  const std::int16_t quantity = RoundToInt16(ReadLeadingNumber(quantityText));
  const Currency discountPercent = RoundToCurrency(ReadLeadingNumber(discountText));
  const Currency price = RoundToCurrency(ReadLeadingNumber(priceText));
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

  surface.SetCaption(COST, FormatMoney(cost));
  surface.SetCaption(DISAMOUNT, FormatMoney(discountAmount));
  surface.SetCaption(DISCOST, FormatMoney(discountedCost));
  surface.SetCaption(TQUANTITY, FormatWholeNumber(totals_.totalQuantity));
  surface.SetCaption(TDISCOUNT, FormatMoney(totals_.totalDiscount));
  surface.SetCaption(TCOST, FormatMoney(totals_.totalCost));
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
