// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the real bookcalc window to one way of ending it, then reports failure if the
// program is still running: exit status 0 only when the window ended the program itself.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <string_view>

#include "qt_form.h"
#include "sale_form.h"

using namespace bookcalc;

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  form::SetUpApplication("org.bookcalc.BookCalc");
  if (argc != 2) return 2;
  const std::string_view way = argv[1];
  bookcalc::SaleForm sale;
  form::QtForm window(bookcalc::SaleLayout(sale));
  window.show();
  if (!QTest::qWaitForWindowActive(&window)) return 2;

  // A sale first, so that there is something to lose.
  auto* quantity = window.findChild<QLineEdit*>(QUANTITY.name.data());
  auto* price = window.findChild<QLineEdit*>(PRICE.name.data());
  auto* discount = window.findChild<QLineEdit*>(DISCOUNT.name.data());
  auto* calculate = window.findChild<QPushButton*>(CALCULATE.name.data());
  QTest::keyClicks(quantity, "3");
  QTest::keyClicks(price, "12.50");
  QTest::keyClicks(discount, "10");
  QTest::mouseClick(calculate, Qt::LeftButton);

  if (way == "exit-click") {
    QTest::mouseClick(window.findChild<QPushButton*>(EXIT.name.data()), Qt::LeftButton);
  } else if (way == "escape-in-price") {
    price->setFocus();
    QTest::keyClick(price, Qt::Key_Escape);
  } else if (way == "escape-on-calculate") {
    calculate->setFocus();
    QTest::keyClick(calculate, Qt::Key_Escape);
  } else if (way == "close-window") {
    // As the window system's close box does; the event loop must then end by itself.
    QTimer::singleShot(0, &window, &QWidget::close);
    QTimer::singleShot(5000, [] { QCoreApplication::exit(3); });
    return application.exec();
  } else {
    return 2;
  }
  std::fprintf(stderr, "still running after %s\n", argv[1]);
  return 3;
}
