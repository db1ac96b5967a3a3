// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace form {
namespace {

// Runs each row's arguments through HandleCommandLine, with string streams in place of the real
// output, and checks the returned status and both texts. A row expects 0 after help or version, 2
// after a refused argument, and no status when the program is to start.
constexpr ProgramInfo kProgram{"bookcalc", "1.0.0", "Prices sales at a book counter."};
// True marks an option that needs a value, joined by "=" or taken from the next argument even if
// that looks like an option. With false, a joined value is refused, as in "-reverse=yes".
constexpr ToolkitOption kToolkitOptions[] = {{"-style", true}, {"-platform", true}, {"-reverse", false}};

struct CommandLineCase {
  std::vector<std::string> arguments;  // after the program's name
  std::optional<int> status;           // nothing: the program starts
  std::string out, errFirstLine;       // "" where nothing is written; out's first line only
};

TEST(HandleCommandLine, DecidesBeforeTheToolkitStarts) {
  const std::vector<CommandLineCase> rows{
      // Help and version, whatever else is there.
      {{"--version"}, 0, "bookcalc 1.0.0", ""},
      {{"-v"}, 0, "bookcalc 1.0.0", ""},
      {{"--help"}, 0, "Usage: bookcalc [OPTION]...", ""},
      {{"-h"}, 0, "Usage: bookcalc [OPTION]...", ""},
      {{"-style", "fusion", "--version"}, 0, "bookcalc 1.0.0", ""},
      // The toolkit's options, left for it.
      {{}, std::nullopt, "", ""},
      {{"-style", "fusion"}, std::nullopt, "", ""},
      {{"-style=fusion"}, std::nullopt, "", ""},
      {{"--style", "fusion", "-reverse"}, std::nullopt, "", ""},
      {{"-platform", "--version"}, std::nullopt, "", ""},  // "--version" is the platform's name here
      // Anything else.
      {{"--frobnicate"}, 2, "", "bookcalc: unrecognized option '--frobnicate'"},
      {{"-x", "--version"}, 2, "", "bookcalc: unrecognized option '-x'"},
      {{"receipt.txt"}, 2, "", "bookcalc: unexpected argument 'receipt.txt'"},
      {{"-"}, 2, "", "bookcalc: unrecognized option '-'"},
      {{"-reverse=yes"}, 2, "", "bookcalc: unrecognized option '-reverse=yes'"},
      {{"-style"}, 2, "", "bookcalc: option '-style' requires an argument"},
  };
  for (const CommandLineCase& row : rows) {
    std::string joined;
    for (const std::string& argument : row.arguments) joined += " " + argument;
    SCOPED_TRACE("bookcalc" + joined);
    // The pointers borrow from row.arguments, which outlives the call. No null pointer ends the
    // array, so argc alone bounds it.
    std::vector<const char*> argv{"bookcalc"};
    for (const std::string& argument : row.arguments) argv.push_back(argument.c_str());
    std::ostringstream out, err;
    EXPECT_EQ(HandleCommandLine(kProgram, kToolkitOptions, static_cast<int>(argv.size()), argv.data(), out, err),
              row.status);
    // Without a newline, find gives npos and substr keeps the whole text, so silence compares
    // equal to "".
    EXPECT_EQ(out.str().substr(0, out.str().find('\n')), row.out);
    EXPECT_EQ(err.str().substr(0, err.str().find('\n')), row.errFirstLine);
    if (row.status == 2) {
      // The hint must be all that follows the first line; any further output fails here.
      EXPECT_EQ(err.str().substr(err.str().find('\n') + 1), "Try 'bookcalc --help' for more information.\n");
    }
  }
}

}  // namespace
}  // namespace form
