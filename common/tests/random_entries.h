// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Random entries of the kinds people type or paste: numbers in several locales' styles,
// signs, currency symbols, letters, blanks, non-ASCII text, and now and then a very long one.

#include <QString>
#include <array>
#include <cstdint>
#include <random>

namespace form::testing {

// Turns one seeded generator into a stream of test entries, one per call. Each draw goes through
// the same bounded helper and moves the shared generator on, so an entry depends on the seed and
// on all calls before it. The same seed and the same calls give the same entries again in one
// build, while an added or reordered draw changes the ones that follow.
class RandomEntries {
 public:
  explicit RandomEntries(std::uint64_t seed) : random_(seed) {}

  QString Next() {
    // The size is written out: too few pieces would leave null pointers at the end, which could
    // still be drawn.
    static constexpr std::array<const char*, 32> kPieces{"0",
                                                         "1",
                                                         "2",
                                                         "3",
                                                         "5",
                                                         "7",
                                                         "9",
                                                         "12",
                                                         "250",
                                                         "32767",
                                                         ".",
                                                         ",",
                                                         "-",
                                                         "+",
                                                         "(",
                                                         ")",
                                                         "$",
                                                         "€",
                                                         "\u202F",
                                                         "'",
                                                         "\u2019",
                                                         " ",
                                                         "E",
                                                         "e3",
                                                         "D",
                                                         "&H",
                                                         "&O",
                                                         "1E309",
                                                         "x",
                                                         "cm",
                                                         "\u65E5\u672C",
                                                         "%"};
    // Of twenty equal chances, one gives an empty entry, one a very long one, eight a plain number
    // and ten a mix of pieces.
    const auto kind = Below(20);
    if (kind == 0) return {};
    // One character repeated 1,000 to 100,999 times; the bound of 5 keeps the literal's closing
    // null out.
    if (kind == 1) return QString(static_cast<qsizetype>(1000 + Below(100'000)), QLatin1Char("79,. "[Below(5)]));
    if (kind < 10) return PlainNumber();
    QString text;
    const auto pieces = 1 + Below(6);
    // Pieces are drawn independently and may repeat or make no sense together: "$", "12", "e3"
    // gives "$12e3".
    for (std::uint64_t i = 0; i < pieces; ++i) text += QString::fromUtf8(kPieces[Below(kPieces.size())]);
    return text;
  }

  // A number that passes the test in a period-and-comma locale, as a clerk types one.
  QString PlainNumber() {
    // Half the numbers stay below 100, which an even draw up to 99,999 would seldom give.
    QString text = QString::number(Below(Below(2) ? 100 : 100'000));
    // Padding keeps two decimals: a draw of 5 gives ".05", not ".5".
    if (Below(2)) text += QLatin1Char('.') + QString::number(Below(100)).rightJustified(2, QLatin1Char('0'));
    // Zero can get the sign too, as "-0" or "-0.00".
    if (Below(8) == 0) text.prepend(QLatin1Char('-'));
    return text;
  }

  // The result runs from 0 to bound - 1. The bound must be at least 1, since 0 would wrap round to
  // the full 64-bit range.
  std::uint64_t Below(std::uint64_t bound) {
    return std::uniform_int_distribution<std::uint64_t>(0, bound - 1)(random_);
  }

 private:
  std::mt19937_64 random_;
};

}  // namespace form::testing
