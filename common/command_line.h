// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The programs' command line, read before the window toolkit starts, so that --help and
// --version need no display. No toolkit header: the toolkit's own options come as data.

#include <optional>
#include <ostream>
#include <span>
#include <string_view>

namespace form {

// What --help and --version say of a program.
struct ProgramInfo {
  std::string_view name;     // "bookcalc"
  std::string_view version;  // "1.0.0", from the build
  std::string_view summary;  // one sentence: what the program is for
};

// An option that the window toolkit reads itself, such as "-style" with its value.
struct ToolkitOption {
  std::string_view name;  // with one leading dash
  bool takesValue = false;
};

// Reads the arguments after the program's name:
//   -h, --help      the usage on `out`, and status 0;
//   -v, --version   "NAME VERSION" and the licence on `out`, and status 0;
//   a toolkit option, with its value where it takes one (as "-style fusion", or
//   "-style=fusion"; two leading dashes count as one): left for the toolkit, and nothing;
//   anything else: "NAME: unrecognized option 'ARG'" (or "unexpected argument" for one
//   that is not an option) and the pointer to --help on `err`, and status 2.
// Nothing means: go on and start the program. The first argument that decides wins.
//   {"bookcalc", "--version"} -> out "bookcalc 1.0.0\n...", 0
//   {"bookcalc", "-style", "fusion"} -> nothing
//   {"bookcalc", "--frobnicate"} -> err "bookcalc: unrecognized option '--frobnicate'\n
//                                       Try 'bookcalc --help' for more information.\n", 2
std::optional<int> HandleCommandLine(const ProgramInfo& program, std::span<const ToolkitOption> toolkitOptions,
                                     int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace form
