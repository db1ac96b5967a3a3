#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "locale_environment.h"
#include "numeric.h"

namespace numeric {
namespace {

using numeric::testing::ScopedLocaleEnvironment;

TEST(CurrentRegionalSettings, ContractExamples) {
  {
    ScopedLocaleEnvironment environment("en_US.UTF-8");
    const RegionalSettings settings = CurrentRegionalSettings();
    EXPECT_EQ(settings.currencySymbol, "$");
    EXPECT_EQ(settings.groupingSeparator, ",");
    EXPECT_EQ(settings.digitGrouping.substr(0, 1), "\3");
    EXPECT_EQ(FormatMoney(Currency::FromCount(-10'000), settings), "-$1.00");
  }
  {
    ScopedLocaleEnvironment environment("de_DE.UTF-8");
    const RegionalSettings settings = CurrentRegionalSettings();
    EXPECT_EQ(settings.decimalSeparator, ",");
    EXPECT_EQ(settings.groupingSeparator, ".");
    EXPECT_EQ(settings.currencySymbol, "€");
    EXPECT_FALSE(settings.positiveCurrency.symbolPrecedes);
    EXPECT_EQ(settings.positiveCurrency.separatedBySpace, 1);
    EXPECT_EQ(FormatMoney(Currency::FromCount(12'345'000), settings), "1.234,50 €");
  }
  {
    ScopedLocaleEnvironment environment("xx_YY.UTF-8");
    const RegionalSettings settings = CurrentRegionalSettings();
    const RegionalSettings cLocale;
    EXPECT_EQ(settings.decimalSeparator, cLocale.decimalSeparator);
    EXPECT_EQ(settings.currencySymbol, "");
    EXPECT_EQ(settings.currencyFractionDigits, 2);
    EXPECT_EQ(FormatMoney(Currency::FromCount(-12'345'000), settings), "-1234.50");
  }
}

TEST(CurrentRegionalSettings, UnspecifiedValuesFallBack) {
  ScopedLocaleEnvironment environment("C");
  const RegionalSettings settings = CurrentRegionalSettings();
  EXPECT_EQ(settings.decimalSeparator, ".");
  EXPECT_EQ(settings.groupingSeparator, "");
  EXPECT_EQ(settings.currencySymbol, "");
  EXPECT_EQ(settings.currencyDecimalSeparator, ".");
  EXPECT_EQ(settings.currencyGroupingSeparator, "");
  EXPECT_EQ(settings.currencyFractionDigits, 2);
  EXPECT_EQ(settings.negativeCurrency.signPosition, SignPosition::BeforeAll);
  EXPECT_EQ(settings.negativeCurrency.sign, "-");
  EXPECT_EQ(settings.negativeNumberStyle, NegativeNumberStyle::MinusBefore);
  EXPECT_TRUE(settings.leadingZero);
  EXPECT_EQ(FormatWholeNumber(-32768, settings), "-32768");
  EXPECT_EQ(FormatMoney(Currency::FromCount(5'000), settings), "0.50");
}

TEST(CurrentRegionalSettings, CategoriesComeFromTheirOwnVariables) {
  {
    ScopedLocaleEnvironment environment({{"LC_NUMERIC", "de_DE.UTF-8"}, {"LC_MONETARY", "en_US.UTF-8"}});
    const RegionalSettings settings = CurrentRegionalSettings();
    EXPECT_EQ(settings.decimalSeparator, ",");
    EXPECT_EQ(settings.currencySymbol, "$");
    EXPECT_EQ(settings.currencyDecimalSeparator, ".");
  }
  {
    ScopedLocaleEnvironment environment({{"LANG", "fr_FR.UTF-8"}, {"LC_MONETARY", "ja_JP.UTF-8"}});
    const RegionalSettings settings = CurrentRegionalSettings();
    EXPECT_EQ(settings.decimalSeparator, ",");
    EXPECT_EQ(settings.groupingSeparator, "\u202F");
    EXPECT_EQ(settings.currencySymbol, "\uFFE5");
    EXPECT_EQ(settings.currencyFractionDigits, 0);
  }
  {
    // LC_ALL outranks both.
    ScopedLocaleEnvironment environment(
        {{"LC_ALL", "en_US.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}, {"LANG", "fr_FR.UTF-8"}});
    EXPECT_EQ(CurrentRegionalSettings().decimalSeparator, ".");
  }
  {
    // An uninstalled monetary locale costs only its own category.
    ScopedLocaleEnvironment environment({{"LC_NUMERIC", "de_DE.UTF-8"}, {"LC_MONETARY", "xx_YY.UTF-8"}});
    const RegionalSettings settings = CurrentRegionalSettings();
    EXPECT_EQ(settings.decimalSeparator, ",");
    EXPECT_EQ(settings.currencySymbol, "");
  }
}

// Formats and the test follow the environment as it is at each call.
TEST(CurrentRegionalSettings, ReadAfreshAtEveryCall) {
  const double root2 = std::sqrt(2.0);
  {
    ScopedLocaleEnvironment environment("en_US.UTF-8");
    EXPECT_EQ(FormatGeneralNumber(root2), "1.4142135623731");
    EXPECT_TRUE(IsNumericText("$1,234.50"));
    EXPECT_EQ(FormatMoney(Currency::FromCount(12'345'000)), "$1,234.50");
    EXPECT_EQ(FormatWholeNumber(1234), "1,234");
  }
  {
    ScopedLocaleEnvironment environment("de_DE.UTF-8");
    EXPECT_EQ(FormatGeneralNumber(root2), "1,4142135623731");
    EXPECT_FALSE(IsNumericText("$1,234.50"));
    EXPECT_TRUE(IsNumericText("1.234,50 €"));
    EXPECT_EQ(FormatMoney(Currency::FromCount(12'345'000)), "1.234,50 €");
    EXPECT_EQ(FormatWholeNumber(1234), "1.234");
  }
  {
    ScopedLocaleEnvironment environment("en_US.UTF-8");
    EXPECT_EQ(FormatGeneralNumber(root2), "1.4142135623731");
  }
}

TEST(CurrentRegionalSettings, LeavesTheProcessLocaleAlone) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  {
    ScopedLocaleEnvironment environment("de_DE.UTF-8");
    (void)CurrentRegionalSettings();
  }
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

}  // namespace
}  // namespace numeric
