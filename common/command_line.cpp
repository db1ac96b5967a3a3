// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <string>

namespace form {
namespace {

// Decides from the arguments alone whether the program ends before its window starts. One
// left-to-right pass either returns an exit status at the first argument that settles the matter,
// after writing to the stream the caller supplied, or steps over toolkit options and returns
// nothing. The argument array is only read, so the toolkit still finds its options there.
void PrintUsage(const ProgramInfo& program, std::ostream& out) {
  out << "Usage: " << program.name << " [OPTION]...\n"
      << program.summary << "\n\n"
      << "  -h, --help     show this help and exit\n"
      << "  -v, --version  show the version and exit\n\n"
      << "The window toolkit's own options work as well, such as -platform NAME,\n"
      << "-style NAME and -display DISPLAY. LC_ALL, LC_NUMERIC, LC_MONETARY and LANG\n"
      << "choose how numbers and money are read and shown.\n\n"
      << "See " << program.name << "(1) for the window, its buttons and its keys.\n";
}

void PrintVersion(const ProgramInfo& program, std::ostream& out) {
  out << program.name << ' ' << program.version << '\n'
      << "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
      << "This is free software: you are free to change and redistribute it.\n"
      << "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace

std::optional<int> HandleCommandLine(const ProgramInfo& program, std::span<const ToolkitOption> toolkitOptions,
                                     int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-h" || argument == "--help") {
      PrintUsage(program, out);
      return 0;
    }
    if (argument == "-v" || argument == "--version") {
      PrintVersion(program, out);
      return 0;
    }
    std::string_view option = argument;
    // Table names carry one dash, so "--style=fusion" becomes "-style=fusion" here; `argument`
    // keeps the typed spelling for the messages.
    if (option.starts_with("--")) option.remove_prefix(1);
    const std::size_t equals = option.find('=');
    // Without "=", `equals` is npos and the name is the whole option.
    const std::string_view name = option.substr(0, equals);
    bool known = false;
    // A lone "-" or "--" leaves a one-character name and is refused.
    if (option.starts_with("-") && name.size() > 1) {
      for (const ToolkitOption& toolkitOption : toolkitOptions) {
        if (toolkitOption.name != name) continue;
        // A value attached to an option that takes none leaves `known` false, so it is reported as
        // unrecognized.
        known = equals == std::string_view::npos || toolkitOption.takesValue;
        // The value follows as the next argument unless it came after "=".
        if (known && toolkitOption.takesValue && equals == std::string_view::npos) {
          if (i + 1 >= argc) {
            err << program.name << ": option '" << argument << "' requires an argument\n"
                << "Try '" << program.name << " --help' for more information.\n";
            return 2;
          }
          // Skips the value, so in "-style --help" the second word is the style's value and prints
          // no usage.
          ++i;
        }
        break;
      }
    }
    if (!known) {
      err << program.name << ": " << (argument.starts_with("-") ? "unrecognized option '" : "unexpected argument '")
          << argument << "'\n"
          << "Try '" << program.name << " --help' for more information.\n";
      return 2;
    }
  }
  return std::nullopt;
}

}  // namespace form
