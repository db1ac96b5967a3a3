// SPDX-License-Identifier: GPL-3.0-or-later
// One CALCULATE click through the real bookcalc window: from the click to the six captions
// set. Run: build/bench/calculate_click_benchmark (offscreen), or with -iterations N.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "qt_form.h"
#include "sale_form.h"

class CalculateClickBenchmark : public QObject {
  Q_OBJECT

 private slots:
  void calculateClick() {
    bookcalc::SaleForm sale;
    form::QtForm window(bookcalc::SaleLayout(sale));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.findChild<QLineEdit*>("QUANTITY")->setText("3");
    window.findChild<QLineEdit*>("PRICE")->setText("12.50");
    window.findChild<QLineEdit*>("DISCOUNT")->setText("10");
    auto* calculate = window.findChild<QPushButton*>("CALCULATE");
    auto* clearSale = window.findChild<QPushButton*>("CLEAR2");
    QBENCHMARK {
      // The totals reach their limit after 10,922 sales of 3; a reset every 10,000 costs
      // the average click a ten-thousandth of a CLEAR SALE.
      if (sale.Totals().totalQuantity > 30'000) clearSale->click();
      QTest::mouseClick(calculate, Qt::LeftButton);
    }
    QCOMPARE(window.findChild<QLabel*>("COST")->text(), QStringLiteral("$37.50"));
  }
};

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LC_ALL", "en_US.UTF-8");
  QApplication application(argc, argv);
  form::SetUpApplication("org.bookcalc.BookCalc");
  CalculateClickBenchmark benchmark;
  return QTest::qExec(&benchmark, argc, argv);
}

#include "calculate_click_benchmark.moc"
