// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <iostream>

#include "qt_form.h"
#include "triangle_form.h"

namespace {

constexpr form::ProgramInfo kProgram{"tricalc", CALC_VERSION,
                                     "Gives the third side of a right triangle from the other two."};

}  // namespace

int main(int argc, char* argv[]) {
  if (const auto status =
          form::HandleCommandLine(kProgram, form::QtCommandLineOptions(), argc, argv, std::cout, std::cerr)) {
    return *status;
  }
  QApplication application(argc, argv);
  // Qt has taken its own options out; whatever is left is no option of either.
  if (const auto status = form::HandleCommandLine(kProgram, {}, argc, argv, std::cout, std::cerr)) return *status;
  form::SetUpApplication(CALC_DESKTOP_ID);
  form::QtForm window(tricalc::TriangleLayout());
  window.show();
  return application.exec();
}
