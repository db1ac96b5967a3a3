// SPDX-License-Identifier: GPL-3.0-or-later
// Random typing, keys and clicks on the real bookcalc window, checking after every event
// that the sale rules hold; and a long run of sales that must keep its memory flat.
//
// The counts are reduced for CI; the full runs are
//   MONKEY_EVENTS=20000 LONG_RUN_SALES=100000 ctest --preset default -L 'monkey|soak'
// MONKEY_SEED picks another seed; a failure prints the seed and the event number.

#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "numeric.h"
#include "qt_form.h"
#include "random_entries.h"
#include "sale_form.h"
#include "sale_window_results.h"
#include "window_test_support.h"

using namespace bookcalc;

namespace {

using form::testing::EnvironmentNumber;

// Sends random text, keys and mouse clicks to the window and, after an event, compares captions,
// entries and totals with a snapshot taken just before it. The button pressed by the event, if
// there was one, decides which rules are checked: a sale adds to the totals, a refused sale
// changes nothing, the clearing buttons empty their share. A second test makes sales in one window
// and compares resident memory early in the run with that at the end. Sums are kept in 128 bits,
// so adding and multiplying amounts has room beyond a 64-bit count.
__extension__ typedef __int128 Int128;

// Resident memory in kilobytes, from /proc.
long ResidentKilobytes() {
  // The second number in statm is the resident set, counted in pages. The result is 0 when the
  // file can't be opened or read as two numbers.
  long pages = 0;
  long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  // The page size is divided first: with pages of 4096 bytes, 500 pages give 500 * 4 = 2000 kB.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The sale's totals widened to 128 bits, so that the test can subtract two states and multiply one
// sale without overflowing in its own arithmetic.
struct Totals {
  Int128 quantity = 0, discount = 0, cost = 0;
  explicit Totals(const bookcalc::SaleTotals& totals)
      : quantity(totals.totalQuantity), discount(totals.totalDiscount.count), cost(totals.totalCost.count) {}
  // All zero, which is the state expected after CLEAR SALE.
  Totals() = default;
  // Totals after a sale minus totals before it give what that one sale added.
  Totals operator-(const Totals& other) const {
    Totals difference;
    difference.quantity = quantity - other.quantity;
    difference.discount = discount - other.discount;
    difference.cost = cost - other.cost;
    return difference;
  }
  bool operator==(const Totals&) const = default;
};

}  // namespace

// Qt Test runs the private slots as tests, except the three it knows by name: initTestCase runs
// once at the start, init and cleanup run around each test.
class SaleMonkeyTest : public QObject {
  Q_OBJECT

 private:
  // Declared before the window, and so destroyed after it, because the window's layout is made
  // from this sale.
  std::unique_ptr<bookcalc::SaleForm> sale_;
  std::unique_ptr<form::QtForm> window_;

  template <typename Widget>
  Widget* Find(const char* name) {
    return form::testing::FindControl<Widget>(window_.get(), name);
  }
  // Six texts in a fixed order: places 0 to 2 belong to the last sale, 3 to 5 to the totals. The
  // checks with mid(0, 3) and mid(3) rely on it.
  QStringList Captions() { return bookcalc::testing::ShownResults(window_.get()); }
  QStringList Entries() { return bookcalc::testing::Entries(window_.get()); }
  // The total captions as the totals should show them.
  QStringList TotalCaptionsOf(const bookcalc::SaleTotals& totals) {
    // The order must be that of the last three captions, as the lists are compared place by place.
    return {QString::fromStdString(numeric::FormatWholeNumber(totals.totalQuantity)),
            QString::fromStdString(numeric::FormatMoney(totals.totalDiscount)),
            QString::fromStdString(numeric::FormatMoney(totals.totalCost))};
  }

 private slots:
  void initTestCase() {
    form::SetUpApplication("org.bookcalc.BookCalc");
    form::testing::QuietenOffscreenBoxWarnings();
  }
  void init() {
    sale_ = std::make_unique<bookcalc::SaleForm>();
    window_ = std::make_unique<form::QtForm>(bookcalc::SaleLayout(*sale_));
    window_->show();
    // Keyboard focus needs an active window, and the key events are sent to whichever widget has
    // the focus.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }
  void cleanup() {
    window_.reset();
    sale_.reset();
  }

  void randomEventsKeepTheSaleRules() {
    const std::uint64_t seed = EnvironmentNumber("MONKEY_SEED", 20261222);
    const std::uint64_t events = EnvironmentNumber("MONKEY_EVENTS", 2000);
    // Every choice in the loop is drawn from this one generator, so an added or dropped draw
    // changes all later events of a given seed.
    form::testing::RandomEntries random(seed);
    form::testing::MessageBoxCloser boxes;
    QLineEdit* const boxesByIndex[] = {Find<QLineEdit>(QUANTITY.name.data()), Find<QLineEdit>(PRICE.name.data()),
                                       Find<QLineEdit>(DISCOUNT.name.data())};
    QPushButton* const calculate = Find<QPushButton>(CALCULATE.name.data());
    QPushButton* const clickable[] = {calculate, calculate, calculate, Find<QPushButton>(CLEAR1.name.data()),
                                      Find<QPushButton>(CLEAR2.name.data())};
    // Looked up just to keep Enter and Space away from it; it is not among the buttons that get
    // clicked.
    QPushButton* const exit = Find<QPushButton>(EXIT.name.data());

    // The run of identical sales in progress.
    QStringList runEntries;
    // The totals before the first sale of the run, and what that first sale added.
    Totals runStart, runSale;
    int runLength = 0;
    bool clearedSinceLastSale = false;
    int sales = 0;
    int repeatedSales = 0;

    for (std::uint64_t event = 0; event < events; ++event) {
      const QString where = QStringLiteral("seed %1, event %2: ").arg(seed).arg(event);
      // These snapshots have to be taken before the event, since the checks below compare against
      // them.
      const QStringList captionsBefore = Captions();
      const QStringList entriesBefore = Entries();
      const bookcalc::SaleTotals totalsBefore = sale_->Totals();
      const int boxesBefore = boxes.Count();

      // Stays null for typing, for Tab, and for Enter or Space in a text box. Such events end in
      // the last branch of the checks, where totals and captions must not move.
      QPushButton* clicked = nullptr;
      // Of the ten values, 0 types anything into one box, 1 and 2 a plain number into one box, 3
      // plain numbers into all three, 4 and 5 press a key, and 6 to 9 click a button.
      const auto kind = random.Below(10);
      if (kind < 4) {
        // Mostly plain numbers, now and then a whole new sale, sometimes anything at all.
        const auto typed = kind == 3 ? std::vector<QLineEdit*>(std::begin(boxesByIndex), std::end(boxesByIndex))
                                     : std::vector<QLineEdit*>{boxesByIndex[random.Below(3)]};
        for (QLineEdit* box : typed) {
          box->setFocus();
          const bool plain = kind != 0;
          const QString text = plain ? random.PlainNumber() : random.Next();
          if (text.size() > 40) {
            box->setText(text);  // pasted
          } else {
            // A plain number replaces the old text; random text is added to it about half the
            // time, which gives mixed entries.
            if (plain || random.Below(2)) box->clear();
            form::testing::TypeInto(box, text);
          }
        }
      } else if (kind < 6) {
        // The offscreen platform, unlike a window manager, does not give the window back its
        // activation when a box closes.
        if (QApplication::focusWidget() == nullptr) {
          window_->activateWindow();
          QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        }
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus != nullptr, qPrintable(where + "nothing has the focus"));
        static constexpr Qt::Key kKeys[] = {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space};
        Qt::Key key = kKeys[random.Below(5)];
        // Enter or Space would press EXIT and end the run, so they become Tab.
        if (focus == exit && key != Qt::Key_Tab && key != Qt::Key_Backtab) key = Qt::Key_Tab;  // not the end
        // Read before the key is sent, because the press may move the focus, as CLEAR does. The
        // cast gives null for a text box.
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab) clicked = qobject_cast<QPushButton*>(focus);
        QTest::keyClick(focus, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
      } else {
        clicked = clickable[random.Below(5)];
        // CALCULATE three times as often as the others, so that runs of identical sales form.
        QTest::mouseClick(clicked, Qt::LeftButton);
      }

      // As between a user's events: paint, and take the platform's queued events.
      QApplication::processEvents();
      QVERIFY2(window_->isVisible(), qPrintable(where + "the window is gone"));
      QVERIFY2(QApplication::activeModalWidget() == nullptr, qPrintable(where + "a box stayed open"));
      const bookcalc::SaleTotals totalsAfter = sale_->Totals();
      // A changed count means that this event opened a box, which after CALCULATE stands for a
      // refused sale.
      const bool boxShown = boxes.Count() != boxesBefore;

      if (clicked == calculate && boxShown) {
        QVERIFY2(Captions() == captionsBefore, qPrintable(where + "a refused sale changed a caption"));
        QVERIFY2(totalsAfter == totalsBefore, qPrintable(where + "a refused sale changed a total"));
        QVERIFY2(Entries() == entriesBefore, qPrintable(where + "a refused sale changed an entry"));
      } else if (clicked == calculate) {
        ++sales;
        const Totals sale = Totals(totalsAfter) - Totals(totalsBefore);
        QVERIFY2(Captions().mid(3) == TotalCaptionsOf(totalsAfter), qPrintable(where + "totals shown wrong"));
        // With the totals at zero before the sale, the totals after it must equal the sale itself.
        if (clearedSinceLastSale) {
          QVERIFY2(Totals(totalsAfter) == sale && Totals(totalsBefore) == Totals(),
                   qPrintable(where + "the first sale after CLEAR SALE is not the totals"));
        }
        // The texts are compared, not their values, so "3" and "03" begin different runs. A CLEAR
        // or a refused sale in between does not end a run, as neither changes the totals.
        if (runLength > 0 && Entries() == runEntries) {
          ++runLength;
          ++repeatedSales;
          // Worked out afresh from the start of the run: with 6 books before it and 3 in its first
          // sale, the third sale must leave 6 + 3 * 3 = 15. Discount and cost must match exactly
          // too, so no rounding may creep in.
          Totals total = runStart;
          total.quantity += runSale.quantity * runLength;
          total.discount += runSale.discount * runLength;
          total.cost += runSale.cost * runLength;
          QVERIFY2(Totals(totalsAfter) == total,
                   qPrintable(where + QStringLiteral("%1 identical sales are not %1 times the first").arg(runLength)));
        } else {
          runEntries = Entries();
          runStart = Totals(totalsBefore);
          runSale = sale;
          runLength = 1;
        }
        clearedSinceLastSale = false;
      } else if (clicked == Find<QPushButton>(CLEAR2.name.data())) {
        QVERIFY2(Captions() == QStringList(6, QString()), qPrintable(where + "CLEAR SALE left a caption"));
        QVERIFY2(totalsAfter == bookcalc::SaleTotals{}, qPrintable(where + "CLEAR SALE left a total"));
        clearedSinceLastSale = true;
        // The old starting totals no longer apply, so the next sale opens a new run even with the
        // same entries.
        runLength = 0;
      } else if (clicked == Find<QPushButton>(CLEAR1.name.data())) {
        QVERIFY2(Captions().mid(0, 3) == QStringList(3, QString()), qPrintable(where + "CLEAR left a result"));
        QVERIFY2(Captions().mid(3) == captionsBefore.mid(3), qPrintable(where + "CLEAR changed a total"));
        QVERIFY2(totalsAfter == totalsBefore, qPrintable(where + "CLEAR changed a total"));
        QVERIFY2(window_->focusWidget() == boxesByIndex[0], qPrintable(where + "CLEAR left the focus elsewhere"));
      } else {
        // Entries may change here, since typing is among these events.
        QVERIFY2(totalsAfter == totalsBefore, qPrintable(where + "a total changed without CALCULATE"));
        QVERIFY2(Captions() == captionsBefore, qPrintable(where + "a caption changed without a click"));
      }
    }
    qInfo("%llu events, %d sales (%d repeating the one before), %d boxes (seed %llu)",
          static_cast<unsigned long long>(events), sales, repeatedSales, boxes.Count(),
          static_cast<unsigned long long>(seed));
  }

  // Small sales go through one window, which is cleared when the quantity nears its limit, so that
  // memory is measured over a long run rather than over many windows.
  void longRunOfSalesKeepsMemoryFlat() {
    const std::uint64_t sales = EnvironmentNumber("LONG_RUN_SALES", 20000);
    form::testing::MessageBoxCloser boxes;
    QLineEdit* quantity = Find<QLineEdit>(QUANTITY.name.data());
    QLineEdit* price = Find<QLineEdit>(PRICE.name.data());
    QLineEdit* discount = Find<QLineEdit>(DISCOUNT.name.data());
    QPushButton* calculate = Find<QPushButton>(CALCULATE.name.data());
    QPushButton* clearSale = Find<QPushButton>(CLEAR2.name.data());
    // A fixed seed, so that each run types the same texts.
    form::testing::RandomEntries random(7);
    // The baseline: after the first thousand sales, or half of a shorter run.
    const std::uint64_t baselineSale = std::min<std::uint64_t>(1000, sales / 2);
    long residentAtBaseline = 0;
    bool overflowSeen = false;

    for (std::uint64_t i = 0; i < sales; ++i) {
      quantity->setText(QString::number(1 + random.Below(9)));
      // Without the minus sign the price can't be negative.
      price->setText(random.PlainNumber().remove(QLatin1Char('-')));
      discount->setText(QString::number(random.Below(30)));
      // The limit is 32,767 books. A sale has at most 9, so the total stops at 32,709 or less
      // before this branch is taken, and 100 more is sure to pass the limit.
      if (sale_->Totals().totalQuantity > 32'700) {
        if (!overflowSeen) {
          // One sale past the limit: a clean refusal, and everything as it was.
          const QStringList captions = Captions();
          const bookcalc::SaleTotals totals = sale_->Totals();
          quantity->setText(QStringLiteral("100"));
          const int boxesBefore = boxes.Count();
          QTest::mouseClick(calculate, Qt::LeftButton);
          QCOMPARE(boxes.Count(), boxesBefore + 1);
          QCOMPARE(boxes.LastTitle(), QStringLiteral("ERROR IN CALCULATION"));
          QCOMPARE(Captions(), captions);
          QCOMPARE(sale_->Totals(), totals);
          overflowSeen = true;
        }
        // Empties the totals so that the sales can go on; this pass makes no ordinary sale.
        QTest::mouseClick(clearSale, Qt::LeftButton);
        QApplication::processEvents();
        continue;
      }
      QTest::mouseClick(calculate, Qt::LeftButton);
      QApplication::processEvents();
      // By the baseline at most 1,001 sales of 9 books have been made, 9,009 in all, so this pass
      // is never one that clears.
      if (i == baselineSale) residentAtBaseline = ResidentKilobytes();
    }
    // Sales average 5 books, so the limit is reached after about 6,540 of them; a run under 10,000
    // is not required to get there.
    QVERIFY(overflowSeen || sales < 10'000);
    const long residentAtEnd = ResidentKilobytes();
    // Allowance: allocator pages that churn with the texts, never growth with the sales.
    constexpr long kAllowanceKilobytes = 2048;
    qInfo("%llu sales: resident %ld kB after %llu sales, %ld kB at the end", static_cast<unsigned long long>(sales),
          residentAtBaseline, static_cast<unsigned long long>(baselineSale), residentAtEnd);
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer holds freed memory in quarantine: resident memory says nothing here.
    (void)residentAtEnd;
    (void)kAllowanceKilobytes;
#else
    QVERIFY(residentAtEnd <= residentAtBaseline + kAllowanceKilobytes);
#endif
  }
};

// Supplies main, which sets up the application object and runs the slots. The moc file follows
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(SaleMonkeyTest)
#include "sale_monkey_test.moc"
