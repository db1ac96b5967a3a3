// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "locale_environment.h"
#include "recording_surface.h"
#include "sale_form.h"
#include "sale_results.h"

namespace bookcalc {
namespace {

using form::testing::ProgramEnded;
using form::testing::RecordingSurface;
using numeric::Currency;
using numeric::NumericOverflow;
using numeric::RegionalSettings;
using numeric::testing::EnUsSettings;
using numeric::testing::SettingsNamed;

// The six result captions on the fake surface, "" for one never set.
std::vector<std::string> ShownResults(const RecordingSurface& surface) {
  std::vector<std::string> shown;
  for (const char* name : testing::kResultLabelNames) {
    const auto found = surface.captions.find(name);
    shown.push_back(found == surface.captions.end() ? "" : found->second);
  }
  return shown;
}

// The calls of the clear handler, which the clear-sale handler makes first.
const std::vector<std::string> kClearCalls{
    "SetText QUANTITY \"\"",     "SetText DISCOUNT \"\"",   "SetText PRICE \"\"", "SetCaption COST \"\"",
    "SetCaption DISAMOUNT \"\"", "SetCaption DISCOST \"\"", "SetFocus QUANTITY",
};

// Every test names the settings it means, written out; the default is en_US's.
class SaleHandlersTest : public ::testing::Test {
 protected:
  void Enter(std::string quantity, std::string price, std::string discount) {
    surface.Text(QUANTITY) = std::move(quantity);
    surface.Text(PRICE) = std::move(price);
    surface.Text(DISCOUNT) = std::move(discount);
  }
  void Calculate() {
    surface.calls.clear();
    sale.CalculateClick(surface);
  }
  std::vector<std::string> Results() const { return ShownResults(surface); }

  // The settings each click reads; a test may change them between clicks.
  RegionalSettings settings = EnUsSettings();
  RecordingSurface surface;
  SaleForm sale{[this] { return settings; }};
};

TEST_F(SaleHandlersTest, TypicalSaleInTheOrderOfItsSteps) {
  Enter("3", "12.50", "10");
  Calculate();
  EXPECT_EQ(surface.calls, (std::vector<std::string>{
                               "GetText QUANTITY",
                               "GetText PRICE",
                               "GetText DISCOUNT",
                               "SetCaption COST \"$37.50\"",
                               "SetCaption DISAMOUNT \"$3.75\"",
                               "SetCaption DISCOST \"$33.75\"",
                               "SetCaption TQUANTITY \"3\"",
                               "SetCaption TDISCOUNT \"$3.75\"",
                               "SetCaption TCOST \"$33.75\"",
                           }));
  EXPECT_EQ(sale.Totals(), (SaleTotals{3, Currency::FromCount(37'500), Currency::FromCount(337'500)}));

  // The same entries again add the same sale again; entries and focus are left alone.
  Calculate();
  EXPECT_EQ(Results(), (std::vector<std::string>{"$37.50", "$3.75", "$33.75", "6", "$7.50", "$67.50"}));
  EXPECT_EQ(surface.Text(QUANTITY), "3");
  EXPECT_TRUE(surface.CallsStartingWith("SetText").empty());
  EXPECT_TRUE(surface.CallsStartingWith("SetFocus").empty());
}

// One sale on fresh totals: the six captions in en_US's style.
TEST_F(SaleHandlersTest, SalesFromTheirEntries) {
  struct Row {
    std::string quantity, price, discount;
    std::vector<std::string> shown;  // COST, DISAMOUNT, DISCOST, TQUANTITY, TDISCOUNT, TCOST
  };
  const std::vector<Row> rows{
      // the quantity rounds half to even
      {"2.5", "10", "0", {"$20.00", "$0.00", "$20.00", "2", "$0.00", "$20.00"}},
      {"3.5", "10", "0", {"$40.00", "$0.00", "$40.00", "4", "$0.00", "$40.00"}},
      {"0.4", "10", "10", {"$0.00", "$0.00", "$0.00", "0", "$0.00", "$0.00"}},
      // percentages of all signs and sizes
      {"1", "20", "100", {"$20.00", "$20.00", "$0.00", "1", "$20.00", "$0.00"}},
      {"1", "20", "150", {"$20.00", "$30.00", "-$10.00", "1", "$30.00", "-$10.00"}},
      {"1", "20", "-10", {"$20.00", "-$2.00", "$22.00", "1", "-$2.00", "$22.00"}},
      {"-2", "5", "10", {"-$10.00", "-$1.00", "-$9.00", "-2", "-$1.00", "-$9.00"}},
      // the percentage and the price are rounded to four places before anything else
      {"3", "1", "33.333333", {"$3.00", "$1.00", "$2.00", "3", "$1.00", "$2.00"}},
      {"10000", "1.23456", "0", {"$12,346.00", "$0.00", "$12,346.00", "10,000", "$0.00", "$12,346.00"}},
      {"1", "10", "33.33", {"$10.00", "$3.33", "$6.67", "1", "$3.33", "$6.67"}},
      // a cost of 10.05 at 12.5 per cent: the discount is the exact product's rounding
      {"1", "10.05", "12.5", {"$10.05", "$1.26", "$8.79", "1", "$1.26", "$8.79"}},
      // entries count as what they mean in the user's conventions
      {"1,000", "2", "0", {"$2,000.00", "$0.00", "$2,000.00", "1,000", "$0.00", "$2,000.00"}},
      {"2", "1,234.5", "0", {"$2,469.00", "$0.00", "$2,469.00", "2", "$0.00", "$2,469.00"}},
      {"2", "$5", "0", {"$10.00", "$0.00", "$10.00", "2", "$0.00", "$10.00"}},
      {"(5)", "2", "0", {"-$10.00", "$0.00", "-$10.00", "-5", "$0.00", "-$10.00"}},
      {"5-", "2", "0", {"-$10.00", "$0.00", "-$10.00", "-5", "$0.00", "-$10.00"}},
      {"1e3", "1", "0", {"$1,000.00", "$0.00", "$1,000.00", "1,000", "$0.00", "$1,000.00"}},
      {"&H10", "1e1", "1D1", {"$160.00", "$16.00", "$144.00", "16", "$16.00", "$144.00"}},
      {" 3 ", "\t12.50\n", "10", {"$37.50", "$3.75", "$33.75", "3", "$3.75", "$33.75"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("quantity \"" + row.quantity + "\", price \"" + row.price + "\", discount \"" + row.discount + "\"");
    SaleForm fresh{EnUsSettings};
    RecordingSurface window;
    window.Enter({{QUANTITY, row.quantity}, {PRICE, row.price}, {DISCOUNT, row.discount}});
    fresh.CalculateClick(window);
    EXPECT_EQ(window.CallsStartingWith("ShowErrorBox").size(), 0u);
    EXPECT_EQ(ShownResults(window), row.shown);
  }
}

TEST_F(SaleHandlersTest, TotalsAddTheFourDecimalValuesNotTheShownTexts) {
  Enter("1", "10", "33.33");
  for (int i = 0; i < 3; ++i) Calculate();
  EXPECT_EQ(sale.Totals(), (SaleTotals{3, Currency::FromCount(99'990), Currency::FromCount(200'010)}));
  EXPECT_EQ(Results(), (std::vector<std::string>{"$10.00", "$3.33", "$6.67", "3", "$10.00", "$20.00"}));
}

// What the clerk types is what is priced, in every setting: the entries of a sale of 3
// books less 10 per cent, and where the text cannot be read without guessing, the box.
TEST_F(SaleHandlersTest, EntriesMeanWhatTheyMeanInTheUsersSetting) {
  struct Row {
    std::string locale, quantity, price;
    std::string cost;  // "" for the error box
  };
  const std::vector<Row> rows{
      {"en_US.UTF-8", "3", "12.50", "$37.50"},
      {"en_US.UTF-8", "3", "12,50", ""},  // the comma does not separate a group of three
      {"de_DE.UTF-8", "3", "12,50", "37,50 €"},
      {"de_DE.UTF-8", "3", "1.234,50 €", "3.703,50 €"},
      {"de_DE.UTF-8", "3", "12.50", "37,50 €"},  // no grouped number; the fixed syntax reads it
      {"de_DE.UTF-8", "1.000", "1", "1.000,00 €"},
      {"fr_FR.UTF-8", "3", "12,50", "37,50 €"},
      {"fr_FR.UTF-8", "3", "12.50", ""},  // the period is no number character there
      {"en_IN.UTF-8", "1", "1,23,456", "₹1,23,456.00"},
      {"de_CH.UTF-8", "3", "12.50", "CHF 37.50"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.locale + ": quantity \"" + row.quantity + "\", price \"" + row.price + "\"");
    SaleForm fresh{[&row] { return SettingsNamed(row.locale); }};
    RecordingSurface window;
    window.Enter({{QUANTITY, row.quantity}, {PRICE, row.price}, {DISCOUNT, "10"}});
    fresh.CalculateClick(window);
    EXPECT_EQ(window.CallsStartingWith("ShowErrorBox").size(), row.cost.empty() ? 1u : 0u);
    EXPECT_EQ(window.Caption(COST), row.cost);
  }
}

TEST_F(SaleHandlersTest, EntriesReadAfreshAtEachClick) {
  settings = SettingsNamed("de_DE.UTF-8");
  Enter("2", "12,50", "0");
  Calculate();
  EXPECT_EQ(surface.Caption(COST), "25,00 €");
  // The settings are read afresh at each click.
  settings = EnUsSettings();
  Enter("1", "1", "0");
  Calculate();
  EXPECT_EQ(Results(), (std::vector<std::string>{"$1.00", "$0.00", "$1.00", "3", "$0.00", "$26.00"}));
  settings = SettingsNamed("ja_JP.UTF-8");
  Calculate();
  EXPECT_EQ(Results(), (std::vector<std::string>{"\uFFE51", "\uFFE50", "\uFFE51", "4", "\uFFE50", "\uFFE527"}));
}

// Entries that are not numbers: one box, whatever failed, and nothing changed.
TEST_F(SaleHandlersTest, NonNumericEntriesBringOneErrorBoxAndChangeNothing) {
  Enter("3", "12.50", "10");
  Calculate();
  const std::vector<std::string> before = Results();
  const SaleTotals totalsBefore = sale.Totals();
  struct Row {
    std::string quantity, price, discount;
  };
  const std::vector<Row> rows{
      {"", "12.50", "10"}, {"3", "", "10"},        {"3", "12.50", ""},       {"", "", ""},
      {"abc", "x", "10%"}, {"   ", "12.50", "10"}, {"1.2.3", "12.50", "10"}, {"3", "12.50 $", "1 0"},
      {"3", "€5", "10"},   {"--3", "12.50", "10"}, {"3", "12,50", "10"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("quantity \"" + row.quantity + "\", price \"" + row.price + "\", discount \"" + row.discount + "\"");
    Enter(row.quantity, row.price, row.discount);
    bool captionsWhileOpen = false;
    surface.whileErrorBoxOpen = [&] { captionsWhileOpen = Results() == before; };
    Calculate();
    EXPECT_EQ(surface.calls, (std::vector<std::string>{
                                 "GetText QUANTITY",
                                 "GetText PRICE",
                                 "GetText DISCOUNT",
                                 "ShowErrorBox \"ONLY NUMERIC VALUES FOR INPUT, PLEASE\" \"ERROR IN INPUT\"",
                             }));
    EXPECT_TRUE(captionsWhileOpen);
    EXPECT_EQ(Results(), before);
    EXPECT_EQ(sale.Totals(), totalsBefore);
    EXPECT_EQ(surface.Text(QUANTITY), row.quantity);
  }
}

// Every point where a sale can leave a type's range: the click stops there, and the
// totals, the captions and the entries stay as they were, the totals included where the
// failing sum is the second or third.
TEST_F(SaleHandlersTest, OverflowAtAnyPointChangesNothing) {
  struct Row {
    std::string name;
    std::vector<std::array<std::string, 3>> earlierSales;  // quantity, price, discount
    std::array<std::string, 3> failingSale;
  };
  const std::vector<Row> rows{
      {"quantity beyond 16 bits", {}, {"32767.5", "1", "0"}},
      {"negative quantity beyond 16 bits", {}, {"-32769", "1", "0"}},
      {"price beyond the double range", {}, {"1", "1E309", "0"}},
      {"price beyond the Currency range", {}, {"1", "1E15", "0"}},
      {"percentage beyond the Currency range", {}, {"1", "1", "922337203685478"}},
      {"cost beyond the Currency range", {}, {"2", "922337203685477", "0"}},
      {"discount beyond the Currency range", {}, {"1", "900000000000000", "200"}},
      {"discounted cost beyond the Currency range", {}, {"1", "900000000000000", "-10"}},
      {"total quantity", {{"32767", "0", "0"}}, {"1", "0", "0"}},
      {"total discount", {{"1", "900000000000000", "100"}}, {"1", "900000000000000", "100"}},
      {"total cost", {{"1", "900000000000000", "0"}}, {"1", "900000000000000", "0"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SaleForm fresh{EnUsSettings};
    RecordingSurface window;
    for (const auto& [quantity, price, discount] : row.earlierSales) {
      window.Enter({{QUANTITY, quantity}, {PRICE, price}, {DISCOUNT, discount}});
      fresh.CalculateClick(window);
    }
    const auto captionsBefore = window.captions;
    const SaleTotals totalsBefore = fresh.Totals();
    const auto& [quantity, price, discount] = row.failingSale;
    window.Enter({{QUANTITY, quantity}, {PRICE, price}, {DISCOUNT, discount}});
    const auto textsBefore = window.texts;
    window.calls.clear();
    EXPECT_THROW(fresh.CalculateClick(window), NumericOverflow);
    EXPECT_EQ(fresh.Totals(), totalsBefore);
    EXPECT_EQ(window.captions, captionsBefore);
    EXPECT_EQ(window.texts, textsBefore);
    EXPECT_TRUE(window.CallsStartingWith("Set").empty());
    EXPECT_TRUE(window.CallsStartingWith("ShowErrorBox").empty());
  }
}

TEST_F(SaleHandlersTest, ClearEmptiesTheSaleAndKeepsTheTotals) {
  Enter("3", "12.50", "10");
  Calculate();
  surface.calls.clear();
  sale.Clear1Click(surface);
  EXPECT_EQ(surface.calls, kClearCalls);
  EXPECT_EQ(Results(), (std::vector<std::string>{"", "", "", "3", "$3.75", "$33.75"}));
  EXPECT_EQ(sale.Totals().totalQuantity, 3);
}

TEST_F(SaleHandlersTest, ClearSaleAlsoResetsTheTotals) {
  Enter("3", "12.50", "10");
  Calculate();
  Calculate();
  surface.calls.clear();
  sale.Clear2Click(surface);
  std::vector<std::string> expected = kClearCalls;
  expected.insert(expected.end(), {"SetCaption TQUANTITY \"\"", "SetCaption TDISCOUNT \"\"", "SetCaption TCOST \"\""});
  EXPECT_EQ(surface.calls, expected);
  EXPECT_EQ(sale.Totals(), SaleTotals{});
  EXPECT_EQ(surface.focus, QUANTITY.name);
  EXPECT_EQ(Results(), std::vector<std::string>(6, ""));

  // The next sale's totals are that sale alone.
  Enter("2", "5", "0");
  Calculate();
  EXPECT_EQ(Results(), (std::vector<std::string>{"$10.00", "$0.00", "$10.00", "2", "$0.00", "$10.00"}));
}

TEST_F(SaleHandlersTest, ExitEndsTheProgramAndDoesNothingElse) {
  Enter("3", "12.50", "10");
  surface.calls.clear();
  EXPECT_THROW(sale.ExitClick(surface), ProgramEnded);
  EXPECT_EQ(surface.calls, std::vector<std::string>{"EndProgram"});
}

}  // namespace
}  // namespace bookcalc
