// SPDX-License-Identifier: GPL-3.0-or-later
// The user's regional settings, from the C library's locale data for the locale that the
// environment names.

#ifndef _GNU_SOURCE
#define _GNU_SOURCE  // the monetary nl_langinfo items
#endif

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "numeric.h"

namespace numeric {
namespace {

// Turns texts of the locale data into UTF-8, from the character set that the locale's
// data is written in.
class ToUtf8 {
 public:
  explicit ToUtf8(std::string_view codeset) {
    if (codeset != "UTF-8" && codeset != "ANSI_X3.4-1968" && !codeset.empty()) {
      converter_ = iconv_open("UTF-8", std::string(codeset).c_str());
    }
  }
  ~ToUtf8() {
    if (converter_ != kNone) iconv_close(converter_);
  }
  ToUtf8(const ToUtf8&) = delete;
  ToUtf8& operator=(const ToUtf8&) = delete;

  // The text in UTF-8; a text the converter cannot take stays as it is.
  std::string operator()(std::string text) const {
    if (converter_ == kNone || text.empty()) return text;
    iconv(converter_, nullptr, nullptr, nullptr, nullptr);
    std::string converted(text.size() * 4 + 8, '\0');  // four bytes per character at most
    char* in = text.data();
    std::size_t inLeft = text.size();
    char* out = converted.data();
    std::size_t outLeft = converted.size();
    if (iconv(converter_, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) return text;
    converted.resize(converted.size() - outLeft);
    return converted;
  }

 private:
  // iconv's own value for "no converter".
  static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)
  iconv_t converter_ = kNone;
};

// An integer item of the locale data: its first byte, or nothing where the locale leaves
// it unspecified (CHAR_MAX, which nl_langinfo gives as the byte 0xFF or 127).
int IntegerItem(nl_item item, locale_t locale, int unspecified) {
  const char* text = nl_langinfo_l(item, locale);
  if (text == nullptr) return unspecified;
  const auto byte = static_cast<unsigned char>(text[0]);
  return byte >= 127 ? unspecified : byte;
}

std::string TextItem(nl_item item, locale_t locale, const ToUtf8& toUtf8) {
  const char* text = nl_langinfo_l(item, locale);
  return text == nullptr ? std::string() : toUtf8(text);
}

// Grouping strings are sizes, not text: never converted.
std::string GroupingItem(nl_item item, locale_t locale) {
  const char* text = nl_langinfo_l(item, locale);
  return text == nullptr ? std::string() : std::string(text);
}

SignPosition SignPositionItem(nl_item item, locale_t locale) {
  const int value = IntegerItem(item, locale, static_cast<int>(SignPosition::BeforeAll));
  return value <= 4 ? static_cast<SignPosition>(value) : SignPosition::BeforeAll;
}

CurrencyStyle CurrencyStyleItems(locale_t locale, const ToUtf8& toUtf8, nl_item precedes, nl_item separated,
                                 nl_item position, nl_item sign) {
  CurrencyStyle style;
  style.symbolPrecedes = IntegerItem(precedes, locale, 1) != 0;
  const int separation = IntegerItem(separated, locale, 0);
  style.separatedBySpace = static_cast<std::uint8_t>(separation <= 2 ? separation : 0);
  style.signPosition = SignPositionItem(position, locale);
  style.sign = TextItem(sign, locale, toUtf8);
  return style;
}

// The character set that one category's texts are written in: that of the locale the
// category was taken from, which may differ from the whole locale's LC_CTYPE.
std::string CodesetOf(locale_t locale, int category) {
  const char* name = nl_langinfo_l(_NL_LOCALE_NAME(category), locale);
  locale_t characters = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr));
  if (characters == static_cast<locale_t>(nullptr)) return nl_langinfo_l(CODESET, locale);
  std::string codeset = nl_langinfo_l(CODESET, characters);
  freelocale(characters);
  return codeset;
}

RegionalSettings ReadSettings() {
  // The C library takes the environment's locale as a whole: where one category names a
  // locale that is not installed, setlocale(LC_ALL, "") fails and every category stays C.
  locale_t locale = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return RegionalSettings{};

  RegionalSettings settings;
  {
    const ToUtf8 toUtf8(CodesetOf(locale, LC_NUMERIC));
    if (std::string decimal = TextItem(RADIXCHAR, locale, toUtf8); !decimal.empty()) {
      settings.decimalSeparator = decimal;
    }
    settings.groupingSeparator = TextItem(THOUSEP, locale, toUtf8);
    settings.digitGrouping = GroupingItem(GROUPING, locale);
  }
  {
    const ToUtf8 toUtf8(CodesetOf(locale, LC_MONETARY));
    settings.currencySymbol = TextItem(CURRENCY_SYMBOL, locale, toUtf8);
    settings.currencyDecimalSeparator = TextItem(MON_DECIMAL_POINT, locale, toUtf8);
    if (settings.currencyDecimalSeparator.empty()) settings.currencyDecimalSeparator = settings.decimalSeparator;
    settings.currencyGroupingSeparator = TextItem(MON_THOUSANDS_SEP, locale, toUtf8);
    settings.currencyDigitGrouping = GroupingItem(MON_GROUPING, locale);
    settings.currencyFractionDigits = IntegerItem(FRAC_DIGITS, locale, 2);
    settings.positiveCurrency =
        CurrencyStyleItems(locale, toUtf8, P_CS_PRECEDES, P_SEP_BY_SPACE, P_SIGN_POSN, POSITIVE_SIGN);
    settings.negativeCurrency =
        CurrencyStyleItems(locale, toUtf8, N_CS_PRECEDES, N_SEP_BY_SPACE, N_SIGN_POSN, NEGATIVE_SIGN);
    if (settings.negativeCurrency.sign.empty()) settings.negativeCurrency.sign = "-";
  }
  freelocale(locale);
  return settings;
}

// The variables that decide which locale "" names: every category takes part, since a
// missing locale in any of them sends all to C. All begin with 'L', which lets one pass
// over the environment skip nearly every other variable at its first byte.
constexpr std::array<std::string_view, 15> kLocaleVariables{
    "LC_ALL",   "LC_NUMERIC", "LC_MONETARY",  "LANG",           "LOCPATH",
    "LC_CTYPE", "LC_COLLATE", "LC_TIME",      "LC_MESSAGES",    "LC_PAPER",
    "LC_NAME",  "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};

using LocaleVariables = std::array<const char*, kLocaleVariables.size()>;  // values, or null when unset

LocaleVariables ReadLocaleVariables() {
  LocaleVariables values{};
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const char* text = *entry;
    if (text[0] != 'L') continue;
    for (std::size_t i = 0; i < kLocaleVariables.size(); ++i) {
      const std::string_view name = kLocaleVariables[i];
      if (std::strncmp(text, name.data(), name.size()) == 0 && text[name.size()] == '=') {
        // The first definition wins, as for getenv.
        if (values[i] == nullptr) values[i] = text + name.size() + 1;
        break;
      }
    }
  }
  return values;
}

// The settings of the last reading, and what they were read with: the environment's array
// of "NAME=value" pointers (setenv, unsetenv and putenv each change a pointer in it, or the
// array itself) and the texts of the locale variables. The texts are compared too, since
// an entry set with putenv may be edited in place, behind the array's back.
struct RememberedSettings {
  bool valid = false;
  std::vector<char*> environment;
  std::array<const char*, kLocaleVariables.size()> entries{};  // "NAME=value", or null when unset
  std::array<std::string, kLocaleVariables.size()> entryTexts;
  RegionalSettings settings;

  bool EnvironmentUnchanged() const {
    std::size_t count = 0;
    if (environ != nullptr) {
      while (environ[count] != nullptr) ++count;
    }
    if (count + 1 != environment.size() || !std::equal(environment.begin(), environment.end() - 1, environ)) {
      return false;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i] != nullptr && entryTexts[i] != entries[i]) return false;
    }
    return true;
  }
  bool SameLocaleVariables(const LocaleVariables& now) const {
    for (std::size_t i = 0; i < now.size(); ++i) {
      if ((now[i] != nullptr) != (entries[i] != nullptr)) return false;
      if (now[i] != nullptr && std::string_view(entryTexts[i]).substr(kLocaleVariables[i].size() + 1) != now[i]) {
        return false;
      }
    }
    return true;
  }
  void Remember(const LocaleVariables& now) {
    environment.clear();
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) environment.push_back(*entry);
    environment.push_back(nullptr);
    for (std::size_t i = 0; i < now.size(); ++i) {
      entries[i] = now[i] != nullptr ? now[i] - kLocaleVariables[i].size() - 1 : nullptr;
      entryTexts[i] = entries[i] != nullptr ? entries[i] : "";
    }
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
