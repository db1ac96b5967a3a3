// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_click.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "recording_surface.h"

namespace form {
namespace {

using form::testing::RecordingSurface;

constexpr LabelName kAnswer{"ANSWER"};
constexpr OverflowNotice kNotice{"NUMBER OUT OF RANGE", "ERROR IN CALCULATION"};

// An overflow ends the click with the program's notice; what the handler did before it
// stays, and nothing else is done.
TEST(RunClick, AnOverflowEndsTheClickWithTheNotice) {
  RecordingSurface surface;
  RunClick(
      [](FormSurface& window) {
        (void)window.GetText({"ENTRY"});
        throw numeric::NumericOverflow{};
      },
      surface, kNotice);
  EXPECT_EQ(surface.calls, (std::vector<std::string>{
                               "GetText ENTRY",
                               "ShowErrorBox \"NUMBER OUT OF RANGE\" \"ERROR IN CALCULATION\"",
                           }));
}

TEST(RunClick, AClickThatSucceedsShowsNoBox) {
  RecordingSurface surface;
  RunClick([](FormSurface& window) { window.SetCaption(kAnswer, "5"); }, surface, kNotice);
  EXPECT_EQ(surface.calls, std::vector<std::string>{"SetCaption ANSWER \"5\""});
}

// Only an overflow is the policy's: any other failure is a fault, and reaches the caller.
TEST(RunClick, OtherFailuresGoOn) {
  RecordingSurface surface;
  EXPECT_THROW(RunClick([](FormSurface&) { throw std::logic_error("fault"); }, surface, kNotice), std::logic_error);
  EXPECT_TRUE(surface.calls.empty());
}

}  // namespace
}  // namespace form
