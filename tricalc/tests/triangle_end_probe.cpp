// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the real tricalc window to one way of ending it (or, for Escape, of not ending
// it), and gives exit status 0 only when the program behaved so.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <string_view>

#include "qt_form.h"
#include "triangle_form.h"

using namespace tricalc;

// Opens the window, types sides 3 and 4, clicks COMPUTE and then follows the way named by the one
// argument. Code reached after exit-click means the program survived, and gives status 3.
// close-window runs the event loop and returns its exit code. escape-everywhere gives 0 while the
// window is still visible and 4 otherwise. Bad arguments or a window that never becomes active
// give 2.
int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  form::SetUpApplication("org.bookcalc.TriCalc");
  if (argc != 2) return 2;
  const std::string_view way = argv[1];
  form::QtForm window(tricalc::TriangleLayout());
  window.show();
  if (!QTest::qWaitForWindowActive(&window)) return 2;
  QTest::keyClicks(window.findChild<QLineEdit*>(TEXT1.name.data()), "3");
  QTest::keyClicks(window.findChild<QLineEdit*>(TEXT2.name.data()), "4");
  QTest::mouseClick(window.findChild<QPushButton*>(COMPUTE.name.data()), Qt::LeftButton);

  if (way == "exit-click") {
    QTest::mouseClick(window.findChild<QPushButton*>(EXIT.name.data()), Qt::LeftButton);
  } else if (way == "close-window") {
    QTimer::singleShot(0, &window, &QWidget::close);
    // Without this limit, a close that failed to end the loop would hang the probe; after five
    // seconds it exits with 3.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(3); });
    return application.exec();
  } else if (way == "escape-everywhere") {
    for (const char* name : {"TEXT1", "TEXT2", "CLEAR", "COMPUTE", "EXIT"}) {
      auto* control = window.findChild<QWidget*>(name);
      control->setFocus();
      QTest::keyClick(control, Qt::Key_Escape);
    }
    QApplication::processEvents();
    return window.isVisible() ? 0 : 4;
  } else {
    return 2;
  }
  std::fprintf(stderr, "still running after %s\n", argv[1]);
  return 3;
}
