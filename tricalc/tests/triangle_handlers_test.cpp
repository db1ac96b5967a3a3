// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "locale_environment.h"
#include "numeric.h"
#include "recording_surface.h"
#include "triangle_form.h"

namespace tricalc {
namespace {

using form::testing::ProgramEnded;
using form::testing::RecordingSurface;
using numeric::NumericOverflow;
using numeric::testing::EnUsSettings;
using numeric::testing::SettingsNamed;

// Checks the three click handlers without a window, by calling them directly on a recording
// surface. The surface holds texts, captions and focus, and logs the calls made on it in order, so
// a test can compare both the final state and the exact path to it. Number conventions reach
// ComputeClick as an argument, which lets one table mix several locales.
struct ComputeCase {
  std::string locale, sideA, sideB, shown;
};

TEST(TriangleHandlers, ComputeShowsSideC) {
  // Signs vanish in the squares: -3 and 4 give 9 + 16 = 25, so 5. &H10 is hexadecimal 16, and 256
  // + 144 = 400 gives 20.
  const std::vector<ComputeCase> rows{
      {"en_US.UTF-8", "3", "4", "5"},
      {"en_US.UTF-8", "-3", "4", "5"},
      {"en_US.UTF-8", "1", "1", "1.4142135623731"},
      {"de_DE.UTF-8", "1", "1", "1,4142135623731"},
      {"de_DE.UTF-8", "1.5", "2", "2,5"},  // no German number: its leading number in the fixed syntax
      {"en_US.UTF-8", "0", "7", "7"},
      {"en_US.UTF-8", "", "", "0"},
      {"en_US.UTF-8", "abc", "4", "4"},
      {"en_US.UTF-8", "3 cm", "4 cm", "5"},
      // a side that is a number in the user's setting counts as that number
      {"en_US.UTF-8", "2,5", "0", "2"},
      {"de_DE.UTF-8", "2,5", "0", "2,5"},
      {"de_DE.UTF-8", "1.000", "0", "1000"},
      {"en_US.UTF-8", "1,000", "0", "1000"},
      {"en_US.UTF-8", "(3)", "4-", "5"},
      {"fr_FR.UTF-8", "1,5", "2", "2,5"},
      {"de_DE.UTF-8", "3 cm", "4 cm", "5"},
      {"en_US.UTF-8", "1E-200", "1E-200", "0"},  // the squares underflow to zero, without failure
      {"en_US.UTF-8", "1E150", "1E150", "1.41421356237309E+150"},
      {"en_US.UTF-8", "&H10", "12", "20"},
      {"en_US.UTF-8", "0.00001", "0", "1E-05"},
  };
  for (const ComputeCase& row : rows) {
    SCOPED_TRACE(row.locale + ": sides \"" + row.sideA + "\" and \"" + row.sideB + "\"");
    RecordingSurface surface;
    surface.Enter({{TEXT1, row.sideA}, {TEXT2, row.sideB}});
    surface.focus = TEXT2.name;
    ComputeClick(surface, SettingsNamed(row.locale));
    // Comparing the whole log fixes the order of the reads and also rules out an extra write or a
    // focus change.
    EXPECT_EQ(surface.calls,
              (std::vector<std::string>{"GetText TEXT1", "GetText TEXT2", "SetCaption RESULT \"" + row.shown + "\""}));
    // The sides and the focus are left alone.
    EXPECT_EQ(surface.Text(TEXT1), row.sideA);
    EXPECT_EQ(surface.Text(TEXT2), row.sideB);
    EXPECT_EQ(surface.focus, TEXT2.name);
  }
}

TEST(TriangleHandlers, OverflowLeavesTheResultAsItWas) {
  // A double ends near 1.8E308. 2E154 squared is 4E308, already too large; 1E154 squared is 1E308
  // and fits, but two of them add up to 2E308.
  const std::vector<std::pair<std::string, std::string>> rows{
      {"1E309", "4"},      // side A beyond the double range
      {"3", "-1E309"},     // side B too
      {"2E154", "0"},      // the square of A
      {"0", "-2E154"},     // the square of B
      {"1E154", "1E154"},  // the sum of the squares
  };
  for (const auto& [sideA, sideB] : rows) {
    SCOPED_TRACE(::testing::Message() << "sides \"" << sideA << "\" and \"" << sideB << "\"");
    RecordingSurface surface;
    // An earlier result is planted so that an unwanted change, even to blank, would show.
    surface.Caption(RESULT) = "5";
    surface.Enter({{TEXT1, sideA}, {TEXT2, sideB}});
    EXPECT_THROW(ComputeClick(surface, EnUsSettings()), NumericOverflow);
    EXPECT_EQ(surface.Caption(RESULT), "5");
    EXPECT_TRUE(surface.CallsStartingWith("Set").empty());
    EXPECT_EQ(surface.Text(TEXT1), sideA);
  }
}

TEST(TriangleHandlers, ComputeTwiceShowsTheSameAndEditingChangesNothingUntilTheNextClick) {
  RecordingSurface surface;
  surface.Enter({{TEXT1, "3"}, {TEXT2, "4"}});
  ComputeClick(surface, EnUsSettings());
  ComputeClick(surface, EnUsSettings());
  EXPECT_EQ(surface.Caption(RESULT), "5");
  surface.Text(TEXT1) = "6";
  EXPECT_EQ(surface.Caption(RESULT), "5");
  ComputeClick(surface, EnUsSettings());
  // 36 + 16 = 52, whose root this is.
  EXPECT_EQ(surface.Caption(RESULT), "7.21110255092798");
}

TEST(TriangleHandlers, ClearEmptiesTheWindowAndFocusesSideA) {
  // Both starts must give the same four calls: clearing an empty window skips nothing and still
  // moves the focus.
  for (const bool alreadyEmpty : {false, true}) {
    SCOPED_TRACE(alreadyEmpty ? "empty window" : "after a computation");
    RecordingSurface surface;
    if (!alreadyEmpty) surface.texts = {{"TEXT1", "3"}, {"TEXT2", "4"}}, surface.captions = {{"RESULT", "5"}};
    surface.focus = COMPUTE.name;
    ClearClick(surface);
    EXPECT_EQ(surface.calls, (std::vector<std::string>{"SetText TEXT1 \"\"", "SetText TEXT2 \"\"",
                                                       "SetCaption RESULT \"\"", "SetFocus TEXT1"}));
    EXPECT_EQ(surface.focus, TEXT1.name);
  }
}

TEST(TriangleHandlers, ExitEndsTheProgram) {
  RecordingSurface surface;
  // Ending the program surfaces here as an exception, so the test process lives on to inspect the
  // log.
  EXPECT_THROW(ExitClick(surface), ProgramEnded);
  EXPECT_EQ(surface.calls, std::vector<std::string>{"EndProgram"});
}

}  // namespace
}  // namespace tricalc
