// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// tricalc's window: its controls, its three click handlers and the layout that binds
// them. No toolkit header: the handlers see only FormSurface.

#include "form.h"
#include "numeric.h"

namespace tricalc {

inline constexpr form::TextBoxName TEXT1{"TEXT1"};
inline constexpr form::TextBoxName TEXT2{"TEXT2"};
inline constexpr form::LabelName RESULT{"RESULT"};
inline constexpr form::ButtonName COMPUTE{"COMPUTE"};
inline constexpr form::ButtonName CLEAR{"CLEAR"};
inline constexpr form::ButtonName EXIT{"EXIT"};

// Shows in RESULT side C, the square root of A² + B², of the sides typed in TEXT1 and
// TEXT2, as a general number, read and shown in the settings given. A NumericOverflow
// leaves it with RESULT as it was.
void ComputeClick(form::FormSurface& surface, const numeric::RegionalSettings& settings);
// Empties both sides and the result, and puts the focus in TEXT1.
void ClearClick(form::FormSurface& surface);
// Ends the program.
void ExitClick(form::FormSurface& surface);

// The window's layout with the three handlers bound to its buttons; COMPUTE reads the
// settings from `settings` at every click.
form::FormLayout TriangleLayout(numeric::RegionalSettingsSource settings = numeric::CurrentRegionalSettings);

}  // namespace tricalc
