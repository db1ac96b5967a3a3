#pragma once

// Test helpers: explicit settings values, and a scoped change of the locale environment.

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "numeric.h"

namespace numeric::testing {

// Names the locale through LC_ALL for the scope, with the other locale variables unset,
// and puts every variable back as it was afterwards.
class ScopedLocaleEnvironment {
 public:
  explicit ScopedLocaleEnvironment(std::string_view localeName) : ScopedLocaleEnvironment({{"LC_ALL", localeName}}) {}

  explicit ScopedLocaleEnvironment(std::vector<std::pair<std::string, std::string_view>> variables) {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LC_MONETARY", "LANG"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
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

// The settings of the worked examples: "$" before the amount with no blank, negative
// amounts in parentheses around symbol and amount, two fraction digits, period and comma
// in groups of three for numbers and money, the leading zero on.
inline RegionalSettings DollarSettings() {
  RegionalSettings settings;
  settings.decimalSeparator = ".";
  settings.groupingSeparator = ",";
  settings.digitGrouping = "\3";
  settings.currencySymbol = "$";
  settings.currencyDecimalSeparator = ".";
  settings.currencyGroupingSeparator = ",";
  settings.currencyDigitGrouping = "\3";
  settings.currencyFractionDigits = 2;
  settings.positiveCurrency = {true, 0, SignPosition::BeforeAll, ""};
  settings.negativeCurrency = {true, 0, SignPosition::Parentheses, "-"};
  return settings;
}

// A decimal comma, a period between groups, the euro after the amount with a blank.
inline RegionalSettings EuroCommaSettings() {
  RegionalSettings settings;
  settings.decimalSeparator = ",";
  settings.groupingSeparator = ".";
  settings.digitGrouping = "\3";
  settings.currencySymbol = "€";
  settings.currencyDecimalSeparator = ",";
  settings.currencyGroupingSeparator = ".";
  settings.currencyDigitGrouping = "\3";
  settings.currencyFractionDigits = 2;
  settings.positiveCurrency = {false, 1, SignPosition::BeforeAll, ""};
  settings.negativeCurrency = {false, 1, SignPosition::BeforeAll, "-"};
  return settings;
}

// The UTF-8 locales the set-up step generates, each with its own money or number style.
inline const std::vector<std::string>& GeneratedLocales() {
  static const std::vector<std::string> names{"en_US.UTF-8",
                                              "de_DE.UTF-8",
                                              "fr_FR.UTF-8",
                                              "de_CH.UTF-8",
                                              "en_IN.UTF-8",
                                              "ja_JP.UTF-8",
                                              "sv_SE.UTF-8",
                                              "it_IT.UTF-8",
                                              "nl_NL.UTF-8",
                                              "pt_BR.UTF-8",
                                              "pl_PL.UTF-8",
                                              "ru_RU.UTF-8",
                                              "en_GB.UTF-8",
                                              "es_ES.UTF-8",
                                              "da_DK.UTF-8",
                                              "cs_CZ.UTF-8",
                                              "hu_HU.UTF-8",
                                              "nb_NO.UTF-8",
                                              "fi_FI.UTF-8",
                                              "el_GR.UTF-8",
                                              "tr_TR.UTF-8",
                                              "ko_KR.UTF-8",
                                              "C"};
  return names;
}

}  // namespace numeric::testing
