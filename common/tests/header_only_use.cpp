// SPDX-License-Identifier: GPL-3.0-or-later
// Sees nothing but the chief header, and calls every operation through it.
#include "numeric.h"

// Computes a discounted total, a square root and an overflow through the header alone, and returns
// 0 only if every result is as expected.
int main() {
  using namespace numeric;
  const RegionalSettings settings = CurrentRegionalSettings();
  const Currency price = RoundToCurrency(ReadLeadingNumber("12.50"));
  const Currency cost = MultiplyCurrencyByInt16(price, RoundToInt16(3.0));
  const Currency discount = RoundToCurrency(MultiplyDouble(CurrencyToDouble(cost), DivideDouble(10.0, 100.0)));
  const Currency total = AddCurrency(SubtractCurrency(cost, discount), Currency{});
  const double side = RaiseToPower(AddDouble(RaiseToPower(3.0, 2.0), RaiseToPower(4.0, 2.0)), 0.5);
  // 12.50 times 3 is 37.50, less 10 percent is 33.75, held as 337'500 ten-thousandths; side is the
  // root of 9 + 16. Default settings keep those two expected texts independent of the
  // environment's locale.
  const bool ok = IsNumericText("12.50", settings) && total.count == 337'500 && AddInt16(1, 2) == 3 &&
                  FormatGeneralNumber(side, RegionalSettings{}) == "5" &&
                  FormatMoney(total, RegionalSettings{}) == "33.75" && FormatWholeNumber(3, settings) == "3";
  bool overflowRaised = false;
  try {
    (void)AddInt16(32767, 1);
  } catch (const NumericOverflow&) {
    overflowRaised = true;
  }
  return ok && overflowRaised ? 0 : 1;
}
