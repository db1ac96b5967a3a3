// SPDX-License-Identifier: GPL-3.0-or-later
// The numeric rules against their C library counterparts, on the same inputs in one run.
// bench/numeric-ratios runs it and prints the ratios.

#include <benchmark/benchmark.h>
#include <monetary.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "numeric.h"

namespace {

// What a clerk or a student types: short prices, quantities and lengths.
const std::vector<std::string>& TypedNumbers() {
  // Static, so the strings are built once on the first call and never inside a timed loop.
  // ReadLeadingNumber and Strtod walk the same 17 texts, which keeps their times comparable;
  // adding a text changes the mix for both.
  static const std::vector<std::string> texts{"3",      "12.50",      "10",    "0.4",  "1234.5678",    "33.333333",
                                              "-2",     "1e3",        "2.5",   "7",    "0.000015",     "99.99",
                                              "123456", "3.14159265", "1E-05", "42.0", "1.23456789012"};
  return texts;
}

// The values mix roots, fractions, whole numbers and extremes. 1234567890123456 has 16 digits, one
// more than the 15 that SnprintfG15 asks for, so there it is rounded and comes out as
// 1.23456789012346E+15.
std::vector<double> Results() {
  return {std::sqrt(2.0), 1.0 / 3, 5, 0.5, 37.5, 1234567890123456.0, 0.00001, 7.211102550927978, 1e300, 12.25};
}

// A count is in ten-thousandths of the currency unit: 375,000 is 37.50, -90,000 is -9.00, and
// 99,990 is 9.999, which has to round to show two decimals.
std::vector<numeric::Currency> Amounts() {
  return {numeric::Currency::FromCount(375'000),    numeric::Currency::FromCount(37'500),
          numeric::Currency::FromCount(12'345'678), numeric::Currency::FromCount(-90'000),
          numeric::Currency::FromCount(99'990),     numeric::Currency::FromCount(1'234'567'890'123)};
}

// The benchmark shares its name with the function it times, so the call inside needs its numeric::
// qualifier. DoNotOptimize keeps the compiler from dropping a result that nothing uses.
void ReadLeadingNumber(benchmark::State& state) {
  const auto& texts = TypedNumbers();
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(numeric::ReadLeadingNumber(text));
  }
  // One iteration reads the whole list, so a single iteration counts as 17 items and the reported
  // rate is per number.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(ReadLeadingNumber);

// strtod takes its decimal point from the process locale that main sets. Under a decimal comma it
// would stop at the period, reading 1234.5678 as 1234 and doing less work.
void Strtod(benchmark::State& state) {
  const auto& texts = TypedNumbers();
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(std::strtod(text.c_str(), nullptr));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(Strtod);

// The settings are fetched before the loop, so only the formatting is timed.
void FormatGeneralNumber(benchmark::State& state) {
  const auto values = Results();
  const numeric::RegionalSettings settings = numeric::CurrentRegionalSettings();
  for (auto _ : state) {
    for (double value : values) benchmark::DoNotOptimize(numeric::FormatGeneralNumber(value, settings));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(FormatGeneralNumber);

// As the handlers call it: the settings read afresh at each call.
void FormatGeneralNumberReadingSettings(benchmark::State& state) {
  const auto values = Results();
  for (auto _ : state) {
    for (double value : values) benchmark::DoNotOptimize(numeric::FormatGeneralNumber(value));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(FormatGeneralNumberReadingSettings);

void SnprintfG15(benchmark::State& state) {
  const auto values = Results();
  for (auto _ : state) {
    for (double value : values) {
      char text[40];
      // The longest result has a sign, 15 digits, a point and a four-character exponent such as
      // E+300, which fits well within 40 bytes.
      benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.15G", value));
      // Making the string counts the cost of handing back an owned text, not just of filling a
      // buffer.
      benchmark::DoNotOptimize(std::string(text));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(SnprintfG15);

void FormatMoney(benchmark::State& state) {
  const auto amounts = Amounts();
  const numeric::RegionalSettings settings = numeric::CurrentRegionalSettings();
  for (auto _ : state) {
    for (numeric::Currency amount : amounts) benchmark::DoNotOptimize(numeric::FormatMoney(amount, settings));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(amounts.size()));
}
BENCHMARK(FormatMoney);

void FormatMoneyReadingSettings(benchmark::State& state) {
  const auto amounts = Amounts();
  for (auto _ : state) {
    for (numeric::Currency amount : amounts) benchmark::DoNotOptimize(numeric::FormatMoney(amount));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(amounts.size()));
}
BENCHMARK(FormatMoneyReadingSettings);

void Strfmon(benchmark::State& state) {
  const auto amounts = Amounts();
  for (auto _ : state) {
    for (numeric::Currency amount : amounts) {
      char text[64];
      // strfmon takes a double, so the count is scaled back to units: 375,000 / 10,000 is 37.5.
      // The text must fit the buffer, since strfmon fails with -1 otherwise and leaves the
      // contents undefined for the copy below.
      benchmark::DoNotOptimize(strfmon(text, sizeof text, "%n", static_cast<double>(amount.count) / 10'000.0));
      benchmark::DoNotOptimize(std::string(text));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(amounts.size()));
}
BENCHMARK(Strfmon);

// Times the settings read alone, the step that the ReadingSettings variants repeat for each value.
void CurrentRegionalSettings(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(numeric::CurrentRegionalSettings());
}
BENCHMARK(CurrentRegionalSettings);

}  // namespace

int main(int argc, char** argv) {
  // The C library's functions work in the process locale; the numeric rules read the same
  // locale from the environment.
  if (std::getenv("LC_ALL") == nullptr) setenv("LC_ALL", "en_US.UTF-8", 1);
  // A C program starts in the "C" locale whatever the environment says; this call adopts LC_ALL,
  // so it must follow the setenv and precede the runs.
  std::setlocale(LC_ALL, "");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
