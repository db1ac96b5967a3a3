// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a click does, whatever the toolkit: the policy that every window follows when one
// of its command buttons is clicked.

#include <functional>

#include "form.h"
#include "numeric.h"

namespace form {

// Runs the click handler to its end. An overflow ends the click, not the program: a
// handler computes every value before it changes anything the user can see, so the
// window and the running totals are as they were, and the error box of the notice says
// what happened. Any other exception is no part of the policy and goes on to the caller.
inline void RunClick(const std::function<void(FormSurface&)>& handler, FormSurface& surface,
                     const OverflowNotice& notice) {
  try {
    handler(surface);
  } catch (const numeric::NumericOverflow&) {
    surface.ShowErrorBox(notice.message, notice.title);
  }
}

}  // namespace form
