// SPDX-License-Identifier: GPL-3.0-or-later
// The real bookcalc window, driven with Qt Test on the offscreen platform, in en_US.

#include <QAccessible>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "locale_environment.h"
#include "qt_form.h"
#include "sale_form.h"
#include "sale_window_results.h"
#include "window_test_support.h"

using form::testing::CaptionFits;
using form::testing::CloseNextMessageBoxWithEnter;

using namespace bookcalc;

// Opens the real window afresh for each test, types and clicks as a clerk would, and compares the
// texts of the labels, the totals held by the sale and the place of the focus with what is
// expected. The fixture supplies the window and the helpers that find controls and type into them;
// the sale is made before the window and outlives it. Tests that expect an error box arrange its
// closing before the click that brings it, and read what was seen afterwards. Locale tests take
// their rows from the function of the same name ending in _data.
class SaleWindowTest : public QObject, form::testing::WindowFixture {
  Q_OBJECT

 private:
  // Made before the window opens and released after it closes, because the layout is built from
  // it.
  std::unique_ptr<SaleForm> sale_;

  // Six texts: the three amounts of the last sale, then the three totals. Tests that look at the
  // sale alone take the first three.
  QStringList Results() { return testing::ShownResults(window_.get()); }
  // The typical sale: three entries typed into their boxes.
  void TypeSale(const QString& quantity, const QString& price, const QString& discount) {
    Type(QUANTITY, quantity);
    Type(PRICE, price);
    Type(DISCOUNT, discount);
  }

 private slots:
  void initTestCase() { form::SetUpApplication("org.bookcalc.BookCalc"); }
  void init() {
    sale_ = std::make_unique<SaleForm>();
    // Qt Test skips the test itself when this check fails, so no test runs without an open window.
    QVERIFY(Open(SaleLayout(*sale_)));
  }
  void cleanup() {
    Close();
    sale_.reset();
  }

  void opensWithCaptionSizeAndEmptyFields() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(window_->objectName(), QStringLiteral("Form1"));
    QCOMPARE(window_->size(), QSize(312, 412));
    // Fixed: a window manager offers no resizing and no maximising.
    QCOMPARE(window_->minimumSize(), QSize(312, 412));
    QCOMPARE(window_->maximumSize(), QSize(312, 412));
    // The icon, at every size a desktop asks for.
    QList<QSize> iconSizes;
    // CALC_ICON_SIZES expands to numbers separated by commas, which the braces turn into a list.
    // The comparison below also holds the icon to the order of that list.
    for (int size : {CALC_ICON_SIZES}) iconSizes.append(QSize(size, size));
    QCOMPARE(window_->windowIcon().availableSizes(), iconSizes);
    // Each is the picture rendered from the icon's source, pixel for pixel, as the window
    // system receives it.
    for (int size : {16, 64, 256}) {
      // ICON_DIRECTORY has to be a string literal, as it is joined to the file name at compile
      // time. A picture that can't be loaded gives a null image, which the next check reports.
      const QImage rendered(QStringLiteral(ICON_DIRECTORY "/calculator-%1.png").arg(size));
      QVERIFY(!rendered.isNull());
      // Both sides are brought to one pixel format first, because images in different formats can
      // compare unequal although they look the same.
      QCOMPARE(window_->windowIcon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32),
               rendered.convertToFormat(QImage::Format_ARGB32));
    }
    for (const form::TextBoxName name : {QUANTITY, PRICE, DISCOUNT})
      QVERIFY2(Box(name)->text().isEmpty(), name.name.data());
    for (const QString& text : Results()) QVERIFY(text.isEmpty());
    QVERIFY(form::testing::FindControl<QGroupBox>(window_.get(), "Frame1")->title().isEmpty());
    QVERIFY(form::testing::FindControl<QGroupBox>(window_.get(), "Frame2")->title().isEmpty());
    QCOMPARE(form::testing::FindControl<QGroupBox>(window_.get(), "Frame3")->title(), QStringLiteral("SUMMARY"));
    // Typing can start at once, without a click.
    QCOMPARE(QApplication::focusWidget(), Box(QUANTITY));
  }

  void controlsLieInsideTheirContainersAndApart() {
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // differing entry.
    QCOMPARE(form::testing::LayoutProblems(window_.get()), QStringList{});
    QCOMPARE(form::testing::ControlsCrossedByFrames(window_.get()), QStringList{});
    for (QLabel* label : window_->findChildren<QLabel*>()) {
      // Plain text keeps a label from reading characters such as < as markup.
      QCOMPARE(label->textFormat(), Qt::PlainText);
      QCOMPARE(label->focusPolicy(), Qt::NoFocus);
      // Results have a border; captions do not.
      QCOMPARE(label->frameShape(), label->text().isEmpty() ? QFrame::Box : QFrame::NoFrame);
    }
    QCOMPARE(Caption("Label10")->text(), QStringLiteral("      TOTAL COST"));  // leading blanks kept
  }

  void everyCaptionFitsItsControl() {
    // QFontInfo tells which face is really in use, not the one asked for. With another face the
    // widths measured below would say nothing about the layout.
    QCOMPARE(QFontInfo(window_->font()).family(), QStringLiteral("DejaVu Sans Condensed"));
    // The width a button's style keeps for itself: its margin, and a frame on the left and on the
    // right.
    const int buttonMargin = window_->style()->pixelMetric(QStyle::PM_ButtonMargin) +
                             2 * window_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    for (QPushButton* button : window_->findChildren<QPushButton*>()) {
      QVERIFY2(CaptionFits(button, button->text(), buttonMargin), qPrintable(button->objectName()));
    }
    for (QLabel* label : window_->findChildren<QLabel*>()) {
      QVERIFY2(CaptionFits(label, label->text(), 2 * label->frameWidth()), qPrintable(label->objectName()));
      // A line of text must also fit in height, or letters would be cut at the top or bottom.
      QVERIFY2(QFontMetrics(label->font()).height() <= label->height(), qPrintable(label->objectName()));
    }
    // A result of the usual size fits its label too.
    QVERIFY(CaptionFits(Label(TCOST), QStringLiteral("$99,999.99"), 2 * Label(TCOST)->frameWidth()));
  }

  void tabVisitsBoxesAndButtonsInOrderAndWraps() {
    QStringList order;
    // QUANTITY stands at both ends, so the last Tab checks the wrap from CLEAR SALE back to the
    // first box.
    for (std::string_view name : {QUANTITY.name, PRICE.name, DISCOUNT.name, CALCULATE.name, CLEAR1.name, EXIT.name,
                                  CLEAR2.name, QUANTITY.name}) {
      order << QString::fromLatin1(name.data());
    }
    // Starts at 1 because the focus is already on the first name: eight names take seven presses
    // of Tab.
    for (qsizetype i = 1; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }
    // The focus is on QUANTITY again, so the first step back must wrap to CLEAR SALE, the last
    // name but one; the walk then ends on QUANTITY.
    for (qsizetype i = order.size() - 2; i >= 0; --i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }
  }

  void keyboardAloneSellsAndTotals() {
    // Type, Tab to CALCULATE, press Enter; then Space does it again.
    QTest::keyClicks(Box(QUANTITY), "3");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The keys go to whatever has the focus, so a wrong Tab order would put the price in another
    // box and spoil the amounts below.
    QTest::keyClicks(QApplication::focusWidget(), "12.50");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "10");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Button(CALCULATE));
    QTest::keyClick(Button(CALCULATE), Qt::Key_Return);
    // 3 books at 12.50 cost 37.50; 10 percent of that is 3.75, which leaves 33.75. After one sale
    // the totals equal the sale.
    QCOMPARE(Results(), (QStringList{"$37.50", "$3.75", "$33.75", "3", "$3.75", "$33.75"}));
    QTest::keyClick(Button(CALCULATE), Qt::Key_Space);
    // The same sale again: its own amounts stay, and the totals double to 6, 7.50 and 67.50.
    QCOMPARE(Results(), (QStringList{"$37.50", "$3.75", "$33.75", "6", "$7.50", "$67.50"}));
    // A sale leaves the entries in their boxes, which is what lets CALCULATE repeat it.
    QCOMPARE(Box(PRICE)->text(), QStringLiteral("12.50"));

    // A screenshot for people to look at.
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIRECTORY));
    QVERIFY(window_->grab().save(QStringLiteral(SCREENSHOT_DIRECTORY "/bookcalc-after-sale.png")));

    // CLEAR keeps the totals, CLEAR SALE empties everything; both put the focus in QUANTITY.
    QTest::mouseClick(Button(CLEAR1), Qt::LeftButton);
    QCOMPARE(Results(), (QStringList{"", "", "", "6", "$7.50", "$67.50"}));
    QCOMPARE(QApplication::focusWidget(), Box(QUANTITY));
    for (const form::TextBoxName name : {QUANTITY, PRICE, DISCOUNT}) QVERIFY(Box(name)->text().isEmpty());
    Type(PRICE, "1");
    // Moves the focus off QUANTITY, so that the focus check after CLEAR SALE can't pass merely
    // because the focus was there already.
    QTest::keyClick(Box(PRICE), Qt::Key_Tab);
    QTest::mouseClick(Button(CLEAR2), Qt::LeftButton);
    QCOMPARE(Results(), QStringList(6, QString()));
    QCOMPARE(QApplication::focusWidget(), Box(QUANTITY));
    // Looks at the sale itself, since empty labels alone would not show that the totals are zero.
    QCOMPARE(sale_->Totals(), SaleTotals{});
  }

  void enterInATextBoxDoesNothing() {
    // The entries make a valid sale, so an Enter that reached CALCULATE would show at once as
    // filled results.
    TypeSale("3", "12.50", "10");
    for (const form::TextBoxName name : {QUANTITY, PRICE, DISCOUNT}) {
      Box(name)->setFocus();
      QTest::keyClick(Box(name), Qt::Key_Return);
      QTest::keyClick(Box(name), Qt::Key_Enter);
    }
    QCOMPARE(Results(), QStringList(6, QString()));
    QCOMPARE(Box(QUANTITY)->text(), QStringLiteral("3"));
    // Enter must not move the focus on either: it stays in the last box visited.
    QCOMPARE(QApplication::focusWidget(), Box(DISCOUNT));
  }

  // What the clerk types is what is priced, in the clerk's own setting: typed into the real
  // boxes, CALCULATE clicked, and the sale's three amounts read off the window.
  void entriesMeanWhatTheyMeanInTheUsersSetting_data() {
    // Qt Test calls this before the test and then runs the test once for each row, fetching the
    // columns by these names.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QStringList>("sale");  // COST, DISAMOUNT, DISCOST; empty for the error box

    QTest::newRow("en_US 12.50") << "en_US.UTF-8"
                                 << "3"
                                 << "12.50"
                                 << "10" << QStringList{"$37.50", "$3.75", "$33.75"};
    // The comma groups thousands here, so this is 1000 books and not 1.
    QTest::newRow("en_US 1,000 books") << "en_US.UTF-8"
                                       << "1,000"
                                       << "1"
                                       << "0" << QStringList{"$1,000.00", "$0.00", "$1,000.00"};
    QTest::newRow("en_US 1,234.5") << "en_US.UTF-8"
                                   << "1"
                                   << "1,234.5"
                                   << "0" << QStringList{"$1,234.50", "$0.00", "$1,234.50"};
    QTest::newRow("en_US $5") << "en_US.UTF-8"
                              << "1"
                              << "$5"
                              << "0" << QStringList{"$5.00", "$0.00", "$5.00"};
    // Parentheses mean a negative number, as in bookkeeping: -5 books at 1 cost -5.00.
    QTest::newRow("en_US (5)") << "en_US.UTF-8"
                               << "(5)"
                               << "1"
                               << "0" << QStringList{"-$5.00", "$0.00", "-$5.00"};
    // A minus sign after the number counts as well as one before it.
    QTest::newRow("en_US 5-") << "en_US.UTF-8"
                              << "5-"
                              << "1"
                              << "0" << QStringList{"-$5.00", "$0.00", "-$5.00"};
    // Under en_US the comma is no decimal sign, and two digits after it make no group of
    // thousands. The entry is refused, not read as 1250; the same text is 12.50 in the de_DE row.
    QTest::newRow("en_US 12,50") << "en_US.UTF-8"
                                 << "3"
                                 << "12,50"
                                 << "10" << QStringList{};
    // &H1F is hexadecimal for 31 and 1e3 is 1000, so the cost is 31 * 1000 = 31,000.
    QTest::newRow("en_US 1e3 and &H1F") << "en_US.UTF-8"
                                        << "&H1F"
                                        << "1e3"
                                        << "0" << QStringList{"$31,000.00", "$0.00", "$31,000.00"};
    QTest::newRow("de_DE 12,50") << "de_DE.UTF-8"
                                 << "3"
                                 << "12,50"
                                 << "10" << QStringList{"37,50 €", "3,75 €", "33,75 €"};
    QTest::newRow("de_DE 1.234,50 €") << "de_DE.UTF-8"
                                      << "1"
                                      << "1.234,50 €"
                                      << "0" << QStringList{"1.234,50 €", "0,00 €", "1.234,50 €"};
    // The point is taken as a decimal sign here too: 37,50 is 3 * 12.50, where a reading as 1250
    // would give 3.750,00.
    QTest::newRow("de_DE 12.50") << "de_DE.UTF-8"
                                 << "3"
                                 << "12.50"
                                 << "10" << QStringList{"37,50 €", "3,75 €", "33,75 €"};
    QTest::newRow("fr_FR 12,50") << "fr_FR.UTF-8"
                                 << "3"
                                 << "12,50"
                                 << "10" << QStringList{"37,50 €", "3,75 €", "33,75 €"};
    // The text accepted under de_DE is refused under fr_FR, so the empty list asks for the error
    // box.
    QTest::newRow("fr_FR 12.50") << "fr_FR.UTF-8"
                                 << "3"
                                 << "12.50"
                                 << "10" << QStringList{};
    // Indian grouping takes three digits at the right and then pairs, so 1,23,456 is 123456, and
    // the result is written the same way.
    QTest::newRow("en_IN 1,23,456") << "en_IN.UTF-8"
                                    << "1"
                                    << "1,23,456"
                                    << "0" << QStringList{"₹1,23,456.00", "₹0.00", "₹1,23,456.00"};
  }
  void entriesMeanWhatTheyMeanInTheUsersSetting() {
    QFETCH(QString, locale);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, discount);
    QFETCH(QStringList, sale);
    // Set after init has opened the window, so the test also requires that the setting in force at
    // the click counts. The object lives to the end of the test and so covers both reading the
    // entries and writing the amounts.
    const numeric::testing::ScopedLocaleEnvironment setting(locale.toStdString());
    Type(QUANTITY, quantity);
    Type(PRICE, price);
    Type(DISCOUNT, discount);
    if (sale.isEmpty()) {
      // Must come before the click: the box is modal, and the click would not return until
      // something closed it.
      const auto seen = CloseNextMessageBoxWithEnter();
      QTest::mouseClick(Button(CALCULATE), Qt::LeftButton);
      QVERIFY(seen->seen);
      QCOMPARE(seen->title, QStringLiteral("ERROR IN INPUT"));
      // No sale came before in this window, so the three amounts must still be empty.
      QCOMPARE(Results().mid(0, 3), QStringList(3, QString()));
    } else {
      QTest::mouseClick(Button(CALCULATE), Qt::LeftButton);
      QCOMPARE(Results().mid(0, 3), sale);
    }
  }

  // Every amount of large sales shows whole in every setting: a clerk must never read a
  // cut amount as a smaller one. Three sales, the totals growing with each.
  void largeAmountsShowWhole_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("totalCost");  // after three sales
    // Three sales come to 29,997 books, within the limit of 32,767; a fourth would pass it and be
    // refused.
    const QString quantity = QStringLiteral("9999");
    // 9999 * 6 = 59,994, less 10 percent is 53,994.60, and three such sales make 161,983.80.
    QTest::newRow("de_CH, 9999 at 6") << "de_CH.UTF-8" << quantity << "6"
                                      << "CHF 161’983.80";
    QTest::newRow("fr_FR, 9999 at 60") << "fr_FR.UTF-8" << quantity << "60"
                                       << "1 619 838,00 €";
    // 9999 * 999.99 = 9,998,900.01; less the discount of 999,890.00 it is 8,999,010.01, and three
    // times that is 26,997,030.03.
    QTest::newRow("en_IN, 9999 at 999.99") << "en_IN.UTF-8" << quantity << "999.99"
                                           << "₹2,69,97,030.03";
    QTest::newRow("de_CH, 9999 at 999.99") << "de_CH.UTF-8" << quantity << "999.99"
                                           << "CHF 26’997’030.03";
    QTest::newRow("fr_FR, 9999 at 999,99") << "fr_FR.UTF-8" << quantity << "999,99"
                                           << "26 997 030,03 €";
    // With no expected text the exact comparison is skipped, and the test checks just that the
    // amounts show whole.
    QTest::newRow("ar_EG, 9999 at 60") << "ar_EG.UTF-8" << quantity << "60"
                                       << "";
    // Three sales come to 26,970,302.70, which is shown in whole yen as 26,970,303.
    QTest::newRow("ja_JP, 9999 at 999") << "ja_JP.UTF-8" << quantity << "999"
                                        << "￥26,970,303";
    QTest::newRow("en_US, 9999 at 999.99") << "en_US.UTF-8" << quantity << "999.99"
                                           << "$26,997,030.03";
  }
  void largeAmountsShowWhole() {
    QFETCH(QString, locale);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, totalCost);
    const numeric::testing::ScopedLocaleEnvironment setting(locale.toStdString());
    TypeSale(quantity, price, QStringLiteral("10"));
    // The entries stay in the boxes, so each click sells the same books again.
    for (int sale = 0; sale < 3; ++sale) QTest::mouseClick(Button(CALCULATE), Qt::LeftButton);
    // U+202F is the narrow no-break space that some settings put between groups of digits. It is
    // replaced in a copy of the text, so the table can use an ordinary space there.
    if (!totalCost.isEmpty()) QCOMPARE(Label(TCOST)->text().replace(QChar(0x202F), u' '), totalCost);
    // All six results are checked, not just the largest, because a discount or a quantity could be
    // cut in a label of its own.
    for (const form::LabelName result : {COST, DISAMOUNT, DISCOST, TQUANTITY, TDISCOUNT, TCOST}) {
      QVERIFY2(form::testing::ShowsWhole(Label(result)), qPrintable(Label(result)->text()));
    }
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIRECTORY));
    // The row's name becomes part of the file name, with blanks turned into hyphens and commas
    // dropped: "de_CH, 9999 at 6" gives bookcalc-de_CH-9999-at-6.png. Row names therefore have to
    // stay distinct after that change.
    QVERIFY(window_->grab().save(QStringLiteral(SCREENSHOT_DIRECTORY "/bookcalc-%1.png")
                                     .arg(QString::fromLatin1(QTest::currentDataTag()))
                                     .replace(u' ', u'-')
                                     .remove(u',')));
  }

  // Money and whole numbers stand at the left of their labels alike, even where the money
  // is written right to left.
  void resultsAlignAlikeInRightToLeftSettings() {
    const numeric::testing::ScopedLocaleEnvironment setting("ar_EG.UTF-8");
    TypeSale(QStringLiteral("3"), QStringLiteral("12.50"), QStringLiteral("10"));
    QTest::mouseClick(Button(CALCULATE), Qt::LeftButton);
    // The quantity, a plain whole number, is the reference for the five amounts of money.
    const int quantityStart = form::testing::LeftmostInk(Label(TQUANTITY));
    for (const form::LabelName money : {COST, DISAMOUNT, DISCOST, TDISCOUNT, TCOST}) {
      // Two pixels of difference are allowed, since the first characters differ and don't all
      // begin at the same distance from the edge.
      QVERIFY2(std::abs(form::testing::LeftmostInk(Label(money)) - quantityStart) <= 2,
               qPrintable(Label(money)->text()));
    }
  }

  // Without the layout's own face, the fallback's wider letters still show every caption
  // whole, in a smaller size where they must.
  void captionsShowWholeInTheFallbackFace() {
    // A sale and a window of its own beside the fixture's, because the face has to be changed in
    // the layout before the window is built. Declared in this order, the window goes first at the
    // end.
    SaleForm sale;
    form::FormLayout layout = SaleLayout(sale);
    layout.font.family = "DejaVu Sans";
    form::QtForm window(std::move(layout));
    // Makes sure that the wider face is really in use; otherwise the labels could fit for the
    // wrong reason.
    QCOMPARE(QFontInfo(window.font()).family(), QStringLiteral("DejaVu Sans"));
    for (QLabel* label : window.findChildren<QLabel*>()) {
      QVERIFY2(form::testing::ShowsWhole(label), qPrintable(label->text()));
    }
    // Shows that the size did give way for this long caption, and that it did not just happen to
    // fit.
    QVERIFY(form::testing::FindControl<QLabel>(&window, "Label4")->font().pixelSize() < 11);  // DISCOUNT (%)
  }

  void nonNumericEntryBringsTheErrorBoxAndChangesNothing() {
    TypeSale("3", "12.50", "10");
    QTest::mouseClick(Button(CALCULATE), Qt::LeftButton);
    // A valid sale comes first, so that "changes nothing" is tested on filled labels and on totals
    // above zero.
    const QStringList before = Results();
    Type(PRICE, "twelve");
    Box(PRICE)->setFocus();
    bool windowTookTyping = false;
    // Prepared before the key that opens the box, since that key press returns after the box has
    // closed. The function passed in is for the time the box is open, and reports back through the
    // captured flag.
    const auto seen = CloseNextMessageBoxWithEnter([&] {
      // Modal: typing meant for the window goes nowhere.
      QTest::keyClicks(QApplication::focusWidget(), "9");
      // Noted in a flag and checked after the box is gone, so that a failure can't leave the test
      // function from inside the callback.
      windowTookTyping = Box(PRICE)->text() != QStringLiteral("twelve");
    });
    // Two Tabs lead from PRICE over DISCOUNT to CALCULATE, where Space presses the button: the
    // whole path works without a mouse.
    QTest::keyClick(Box(PRICE), Qt::Key_Tab);
    QTest::keyClick(Box(DISCOUNT), Qt::Key_Tab);
    QTest::keyClick(Button(CALCULATE), Qt::Key_Space);
    QVERIFY(seen->seen);
    QVERIFY(seen->modal);
    QCOMPARE(seen->icon, QMessageBox::Critical);
    QCOMPARE(seen->title, QStringLiteral("ERROR IN INPUT"));
    QCOMPARE(seen->text, QStringLiteral("ONLY NUMERIC VALUES FOR INPUT, PLEASE"));
    QCOMPARE(seen->buttonCount, 1);
    QVERIFY(!windowTookTyping);
    QCOMPARE(Results(), before);
    QCOMPARE(Box(PRICE)->text(), QStringLiteral("twelve"));
    // No box may stay open, as it would block the window for the clerk.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
  }

  void overflowBringsItsBoxAndKeepsTheTotals() {
    // 32767 is the largest total quantity accepted, so this sale just fits and one more book makes
    // 32768. The price of 0 keeps the amounts of money at zero, which leaves the quantity as the
    // one number that can go out of range.
    Type(QUANTITY, "32767");
    Type(PRICE, "0");
    Type(DISCOUNT, "0");
    QTest::mouseClick(Button(CALCULATE), Qt::LeftButton);
    const QStringList before = Results();
    Type(QUANTITY, "1");
    const auto seen = CloseNextMessageBoxWithEnter();
    QTest::mouseClick(Button(CALCULATE), Qt::LeftButton);
    QVERIFY(seen->seen);
    QCOMPARE(seen->icon, QMessageBox::Critical);
    QCOMPARE(seen->title, QStringLiteral("ERROR IN CALCULATION"));
    QCOMPARE(seen->text, QStringLiteral("NUMBER OUT OF RANGE"));
    // Room for the whole title beside a title bar's buttons, in a bold title face.
    QFont titleFont = QApplication::font("QMessageBox");
    titleFont.setBold(true);
    // A message box is sized by its text, which is short here, so the title could be cut; 100
    // pixels are added to its width for the buttons.
    QVERIFY2(seen->width >= QFontMetrics(titleFont).horizontalAdvance(seen->title) + 100,
             qPrintable(QString::number(seen->width)));
    QCOMPARE(Results(), before);
    // Asks the sale itself, as unchanged labels would not show that the refused book was left out
    // of the total.
    QCOMPARE(sale_->Totals().totalQuantity, 32767);
    QVERIFY(window_->isVisible());
  }

  void textBoxesTakeTextOfAnyLength() {
    // QLineEdit cuts text at 32,767 characters unless told otherwise; both lengths used here lie
    // well above that.
    const QString longText(100'000, QLatin1Char('7'));
    Box(QUANTITY)->setText(longText);
    QCOMPARE(Box(QUANTITY)->text().size(), longText.size());
    // This text goes in through the window's own SetText, the one above straight into the widget,
    // so both ways are covered.
    window_->SetText(bookcalc::PRICE, std::string(70'000, '1'));
    QCOMPARE(Box(PRICE)->text().size(), qsizetype{70'000});
  }

  void resultLabelsCanBeCopiedButTakeNoFocus() {
    TypeSale("3", "12.50", "10");
    QTest::mouseClick(Button(CALCULATE), Qt::LeftButton);
    QLabel* total = Label(TCOST);
    QVERIFY(total->textInteractionFlags() & Qt::TextSelectableByMouse);
    // A double click selects the word under the mouse. The point lies near the left edge, where
    // the amount begins.
    QTest::mouseDClick(total, Qt::LeftButton, {}, QPoint(5, 8));
    QVERIFY(total->hasSelectedText());
    // The click on the label must leave the focus where the click on CALCULATE put it.
    QCOMPARE(QApplication::focusWidget(), Button(CALCULATE));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The next stop is CLEAR, so a label with selectable text has not joined the Tab order.
    QCOMPARE(QApplication::focusWidget(), Button(CLEAR1));
  }

  void screenReadersNameEveryField() {
    // A sale is needed first, because the result labels are announced by their amounts and would
    // otherwise be empty.
    TypeSale("3", "12.50", "10");
    QTest::mouseClick(Button(CALCULATE), Qt::LeftButton);
    // For an entry box, name is the caption a screen reader speaks; for a result it is the amount
    // shown. In both cases caption is the object name of the label that must be tied to the field.
    const struct {
      std::string_view field;
      const char *name, *caption;
    } rows[] = {
        {QUANTITY.name, "QUANTITY", "Label2"},     {PRICE.name, "PRICE/BOOK", "Label3"},
        {DISCOUNT.name, "DISCOUNT (%)", "Label4"}, {COST.name, "$37.50", "Label5"},
        {DISAMOUNT.name, "$3.75", "Label6"},       {DISCOST.name, "$33.75", "Label7"},
        {TQUANTITY.name, "3", "Label8"},           {TDISCOUNT.name, "$3.75", "Label9"},
        {TCOST.name, "$33.75", "Label10"},
    };
    for (const auto& row : rows) {
      QWidget* field = window_->findChild<QWidget*>(QString::fromLatin1(row.field.data()));
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
      QVERIFY2(accessible != nullptr, row.field.data());
      QCOMPARE(accessible->text(QAccessible::Name), QString::fromUtf8(row.name));
      bool labelled = false;
      // A field may have several relations of this kind, so one match with the expected caption is
      // enough.
      for (const auto& [other, relation] : accessible->relations(QAccessible::Label)) {
        labelled = labelled || other->object()->objectName() == QLatin1String(row.caption);
      }
      QVERIFY2(labelled, row.field.data());
    }
  }

  void escapeClicksExit() {
    // The cancel button's shortcut reaches EXIT from any control; ending itself is seen by
    // the end probe, from outside.
    auto* shortcut = window_->findChild<QShortcut*>(QStringLiteral("CancelShortcut"));
    QVERIFY(shortcut != nullptr);
    QCOMPARE(shortcut->key(), QKeySequence(Qt::Key_Escape));
    // With this context the key works whichever control in the window has the focus, so long as
    // the window is active.
    QCOMPARE(shortcut->context(), Qt::WindowShortcut);
  }
};

// Supplies main, which creates the application before the slots run. The moc file has to be
// included after the class, as it refers to its definition.
QTEST_MAIN(SaleWindowTest)
#include "sale_window_test.moc"
