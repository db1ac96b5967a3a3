// The user's regional settings, from the C library's locale data for the locale that the
// environment names.

#ifndef _GNU_SOURCE
#define _GNU_SOURCE  // the monetary nl_langinfo items
#endif

#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "numeric.h"

namespace numeric {
namespace {

// An integer item of the locale data: its first byte, or nothing where the locale leaves
// it unspecified (CHAR_MAX, which nl_langinfo gives as the byte 0xFF or 127).
int IntegerItem(nl_item item, locale_t locale, int unspecified) {
  const char* text = nl_langinfo_l(item, locale);
  if (text == nullptr) return unspecified;
  const auto byte = static_cast<unsigned char>(text[0]);
  return byte >= 127 ? unspecified : byte;
}

std::string TextItem(nl_item item, locale_t locale) {
  const char* text = nl_langinfo_l(item, locale);
  return text == nullptr ? std::string() : std::string(text);
}

SignPosition SignPositionItem(nl_item item, locale_t locale) {
  const int value = IntegerItem(item, locale, static_cast<int>(SignPosition::BeforeAll));
  return value <= 4 ? static_cast<SignPosition>(value) : SignPosition::BeforeAll;
}

CurrencyStyle CurrencyStyleItems(locale_t locale, nl_item precedes, nl_item separated, nl_item position, nl_item sign) {
  CurrencyStyle style;
  style.symbolPrecedes = IntegerItem(precedes, locale, 1) != 0;
  const int separation = IntegerItem(separated, locale, 0);
  style.separatedBySpace = static_cast<std::uint8_t>(separation <= 2 ? separation : 0);
  style.signPosition = SignPositionItem(position, locale);
  style.sign = TextItem(sign, locale);
  return style;
}

// Each category on its own, so that a monetary locale that is not installed does not
// cost the numeric one, nor the other way round.
locale_t OpenCategory(int mask) {
  locale_t locale = newlocale(mask, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) locale = newlocale(mask, "C", static_cast<locale_t>(nullptr));
  return locale;
}

RegionalSettings ReadSettings() {
  RegionalSettings settings;
  if (locale_t numeric = OpenCategory(LC_NUMERIC_MASK); numeric != static_cast<locale_t>(nullptr)) {
    if (std::string decimal = TextItem(RADIXCHAR, numeric); !decimal.empty()) settings.decimalSeparator = decimal;
    settings.groupingSeparator = TextItem(THOUSEP, numeric);
    settings.digitGrouping = TextItem(GROUPING, numeric);
    freelocale(numeric);
  }
  if (locale_t monetary = OpenCategory(LC_MONETARY_MASK); monetary != static_cast<locale_t>(nullptr)) {
    settings.currencySymbol = TextItem(CURRENCY_SYMBOL, monetary);
    settings.currencyDecimalSeparator = TextItem(MON_DECIMAL_POINT, monetary);
    if (settings.currencyDecimalSeparator.empty()) settings.currencyDecimalSeparator = settings.decimalSeparator;
    settings.currencyGroupingSeparator = TextItem(MON_THOUSANDS_SEP, monetary);
    settings.currencyDigitGrouping = TextItem(MON_GROUPING, monetary);
    settings.currencyFractionDigits = IntegerItem(FRAC_DIGITS, monetary, 2);
    settings.positiveCurrency = CurrencyStyleItems(monetary, P_CS_PRECEDES, P_SEP_BY_SPACE, P_SIGN_POSN, POSITIVE_SIGN);
    settings.negativeCurrency = CurrencyStyleItems(monetary, N_CS_PRECEDES, N_SEP_BY_SPACE, N_SIGN_POSN, NEGATIVE_SIGN);
    if (settings.negativeCurrency.sign.empty()) settings.negativeCurrency.sign = "-";
    freelocale(monetary);
  }
  return settings;
}

// The variables that decide which locale "" names. All begin with 'L', which lets one
// pass over the environment skip nearly every other variable at its first byte.
constexpr std::array<std::string_view, 5> kLocaleVariables{"LC_ALL", "LC_NUMERIC", "LC_MONETARY", "LANG", "LOCPATH"};

using LocaleVariables = std::array<const char*, kLocaleVariables.size()>;  // values, or null when unset

LocaleVariables ReadLocaleVariables() {
  LocaleVariables values{};
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const char* text = *entry;
    if (text[0] != 'L') continue;
    for (std::size_t i = 0; i < kLocaleVariables.size(); ++i) {
      const std::string_view name = kLocaleVariables[i];
      if (std::string_view(text).starts_with(name) && text[name.size()] == '=') {
        // The first definition wins, as for getenv.
        if (values[i] == nullptr) values[i] = text + name.size() + 1;
        break;
      }
    }
  }
  return values;
}

struct RememberedSettings {
  bool valid = false;
  // The environment's array of "NAME=value" pointers at the last reading. setenv,
  // unsetenv and putenv all change a pointer in it, or the array itself.
  std::vector<char*> environment;
  LocaleVariables values{};
  std::array<std::string, kLocaleVariables.size()> valueTexts;
  RegionalSettings settings;

  bool EnvironmentUnchanged() const {
    std::size_t count = 0;
    if (environ != nullptr) {
      while (environ[count] != nullptr) ++count;
    }
    return count + 1 == environment.size() && std::equal(environment.begin(), environment.end() - 1, environ);
  }
  bool SameLocaleVariables(const LocaleVariables& now) const {
    for (std::size_t i = 0; i < now.size(); ++i) {
      if ((now[i] != nullptr) != (values[i] != nullptr) || (now[i] != nullptr && valueTexts[i] != now[i])) {
        return false;
      }
    }
    return true;
  }
  void Remember(const LocaleVariables& now) {
    environment.clear();
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) environment.push_back(*entry);
    environment.push_back(nullptr);
    values = now;
    for (std::size_t i = 0; i < now.size(); ++i) valueTexts[i] = now[i] != nullptr ? now[i] : "";
  }
};

}  // namespace

RegionalSettings CurrentRegionalSettings() {
  // Opening a locale costs microseconds; seeing that the environment is as it was costs
  // nanoseconds. The settings are read again whenever a variable that names the locale
  // has changed, so each call still sees the environment as it is now.
  thread_local RememberedSettings remembered;
  if (remembered.valid && remembered.EnvironmentUnchanged()) return remembered.settings;
  const LocaleVariables now = ReadLocaleVariables();
  if (!remembered.valid || !remembered.SameLocaleVariables(now)) {
    remembered.settings = ReadSettings();
    remembered.valid = true;
  }
  remembered.Remember(now);
  return remembered.settings;
}

}  // namespace numeric
