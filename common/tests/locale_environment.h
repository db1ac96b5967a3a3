// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Test helpers: explicit settings values, and a scoped change of the locale environment.

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "numeric.h"

namespace numeric::testing {

// Names the locale through LC_ALL for the scope, or sets the variables given, with the other
// locale variables unset, and puts every variable back as it was afterwards.
class ScopedLocaleEnvironment {
 public:
  explicit ScopedLocaleEnvironment(std::string_view localeName) : ScopedLocaleEnvironment({{"LC_ALL", localeName}}) {}

  explicit ScopedLocaleEnvironment(std::vector<std::pair<std::string, std::string_view>> variables) {
    std::vector<std::string> names{"LC_ALL", "LC_NUMERIC", "LC_MONETARY", "LANG"};
    for (const auto& [name, value] : variables) {
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    for (const std::string& name : names) {
      const char* value = std::getenv(name.c_str());
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name.c_str());
    }
    for (const auto& [name, value] : variables) setenv(name.c_str(), std::string(value).c_str(), 1);
  }
  ~ScopedLocaleEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  ScopedLocaleEnvironment(const ScopedLocaleEnvironment&) = delete;
  ScopedLocaleEnvironment& operator=(const ScopedLocaleEnvironment&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The settings that the environment naming this locale gives.
inline RegionalSettings SettingsOfLocale(std::string_view localeName) {
  ScopedLocaleEnvironment environment(localeName);
  return CurrentRegionalSettings();
}

// The settings that glibc's locales of these names give, written out, so that tests of the
// handlers need no locale installed; regional_settings_test checks them against the C
// library's own data.
inline RegionalSettings SettingsLike(std::string_view decimal, std::string_view grouping, std::string_view sizes,
                                     std::string_view symbol, int fractionDigits, CurrencyStyle positive,
                                     CurrencyStyle negative) {
  RegionalSettings settings;
  settings.decimalSeparator = decimal;
  settings.groupingSeparator = grouping;
  settings.digitGrouping = sizes;
  settings.currencySymbol = symbol;
  settings.currencyDecimalSeparator = decimal;
  settings.currencyGroupingSeparator = grouping;
  settings.currencyDigitGrouping = sizes;
  settings.currencyFractionDigits = fractionDigits;
  settings.positiveCurrency = std::move(positive);
  settings.negativeCurrency = std::move(negative);
  return settings;
}
// The settings of the worked examples: "$" before the amount with no blank, negative
// amounts in parentheses around symbol and amount, two fraction digits, period and comma
// in groups of three for numbers and money, the leading zero on.
inline RegionalSettings DollarSettings() {
  return SettingsLike(".", ",", "\3", "$", 2, {true, 0, SignPosition::BeforeAll, ""},
                      {true, 0, SignPosition::Parentheses, "-"});
}
inline RegionalSettings EnUsSettings() {
  return SettingsLike(".", ",", "\3\3", "$", 2, {true, 0, SignPosition::BeforeAll, ""},
                      {true, 0, SignPosition::BeforeAll, "-"});
}
inline RegionalSettings DeDeSettings() {
  return SettingsLike(",", ".", "\3\3", "€", 2, {false, 1, SignPosition::BeforeAll, ""},
                      {false, 1, SignPosition::BeforeAll, "-"});
}
inline RegionalSettings FrFrSettings() {
  return SettingsLike(",", "\u202F", "\3", "€", 2, {false, 1, SignPosition::BeforeAll, ""},
                      {false, 1, SignPosition::BeforeAll, "-"});
}
inline RegionalSettings EnInSettings() {
  return SettingsLike(".", ",", "\3\2", "₹", 2, {true, 0, SignPosition::BeforeAll, ""},
                      {true, 0, SignPosition::BeforeAll, "-"});
}
inline RegionalSettings JaJpSettings() {
  return SettingsLike(".", ",", "\3", "\uFFE5", 0, {true, 0, SignPosition::AfterSymbol, ""},
                      {true, 0, SignPosition::AfterSymbol, "-"});
}
inline RegionalSettings DeChSettings() {
  return SettingsLike(".", "\u2019", "\3\3", "CHF", 2, {true, 1, SignPosition::AfterSymbol, ""},
                      {true, 1, SignPosition::AfterSymbol, "-"});
}

// Each of the above with the name of the locale it stands for.
inline std::vector<std::pair<std::string, RegionalSettings>> WrittenOutSettings() {
  return {{"en_US.UTF-8", EnUsSettings()}, {"de_DE.UTF-8", DeDeSettings()}, {"fr_FR.UTF-8", FrFrSettings()},
          {"en_IN.UTF-8", EnInSettings()}, {"ja_JP.UTF-8", JaJpSettings()}, {"de_CH.UTF-8", DeChSettings()}};
}

// The written-out settings of the locale of that name; the C locale's for any other name.
inline RegionalSettings SettingsNamed(std::string_view localeName) {
  for (auto& [name, settings] : WrittenOutSettings()) {
    if (name == localeName) return settings;
  }
  return RegionalSettings{};
}

// Every locale installed on this machine whose character set is UTF-8, as `locale -a`
// names them, and the C locale. The list is whatever the installed C library ships.
inline const std::vector<std::string>& InstalledUtf8Locales() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> found;
    if (FILE* listing = popen("locale -a 2>/dev/null", "r")) {
      char line[256];
      while (std::fgets(line, sizeof line, listing) != nullptr) {
        std::string name(line);
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
        locale_t locale = newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(nullptr));
        if (locale == static_cast<locale_t>(nullptr)) continue;
        if (std::string_view(nl_langinfo_l(CODESET, locale)) == "UTF-8") found.push_back(name);
        freelocale(locale);
      }
      pclose(listing);
    }
    found.push_back("C");
    return found;
  }();
  return names;
}

}  // namespace numeric::testing
