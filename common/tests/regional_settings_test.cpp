// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <monetary.h>
#include <stdlib.h>
#include <sys/wait.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "locale_environment.h"
#include "numeric.h"

namespace numeric {
namespace {

using numeric::testing::ScopedLocaleEnvironment;

// Checks the settings read from the environment's locale variables, and the text formatted with
// them, against real C library locales. A ScopedLocaleEnvironment sets the variables for one
// block, the settings are taken inside that block, and their fields or the formatted results are
// compared with literals. The environment and the process locale belong to the whole process, so
// these tests must not run on parallel threads. The en_US, de_DE, fr_FR and ja_JP UTF-8 locales
// have to be installed, and xx_YY must not be. Currency counts are ten-thousandths of a unit.
TEST(CurrentRegionalSettings, ContractExamples) {
  {
    ScopedLocaleEnvironment environment("en_US.UTF-8");
    const RegionalSettings settings = CurrentRegionalSettings();
    EXPECT_EQ(settings.currencySymbol, "$");
    EXPECT_EQ(settings.groupingSeparator, ",");
    // Each byte of the grouping string is a group size, so "\3" is the number three and not the
    // digit. Only the first byte is compared, as a locale may repeat the size.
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
    // 12'345'000 / 10'000 is 1234.5, padded to two fraction digits. The euro sign follows after
    // one space, as the two style checks above require.
    EXPECT_EQ(FormatMoney(Currency::FromCount(12'345'000), settings), "1.234,50 €");
  }
  {
    // No such locale is installed, so the settings must equal default-constructed ones where
    // compared, and the amount comes out with neither symbol nor grouping.
    ScopedLocaleEnvironment environment("xx_YY.UTF-8");
    const RegionalSettings settings = CurrentRegionalSettings();
    const RegionalSettings cLocale;
    EXPECT_EQ(settings.decimalSeparator, cLocale.decimalSeparator);
    EXPECT_EQ(settings.currencySymbol, "");
    EXPECT_EQ(settings.currencyFractionDigits, 2);
    EXPECT_EQ(FormatMoney(Currency::FromCount(-12'345'000), settings), "-1234.50");
  }
}

// The settings that the handlers' tests write out are the C library's own.
TEST(CurrentRegionalSettings, WrittenOutSettingsAreTheLocales) {
  for (const auto& [name, written] : numeric::testing::WrittenOutSettings()) {
    SCOPED_TRACE(name);
    const RegionalSettings real = numeric::testing::SettingsOfLocale(name);
    EXPECT_EQ(real.decimalSeparator, written.decimalSeparator);
    EXPECT_EQ(real.groupingSeparator, written.groupingSeparator);
    EXPECT_EQ(real.digitGrouping, written.digitGrouping);
    EXPECT_EQ(real.currencySymbol, written.currencySymbol);
    EXPECT_EQ(real.currencyDecimalSeparator, written.currencyDecimalSeparator);
    EXPECT_EQ(real.currencyGroupingSeparator, written.currencyGroupingSeparator);
    EXPECT_EQ(real.currencyDigitGrouping, written.currencyDigitGrouping);
    EXPECT_EQ(real.currencyFractionDigits, written.currencyFractionDigits);
    // Pairing the styles lets one loop compare both signs' layouts, always real against written.
    for (const auto& [realStyle, writtenStyle] : {std::pair{real.positiveCurrency, written.positiveCurrency},
                                                  std::pair{real.negativeCurrency, written.negativeCurrency}}) {
      EXPECT_EQ(realStyle.symbolPrecedes, writtenStyle.symbolPrecedes);
      EXPECT_EQ(realStyle.separatedBySpace, writtenStyle.separatedBySpace);
      EXPECT_EQ(realStyle.signPosition, writtenStyle.signPosition);
      EXPECT_EQ(realStyle.sign, writtenStyle.sign);
    }
  }
}

// The C locale leaves its monetary fields empty or at CHAR_MAX, meaning unspecified. Those values
// must not reach the formatter as they are: CHAR_MAX fraction digits become 2, and an empty
// negative sign becomes "-", without which a debt would look like a credit.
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
  // The lowest 16-bit value: its magnitude, 32768, does not fit a signed 16-bit integer, so
  // negating it in that type would go wrong.
  EXPECT_EQ(FormatWholeNumber(-32768, settings), "-32768");
  EXPECT_EQ(FormatMoney(Currency::FromCount(5'000), settings), "0.50");
}

TEST(CurrentRegionalSettings, CategoriesComeFromTheirOwnVariables) {
  {
    // The two categories disagree on purpose: the plain decimal separator must come from
    // LC_NUMERIC, and the currency symbol and currency separator from LC_MONETARY.
    ScopedLocaleEnvironment environment({{"LC_NUMERIC", "de_DE.UTF-8"}, {"LC_MONETARY", "en_US.UTF-8"}});
    const RegionalSettings settings = CurrentRegionalSettings();
    EXPECT_EQ(settings.decimalSeparator, ",");
    EXPECT_EQ(settings.currencySymbol, "$");
    EXPECT_EQ(settings.currencyDecimalSeparator, ".");
  }
  {
    // LANG stands in for categories without a variable of their own, so numbers are French,
    // grouped by a narrow no-break space, while money is Japanese, with a fullwidth yen sign and
    // no fraction digits.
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
}

// A category that names a locale which is not installed sends every category to C, as the
// C library's setlocale(LC_ALL, "") does: the program shows what the C library shows.
TEST(CurrentRegionalSettings, AMissingLocaleInAnyCategoryMeansCForAll) {
  // Copied into a string because a later setlocale call may overwrite the text that the returned
  // pointer refers to.
  const std::string processLocale = std::setlocale(LC_ALL, nullptr);
  for (const char* category : {"LC_MONETARY", "LC_NUMERIC", "LC_TIME"}) {
    SCOPED_TRACE(category);
    ScopedLocaleEnvironment environment({{"LANG", "de_DE.UTF-8"}, {category, "xx_YY.UTF-8"}});
    const RegionalSettings settings = CurrentRegionalSettings();
    // The C library's own view of the same environment.
    ASSERT_EQ(std::setlocale(LC_ALL, ""), nullptr);
    char money[64];
    // The failed setlocale above changed nothing, so strfmon and snprintf still format in the
    // process's current locale. 12'500.0 here is the same amount as the count 125'000'000 below.
    ASSERT_GE(strfmon(money, sizeof money, "%n", 12'500.0), 0);
    char whole[64];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
    // The apostrophe flag asks for the locale's digit grouping. It is a POSIX extension to ISO C,
    // hence the silenced format warning.
    std::snprintf(whole, sizeof whole, "%'d", 1000);
#pragma GCC diagnostic pop
    EXPECT_EQ(FormatMoney(Currency::FromCount(125'000'000), settings), money);
    EXPECT_EQ(FormatWholeNumber(1000, settings), whole);
    // The literals pin down the C locale's result itself, where the comparisons above show only
    // that both sides agree.
    EXPECT_EQ(FormatMoney(Currency::FromCount(125'000'000), settings), "12500.00");
    EXPECT_EQ(FormatWholeNumber(1000, settings), "1000");
    EXPECT_EQ(settings.decimalSeparator, ".");
  }
  std::setlocale(LC_ALL, processLocale.c_str());
}

// An entry set with putenv belongs to the caller, who may change it in place: the next
// call still sees the locale that it names.
TEST(CurrentRegionalSettings, SeesAPutenvEntryEditedInPlace) {
  ScopedLocaleEnvironment environment("en_US.UTF-8");
  // putenv stores this pointer rather than a copy, so the array has to be static: the environment
  // may refer to it after the function's locals are gone.
  static char entry[] = "LC_ALL=en_US.UTF-8";
  ASSERT_EQ(putenv(entry), 0);
  EXPECT_EQ(CurrentRegionalSettings().currencySymbol, "$");
  // All the entries are equally long, 18 characters and the NUL, so the copy fills the array
  // exactly. The pointer in the environment stays the same, so settings cached by address would be
  // stale here.
  std::memcpy(entry, "LC_ALL=de_DE.UTF-8", sizeof entry);
  EXPECT_EQ(CurrentRegionalSettings().currencySymbol, "€");
  std::memcpy(entry, "LC_ALL=en_US.UTF-8", sizeof entry);
  EXPECT_EQ(CurrentRegionalSettings().currencySymbol, "$");
  // The entry stops being a locale variable: the C locale.
  std::memcpy(entry, "LC_ALX=en_US.UTF-8", sizeof entry);
  EXPECT_EQ(CurrentRegionalSettings().currencySymbol, "");
  // The name must be LC_ALL again before unsetenv, which searches by name and would otherwise
  // leave the array in the environment.
  std::memcpy(entry, "LC_ALL=en_US.UTF-8", sizeof entry);
  unsetenv("LC_ALL");  // the scope puts its own value back
}

// Locales whose character set is not UTF-8, generated for the test into a folder of its
// own: every text of the locale data comes out as UTF-8.
TEST(CurrentRegionalSettings, TextsOfOtherCharacterSetsComeOutAsUtf8) {
  // A writable array, since mkdtemp replaces the six X characters in place.
  char folder[] = "/tmp/regional-settings-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  struct Row {
    std::string source, charmap, name, symbol, money;
  };
  // The yen row also shows rounding: 1234.5 with no fraction digits becomes 1,235, where rounding
  // half to even would give 1,234.
  const std::vector<Row> rows{
      {"de_DE", "ISO-8859-15", "de_DE.ISO-8859-15", "€", "1.234,50 €"},
      {"ja_JP", "EUC-JP", "ja_JP.EUC-JP", "\uFFE5", "\uFFE51,235"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string command =
        "localedef -c -i " + row.source + " -f " + row.charmap + " " + folder + "/" + row.name + " >/dev/null 2>&1";
    // localedef warns, and exits with 1, about the character sets' unmapped characters.
    const int status = std::system(command.c_str());
    // A shell killed by a signal fails the first condition, and a missing localedef, which the
    // shell reports as 127, fails the second.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << command;
    // LOCPATH makes glibc look for locales in the new folder, where LC_ALL's name matches the one
    // localedef wrote.
    ScopedLocaleEnvironment environment({{"LOCPATH", folder}, {"LC_ALL", row.name}});
    // The lambda limits the leak exemption to this one call and still lets the result be const.
    const RegionalSettings settings = [] {
#if defined(__SANITIZE_ADDRESS__)
      // glibc's newlocale keeps the parsed LOCPATH of every call (some 30 bytes) for good.
      const __lsan::ScopedDisabler glibcKeepsTheLocalePath;
#endif
      return CurrentRegionalSettings();
    }();
    EXPECT_EQ(settings.currencySymbol, row.symbol);
    EXPECT_EQ(FormatMoney(Currency::FromCount(12'345'000), settings), row.money);
  }
  EXPECT_EQ(std::system((std::string("rm -rf ") + folder).c_str()), 0);
}

// Formats and the test follow the environment as it is at each call.
TEST(CurrentRegionalSettings, ReadAfreshAtEveryCall) {
  const double root2 = std::sqrt(2.0);
  {
    ScopedLocaleEnvironment environment("en_US.UTF-8");
    // Rounded to 15 significant digits, 1.4142135623730951 is 1.41421356237310, and the trailing
    // zero is dropped.
    EXPECT_EQ(FormatGeneralNumber(root2), "1.4142135623731");
    EXPECT_TRUE(IsNumericText("$1,234.50"));
    EXPECT_EQ(FormatMoney(Currency::FromCount(12'345'000)), "$1,234.50");
    EXPECT_EQ(FormatWholeNumber(1234), "1,234");
  }
  {
    ScopedLocaleEnvironment environment("de_DE.UTF-8");
    EXPECT_EQ(FormatGeneralNumber(root2), "1,4142135623731");
    // The same text changes its answer with the environment: the dollar sign is not the German
    // symbol, and the two separators swap roles.
    EXPECT_FALSE(IsNumericText("$1,234.50"));
    EXPECT_TRUE(IsNumericText("1.234,50 €"));
    EXPECT_EQ(FormatMoney(Currency::FromCount(12'345'000)), "1.234,50 €");
    EXPECT_EQ(FormatWholeNumber(1234), "1.234");
  }
  {
    // Going back to the first locale catches settings kept from the German block.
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
  // Compared after the scope has ended, so a change made by either the call or the scope would
  // show.
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

}  // namespace
}  // namespace numeric
