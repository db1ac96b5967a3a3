#include <QApplication>

#include "qt_form.h"
#include "triangle_form.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("org.bookcalc.TriCalc"));
  form::QtForm window(tricalc::TriangleLayout());
  window.show();
  return application.exec();
}
