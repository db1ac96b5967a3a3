// SPDX-License-Identifier: GPL-3.0-or-later
// Random typing, keys and clicks on the real tricalc window, checking after every event
// that side C is what the sides give and that nothing else changes anything.
//
// The count is reduced for CI; the full run is
//   MONKEY_EVENTS=20000 ctest --preset default -L monkey
// MONKEY_SEED picks another seed; a failure prints the seed and the event number.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "numeric.h"
#include "qt_form.h"
#include "random_entries.h"
#include "triangle_form.h"
#include "window_test_support.h"

using namespace tricalc;

namespace {

using form::testing::EnvironmentNumber;

// Side C by the plain formula, or nothing where it leaves the double range.
std::optional<QString> ExpectedSideC(const QString& sideA, const QString& sideB) {
  try {
    // A side is the number it is in the user's setting, else its leading number.
    const auto side = [](const QString& text) {
      const std::string typed = text.toStdString();
      const std::optional<double> regional = numeric::ReadRegionalNumber(typed);
      return regional ? *regional : numeric::ReadLeadingNumber(typed);
    };
    // Reading can itself overflow, as with 1E309; that exception ends in the catch below and
    // counts as out of range too.
    const double a = side(sideA);
    const double b = side(sideB);
    // Plain arithmetic on purpose differs from the handler's RaiseToPower and AddDouble: 2E154
    // squared becomes infinity here instead of throwing, and the isfinite test turns it into
    // nothing.
    const double sum = a * a + b * b;
    if (!std::isfinite(sum)) return std::nullopt;
    return QString::fromStdString(numeric::FormatGeneralNumber(std::sqrt(sum)));
  } catch (const numeric::NumericOverflow&) {
    return std::nullopt;
  }
}

}  // namespace

// One window lives through the whole run, so state left by one event is the start of the next.
// Each event is reduced to the button it clicked, if any, and that alone decides which rules are
// checked afterwards.
class TriangleMonkeyTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<form::QtForm> window_;

  template <typename Widget>
  Widget* Find(const char* name) {
    return form::testing::FindControl<Widget>(window_.get(), name);
  }

 private slots:
  void initTestCase() {
    // The application settings come before the window is built.
    form::SetUpApplication("org.bookcalc.TriCalc");
    form::testing::QuietenOffscreenBoxWarnings();
    window_ = std::make_unique<form::QtForm>(tricalc::TriangleLayout());
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }
  void cleanupTestCase() { window_.reset(); }

  void randomEventsKeepTheTriangleRules() {
    const std::uint64_t seed = EnvironmentNumber("MONKEY_SEED", 20261222);
    const std::uint64_t events = EnvironmentNumber("MONKEY_EVENTS", 2000);
    form::testing::RandomEntries random(seed);
    form::testing::MessageBoxCloser boxes;
    QLineEdit* const sides[] = {Find<QLineEdit>(TEXT1.name.data()), Find<QLineEdit>(TEXT2.name.data())};
    QLabel* const result = Find<QLabel>(RESULT.name.data());
    QPushButton* const compute = Find<QPushButton>(COMPUTE.name.data());
    QPushButton* const clear = Find<QPushButton>(CLEAR.name.data());
    QPushButton* const exit = Find<QPushButton>(EXIT.name.data());
    int computed = 0;

    for (std::uint64_t event = 0; event < events; ++event) {
      const QString where = QStringLiteral("seed %1, event %2: ").arg(seed).arg(event);
      // Taken before the event, since the checks for an overflow and for events without a click
      // compare against them.
      const QString resultBefore = result->text();
      const int boxesBefore = boxes.Count();
      QPushButton* clicked = nullptr;
      const auto kind = random.Below(10);
      // Kinds 0 to 3 type into a side, 4 to 6 press a key, and the rest click a button with the
      // mouse.
      if (kind < 4) {
        QLineEdit* box = sides[random.Below(2)];
        box->setFocus();
        // Kind 0 takes an arbitrary entry; 1 to 3 take plain numbers, so that many computations
        // have a usable result.
        const QString text = kind == 0 ? random.Next() : random.PlainNumber();
        // Long entries are set in one step instead of being typed key by key.
        if (text.size() > 40) {
          box->setText(text);
        } else {
          // Plain numbers start from an empty box. An arbitrary entry keeps the old text about
          // half the time, so mixtures of two entries occur as well.
          if (kind != 0 || random.Below(2)) box->clear();
          form::testing::TypeInto(box, text);
        }
      } else if (kind < 7) {
        // A key needs a receiver, so a window that has lost the focus is activated again first.
        if (QApplication::focusWidget() == nullptr) {
          window_->activateWindow();
          QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        }
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus != nullptr, qPrintable(where + "nothing has the focus"));
        // Escape is no way out here, so it is among the keys.
        static constexpr Qt::Key kKeys[] = {Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Return,
                                            Qt::Key_Enter, Qt::Key_Space,   Qt::Key_Escape};
        Qt::Key key = kKeys[random.Below(6)];
        const bool presses = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
        // Pressing EXIT would end the test run itself, so the key becomes Tab. The flag `presses`
        // stays true, hence `clicked` becomes EXIT below and the event is checked by the last
        // branch, as one that must change nothing.
        if (focus == exit && presses) key = Qt::Key_Tab;
        // The cast gives null when a text box has the focus, so Enter or Space there counts as no
        // click.
        if (presses) clicked = qobject_cast<QPushButton*>(focus);
        QTest::keyClick(focus, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
      } else {
        // CLEAR gets one click in four and COMPUTE the other three; EXIT is left out.
        clicked = random.Below(4) == 0 ? clear : compute;
        QTest::mouseClick(clicked, Qt::LeftButton);
      }
      QApplication::processEvents();

      QVERIFY2(window_->isVisible(), qPrintable(where + "the window is gone"));
      QVERIFY2(QApplication::activeModalWidget() == nullptr, qPrintable(where + "a box stayed open"));
      if (clicked == compute) {
        // The boxes can be read after the click because computing leaves the sides alone.
        const std::optional<QString> expected = ExpectedSideC(sides[0]->text(), sides[1]->text());
        if (expected) {
          ++computed;
          QVERIFY2(result->text() == *expected,
                   qPrintable(where + "side C shows " + result->text() + ", expected " + *expected));
          QVERIFY2(boxes.Count() == boxesBefore, qPrintable(where + "a box for a result in range"));
        } else {
          QVERIFY2(boxes.Count() == boxesBefore + 1, qPrintable(where + "no box for a result out of range"));
          // Out of range means exactly one new box and the old caption, whatever that was, even
          // blank.
          QVERIFY2(result->text() == resultBefore, qPrintable(where + "an overflow changed side C"));
        }
      } else if (clicked == clear) {
        QVERIFY2(sides[0]->text().isEmpty() && sides[1]->text().isEmpty() && result->text().isEmpty(),
                 qPrintable(where + "CLEAR left something"));
        QVERIFY2(window_->focusWidget() == sides[0], qPrintable(where + "CLEAR left the focus elsewhere"));
      } else {
        QVERIFY2(result->text() == resultBefore, qPrintable(where + "side C changed without COMPUTE"));
        QVERIFY2(boxes.Count() == boxesBefore, qPrintable(where + "a box without COMPUTE"));
      }
    }
    qInfo("%llu events, %d computations shown, %d boxes (seed %llu)", static_cast<unsigned long long>(events), computed,
          boxes.Count(), static_cast<unsigned long long>(seed));
  }
};

QTEST_MAIN(TriangleMonkeyTest)
#include "triangle_monkey_test.moc"
