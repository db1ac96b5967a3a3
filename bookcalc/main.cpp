#include <QApplication>

#include "qt_form.h"
#include "sale_form.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("org.bookcalc.BookCalc"));
  bookcalc::SaleForm sale;
  form::QtForm window(bookcalc::SaleLayout(sale));
  window.show();
  return application.exec();
}
