// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <iostream>

#include "qt_form.h"
#include "sale_form.h"

namespace {

constexpr form::ProgramInfo kProgram{
    "bookcalc", CALC_VERSION,
    "Prices sales at a book counter: quantity times price less a discount, with running\n"
    "totals, in your own currency style."};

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
  bookcalc::SaleForm sale;
  form::QtForm window(bookcalc::SaleLayout(sale));
  window.show();
  return application.exec();
}
