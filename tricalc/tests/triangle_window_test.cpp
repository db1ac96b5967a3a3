// SPDX-License-Identifier: GPL-3.0-or-later
// The real tricalc window, driven with Qt Test on the offscreen platform, in en_US.

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTest>
#include <memory>

#include "locale_environment.h"
#include "qt_form.h"
#include "triangle_form.h"
#include "window_test_support.h"

using form::testing::CaptionFits;
using form::testing::CloseNextMessageBoxWithEnter;

using namespace tricalc;

// Drives the complete window with keys and mouse and reads back what a user or a screen reader
// would get. Qt Test calls init and cleanup around each test function and each data row, so a test
// starts with a newly opened, empty window and depends on no other. Functions ending in _data fill
// the table whose columns the function of the same name fetches by name. Tests of other locales
// set the environment after the window is open, which works because COMPUTE reads the settings at
// every click.
class TriangleWindowTest : public QObject, form::testing::WindowFixture {
  Q_OBJECT

 private:
  QLabel* Result() { return Label(RESULT); }

 private slots:
  void initTestCase() { form::SetUpApplication("org.bookcalc.TriCalc"); }
  void init() { QVERIFY(Open(TriangleLayout())); }
  void cleanup() { Close(); }

  void opensWithCaptionSizeAndEmptyFields() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("TRIANGLE"));
    QCOMPARE(window_->objectName(), QStringLiteral("Form1"));
    // The layout gives 4680 by 3195 twips; at 15 twips to the pixel that is 312 by 213.
    QCOMPARE(window_->size(), QSize(312, 213));
    // Fixed: a window manager offers no resizing and no maximising.
    QCOMPARE(window_->minimumSize(), QSize(312, 213));
    QCOMPARE(window_->maximumSize(), QSize(312, 213));
    QVERIFY(!window_->windowIcon().isNull());
    QVERIFY(Box(TEXT1)->text().isEmpty());
    QVERIFY(Box(TEXT2)->text().isEmpty());
    QVERIFY(Result()->text().isEmpty());
    // Later tests rely on this: they send Tab or typing to the focused widget without setting the
    // focus first.
    QCOMPARE(QApplication::focusWidget(), Box(TEXT1));
    QVERIFY(window_->findChild<QShortcut*>() == nullptr);  // no cancel button
  }

  void controlsLieInsideTheirContainersAndApart() {
    // Comparing with an empty list, rather than testing a flag, makes a failure report differences
    // between the lists.
    QCOMPARE(form::testing::LayoutProblems(window_.get()), QStringList{});
    QCOMPARE(form::testing::ControlsCrossedByFrames(window_.get()), QStringList{});
    for (QLabel* label : window_->findChildren<QLabel*>()) {
      // With plain text, a caption is shown literally and never read as markup.
      QCOMPARE(label->textFormat(), Qt::PlainText);
      QCOMPARE(label->focusPolicy(), Qt::NoFocus);
      QCOMPARE(label->frameShape(), label == Result() ? QFrame::Box : QFrame::NoFrame);
    }
  }

  void everyCaptionFitsItsControl() {
    // Room the style takes from a button's width or height: its margin plus a frame on both sides.
    const int buttonMargin = window_->style()->pixelMetric(QStyle::PM_ButtonMargin) +
                             2 * window_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    for (QPushButton* button : window_->findChildren<QPushButton*>()) {
      QVERIFY2(form::testing::CaptionFits(button, button->text(), buttonMargin), qPrintable(button->objectName()));
    }
    for (QLabel* label : window_->findChildren<QLabel*>()) {
      // A label loses only its own frame, once on each side; for labels without a frame that is 0.
      QVERIFY2(form::testing::CaptionFits(label, label->text(), 2 * label->frameWidth()),
               qPrintable(label->objectName()));
    }
  }

  void tabVisitsBoxesAndButtonsInOrderAndWraps() {
    QStringList order;
    // TEXT1 stands at both ends, so the last step forward checks the wrap from EXIT back to the
    // first box.
    for (std::string_view name : {TEXT1.name, TEXT2.name, CLEAR.name, COMPUTE.name, EXIT.name, TEXT1.name}) {
      // data() passes no length, which works because these names are string literals and so end in
      // a null character.
      order << QString::fromLatin1(name.data());
    }
    // Starts at 1 because the window opens with the focus already on entry 0.
    for (qsizetype i = 1; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }
    // The forward pass ended on TEXT1, the last entry, so the way back starts at the one before
    // it: the first Backtab must wrap to EXIT.
    for (qsizetype i = order.size() - 2; i >= 0; --i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }
  }

  void typedSidesGiveSideC() {
    QTest::keyClicks(Box(TEXT1), "3");
    QTest::keyClick(Box(TEXT1), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "4");
    // Enter in a text box computes nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(Result()->text().isEmpty());
    // From TEXT2 the first Tab reaches CLEAR and the second COMPUTE.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Button(COMPUTE));
    // Return does press a focused button, unlike in the text box above.
    QTest::keyClick(Button(COMPUTE), Qt::Key_Return);
    QCOMPARE(Result()->text(), QStringLiteral("5"));
    // A result that fits needs no tooltip; one appears when the text is cut.
    QVERIFY(Result()->toolTip().isEmpty());
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIRECTORY));
    // The directory macro must expand to a string literal, since it is joined to the file name at
    // compile time.
    QVERIFY(window_->grab().save(QStringLiteral(SCREENSHOT_DIRECTORY "/tricalc-after-compute.png")));

    Box(TEXT1)->setText("1");
    Box(TEXT2)->setText("1");
    QTest::mouseClick(Button(COMPUTE), Qt::LeftButton);
    QCOMPARE(Result()->text(), QStringLiteral("1.4142135623731"));
    QVERIFY(form::testing::ShowsWhole(Result()));  // in a smaller size of the same face
    QVERIFY(Result()->font().pixelSize() < window_->font().pixelSize());
    // The accessible name has to follow the caption, or a screen reader would announce an old
    // result.
    QCOMPARE(QAccessible::queryAccessibleInterface(Result())->text(QAccessible::Name), Result()->text());

    // Escape clicks nothing.
    for (QWidget* control : {static_cast<QWidget*>(Box(TEXT1)), static_cast<QWidget*>(Button(COMPUTE))}) {
      // One text box and one button stand for both kinds of control; the window must stay open and
      // the result unchanged.
      control->setFocus();
      QTest::keyClick(control, Qt::Key_Escape);
      QCOMPARE(Result()->text(), QStringLiteral("1.4142135623731"));
      QVERIFY(window_->isVisible());
    }

    QTest::keyClick(Button(CLEAR), Qt::Key_Space);
    QVERIFY(Box(TEXT1)->text().isEmpty());
    QVERIFY(Box(TEXT2)->text().isEmpty());
    QVERIFY(Result()->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), Box(TEXT1));
    // Typed into whatever has the focus, which proves that a new side A can be entered right after
    // CLEAR.
    QTest::keyClicks(QApplication::focusWidget(), "8");
    QCOMPARE(Box(TEXT1)->text(), QStringLiteral("8"));
  }

  // A side is the number it is in the user's setting, else its leading number.
  void sidesMeanWhatTheyMeanInTheUsersSetting_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("sideA");
    QTest::addColumn<QString>("sideB");
    QTest::addColumn<QString>("sideC");
    QTest::newRow("de_DE 2,5 and 0") << "de_DE.UTF-8"
                                     << "2,5"
                                     << "0"
                                     << "2,5";
    QTest::newRow("de_DE 1.000 and 0") << "de_DE.UTF-8"
                                       << "1.000"
                                       << "0"
                                       << "1000";
    QTest::newRow("fr_FR 1,5 and 2") << "fr_FR.UTF-8"
                                     << "1,5"
                                     << "2"
                                     << "2,5";
    QTest::newRow("en_US 3 cm and 4 cm") << "en_US.UTF-8"
                                         << "3 cm"
                                         << "4 cm"
                                         << "5";
    // The comma is no decimal separator here and 2,5 is not accepted as a grouped number, so only
    // the leading 2 counts.
    QTest::newRow("en_US 2,5 and 0") << "en_US.UTF-8"
                                     << "2,5"
                                     << "0"
                                     << "2";
    QTest::newRow("en_US empty") << "en_US.UTF-8"
                                 << ""
                                 << ""
                                 << "0";
  }
  void sidesMeanWhatTheyMeanInTheUsersSetting() {
    QFETCH(QString, locale);
    QFETCH(QString, sideA);
    QFETCH(QString, sideB);
    QFETCH(QString, sideC);
    // Must stay alive through both clicks below, as each one reads the settings afresh.
    const numeric::testing::ScopedLocaleEnvironment setting(locale.toStdString());
    QTest::keyClicks(Box(TEXT1), sideA);
    QTest::keyClicks(Box(TEXT2), sideB);
    QTest::mouseClick(Button(COMPUTE), Qt::LeftButton);
    QCOMPARE(Result()->text(), sideC);
    // What is shown can be typed back and gives the same side.
    Box(TEXT1)->setText(Result()->text());
    // With 0 as the other side, the root of the square gives the typed side back, so any
    // difference comes from reading or showing the number.
    Box(TEXT2)->setText(QStringLiteral("0"));
    QTest::mouseClick(Button(COMPUTE), Qt::LeftButton);
    QCOMPARE(Result()->text(), sideC);
  }

  // Results of 15 significant digits show whole, in every setting's own separator.
  void resultsShowWhole_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("sideA");
    QTest::addColumn<QString>("sideB");
    QTest::addColumn<QString>("sideC");
    QTest::newRow("en_US square root of 2") << "en_US.UTF-8"
                                            << "1"
                                            << "1"
                                            << "1.4142135623731";
    QTest::newRow("de_DE square root of 10") << "de_DE.UTF-8"
                                             << "1"
                                             << "3"
                                             << "3,16227766016838";
    // Same sides as the row before, and the same language, but this setting uses a point where
    // de_DE has a comma.
    QTest::newRow("de_CH square root of 10") << "de_CH.UTF-8"
                                             << "1"
                                             << "3"
                                             << "3.16227766016838";
    // 4 + 9 = 13, whose root is shown with a comma.
    QTest::newRow("fr_FR 2 and 3") << "fr_FR.UTF-8"
                                   << "2"
                                   << "3"
                                   << "3,60555127546399";
    // Six digits before the point leave nine after it, for 15 significant digits in all.
    QTest::newRow("ja_JP 123456 and 654321") << "ja_JP.UTF-8"
                                             << "123456"
                                             << "654321"
                                             << "665865.868607935";
    // The result is expected in the digits 0 to 9 with a point in this setting too.
    QTest::newRow("ar_EG 1 and 1") << "ar_EG.UTF-8"
                                   << "1"
                                   << "1"
                                   << "1.4142135623731";
  }
  void resultsShowWhole() {
    QFETCH(QString, locale);
    QFETCH(QString, sideA);
    QFETCH(QString, sideB);
    QFETCH(QString, sideC);
    const numeric::testing::ScopedLocaleEnvironment setting(locale.toStdString());
    Box(TEXT1)->setText(sideA);
    Box(TEXT2)->setText(sideB);
    QTest::mouseClick(Button(COMPUTE), Qt::LeftButton);
    QCOMPARE(Result()->text(), sideC);
    QVERIFY(form::testing::ShowsWhole(Result()));
    // 7 pixels is the smallest size a result shrinks to; the test of a cut result expects exactly
    // that size.
    QVERIFY(Result()->font().pixelSize() >= 7);
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIRECTORY));
    // The row's tag keeps the pictures apart, with spaces turned into hyphens: "fr_FR 2 and 3" is
    // saved as tricalc-fr_FR-2-and-3.png.
    QVERIFY(window_->grab().save(
        QStringLiteral(SCREENSHOT_DIRECTORY "/tricalc-%1.png").arg(QTest::currentDataTag()).replace(u' ', u'-')));
  }

  // A result too wide even at the smallest size is cut with an ellipsis and whole on hover.
  void aResultTooWideIsCutWithAnEllipsis() {
    // The squares are 1E300 and about 0.01524E300; the root of their sum is about 1.00759E150, and
    // the exponent makes the text longer than the other results here.
    Box(TEXT1)->setText(QStringLiteral("1E150"));
    Box(TEXT2)->setText(QStringLiteral("1.23456789E149"));
    QTest::mouseClick(Button(COMPUTE), Qt::LeftButton);
    QCOMPARE(Result()->text(), QStringLiteral("1.00759197036806E+150"));
    // The label's text stays complete although the drawing is cut, so the tooltip and the
    // accessible name can both match it.
    QCOMPARE(Result()->toolTip(), Result()->text());
    QCOMPARE(QAccessible::queryAccessibleInterface(Result())->text(QAccessible::Name), Result()->text());
    QCOMPARE(Result()->font().pixelSize(), 7);
  }

  void overflowBringsItsBoxAndKeepsWhatWasShown() {
    // A valid result comes first, so that keeping it can be told apart from showing nothing.
    Box(TEXT1)->setText("3");
    Box(TEXT2)->setText("4");
    QTest::mouseClick(Button(COMPUTE), Qt::LeftButton);
    // Three places to overflow: squaring a side, adding two squares that each fit, and reading a
    // side that is itself too large.
    for (const auto& [sideA, sideB] : {std::pair{"2E154", "1"}, {"1E154", "1E154"}, {"1E309", "0"}}) {
      Box(TEXT1)->setText(sideA);
      Box(TEXT2)->setText(sideB);
      // Set up before the click, because the box comes up while the click is being handled; what
      // was seen is read only after the click returns.
      const auto seen = CloseNextMessageBoxWithEnter();
      QTest::mouseClick(Button(COMPUTE), Qt::LeftButton);
      QVERIFY(seen->seen);
      QCOMPARE(seen->icon, QMessageBox::Critical);
      QCOMPARE(seen->title, QStringLiteral("ERROR IN CALCULATION"));
      QCOMPARE(seen->text, QStringLiteral("NUMBER OUT OF RANGE"));
      QCOMPARE(Result()->text(), QStringLiteral("5"));
      // The sides stay as typed, so the user can correct them.
      QCOMPARE(Box(TEXT1)->text(), QString::fromLatin1(sideA));
      QCOMPARE(Box(TEXT2)->text(), QString::fromLatin1(sideB));
    }
  }

  // The boxes are named after their captions; the empty result is read as blank, rather than
  // by its caption's name, which would sound like the caption said twice.
  void screenReadersNameEveryField() {
    const struct {
      std::string_view field;
      const char *name, *caption;
    } rows[] = {{TEXT1.name, "SIDE A", "Label1"}, {TEXT2.name, "SIDE B", "Label2"}, {RESULT.name, "blank", "Label3"}};
    // Checks two separate things for each field: the name that is spoken, and the link to its
    // caption label.
    for (const auto& row : rows) {
      QAccessibleInterface* accessible =
          QAccessible::queryAccessibleInterface(window_->findChild<QWidget*>(QString::fromLatin1(row.field.data())));
      QVERIFY(accessible != nullptr);
      QCOMPARE(accessible->text(QAccessible::Name), QString::fromLatin1(row.name));
      bool labelled = false;
      // Asks only for relations of the label kind; one link to the expected caption is enough,
      // whatever others exist.
      for (const auto& [other, relation] : accessible->relations(QAccessible::Label)) {
        labelled = labelled || other->object()->objectName() == QLatin1String(row.caption);
      }
      QVERIFY2(labelled, row.field.data());
    }
  }
};

QTEST_MAIN(TriangleWindowTest)
#include "triangle_window_test.moc"
