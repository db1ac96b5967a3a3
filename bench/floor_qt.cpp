// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of a Qt 6 Widgets program's start-up: an empty window with one label, of the
// calculators' size, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(312, 412);
  QLabel label(QStringLiteral("BOOK SALES."), &window);
  label.move(120, 8);
  window.show();
  return application.exec();
}
