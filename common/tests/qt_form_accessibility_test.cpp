// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers get of the Qt window, through Qt's accessibility interfaces, on a
// small layout of its own. What a real screen reader then says is checked with Orca, by
// tests/accessibility/orca-check.

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "calculator_window.h"
#include "qt_form.h"
#include "window_test_support.h"

namespace {

using form::ButtonName;
using form::FormLayout;
using form::LabelName;
using form::TextBoxName;

constexpr TextBoxName kFirst{"FIRST"};
constexpr TextBoxName kSecond{"SECOND"};
constexpr LabelName kSum{"SUM"};
constexpr LabelName kCount{"COUNT"};
constexpr ButtonName kAdd{"ADD"};
constexpr ButtonName kClear{"CLEAR"};
constexpr ButtonName kRefuse{"REFUSE"};

// Two boxes, two results and three buttons, with captions aligned by blanks as the
// programs' are. The results' tab positions run against their order in the table.
FormLayout ReaderLayout() {
  FormLayout layout{"Reader",
                    "READER",
                    4680,
                    3000,
                    {},
                    std::nullopt,
                    {},
                    calculator::kLayoutFont,
                    calculator::kWindowIcon,
                    calculator::kOverflowNotice,
                    "EMPTY"};
  layout.controls = {
      form::CaptionLabel("Label1", std::nullopt, {120, 120, 1500, 255}, "  FIRST", 0, kFirst.name),
      form::TextBox(kFirst, std::nullopt, {1800, 120, 975, 285}, 1),
      form::CaptionLabel("Label2", std::nullopt, {120, 600, 1500, 255}, "SECOND:", 2, kSecond.name),
      form::TextBox(kSecond, std::nullopt, {1800, 600, 975, 285}, 3),
      form::CaptionLabel("Label3", std::nullopt, {120, 1080, 1500, 255}, " SUM", 4, kSum.name),
      form::ResultLabel(kCount, std::nullopt, {1800, 1560, 975, 255}, 7),
      form::CaptionLabel("Label4", std::nullopt, {120, 1560, 1500, 255}, "COUNT:", 6, kCount.name),
      form::ResultLabel(kSum, std::nullopt, {1800, 1080, 975, 255}, 5),
      form::Button(kAdd, std::nullopt, {120, 2400, 975, 375}, "ADD", 8),
      form::Button(kClear, std::nullopt, {1800, 2400, 975, 375}, "CLEAR ", 9),
      form::Button(kRefuse, std::nullopt, {3480, 2400, 975, 375}, "REFUSE", 10),
  };
  layout.clickHandlers = {
      {kAdd,
       [](form::FormSurface& surface) {
         surface.SetCaption(kCount, "2");
         surface.SetCaption(kSum, surface.GetText(kFirst) + "+" + surface.GetText(kSecond));
       }},
      {kClear,
       [](form::FormSurface& surface) {
         surface.SetText(kFirst, "");
         surface.SetText(kSecond, "");
         // The handler reads back what it set, though the window applies it later.
         surface.SetCaption(kSum, surface.GetText(kFirst) + surface.GetText(kSecond));
         surface.SetCaption(kCount, "");
         surface.SetFocus(kFirst);
       }},
      {kRefuse,
       [](form::FormSurface& surface) {
         surface.SetText(kSecond, "refused");
         surface.ShowErrorBox("NO", "REFUSED");
       }},
  };
  return layout;
}

QAccessibleInterface* AccessibleOf(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

// The window's status line for screen readers, which no control is: what the last click
// showed, with the notification through which it is announced.
QAccessibleInterface* StatusLineOf(QWidget* window) {
  QAccessibleInterface* accessible = AccessibleOf(window);
  for (int i = 0; i < accessible->childCount(); ++i) {
    QAccessibleInterface* child = accessible->child(i);
    if (child != nullptr && child->role() == QAccessible::StatusBar) return child;
  }
  return nullptr;
}

QString StatusLine(QWidget* window) {
  QAccessibleInterface* status = StatusLineOf(window);
  return status == nullptr ? QStringLiteral("(no status line)") : status->text(QAccessible::Name);
}

}  // namespace

class QtFormAccessibilityTest : public QObject, form::testing::WindowFixture {
  Q_OBJECT

 private slots:
  void initTestCase() {
    form::SetUpApplication("org.bookcalc.FormAccessibilityTest");
    form::testing::QuietenOffscreenBoxWarnings();
  }
  void init() { QVERIFY(Open(ReaderLayout())); }
  void cleanup() { Close(); }

  // A plain QWidget would be a filler, where screen readers look for no title.
  void theWindowIsAFrameNamedByItsCaption() {
    QAccessibleInterface* accessible = AccessibleOf(window_.get());
    QCOMPARE(accessible->role(), QAccessible::Window);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("READER"));
    QVERIFY(accessible->state().active);
  }

  // Captions reach screen readers and braille displays without the blanks that align them
  // on screen, which keeps them exactly.
  void namesLeaveOutTheBlanksThatAlign_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("name");
    QTest::newRow("caption, leading blanks") << "Label1"
                                             << "  FIRST"
                                             << "FIRST";
    QTest::newRow("caption, colon kept") << "Label2"
                                         << "SECOND:"
                                         << "SECOND:";
    QTest::newRow("caption, one blank") << "Label3"
                                        << " SUM"
                                        << "SUM";
    QTest::newRow("button, trailing blank") << "CLEAR"
                                            << "CLEAR "
                                            << "CLEAR";
    QTest::newRow("button") << "ADD"
                            << "ADD"
                            << "ADD";
    QTest::newRow("box, after its caption") << "FIRST"
                                            << ""
                                            << "FIRST";
    QTest::newRow("box, without the colon") << "SECOND"
                                            << ""
                                            << "SECOND";
  }
  void namesLeaveOutTheBlanksThatAlign() {
    QFETCH(QString, control);
    QFETCH(QString, shown);
    QFETCH(QString, name);
    auto* widget = window_->findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);
    if (auto* label = qobject_cast<QLabel*>(widget)) QCOMPARE(label->text(), shown);
    if (auto* button = qobject_cast<QPushButton*>(widget)) QCOMPARE(button->text(), shown);
    QCOMPARE(AccessibleOf(widget)->text(QAccessible::Name), name);
  }

  // An empty result read by its caption label's name would sound like that caption said
  // twice; it is read as the layout's word for nothing, and a filled one as its text.
  void anEmptyResultIsReadAsTheLayoutsWord() {
    auto* sum = Label(kSum);
    QCOMPARE(AccessibleOf(sum)->text(QAccessible::Name), QStringLiteral("EMPTY"));
    Box(kFirst)->setText(QStringLiteral("$1"));
    QTest::mouseClick(Button(kAdd), Qt::LeftButton);
    QCOMPARE(AccessibleOf(sum)->text(QAccessible::Name), QStringLiteral("$1+"));
    QTest::mouseClick(Button(kClear), Qt::LeftButton);
    QCOMPARE(sum->text(), QString());
    QCOMPARE(AccessibleOf(sum)->text(QAccessible::Name), QStringLiteral("EMPTY"));
  }

  // After a click, screen readers hear every result it showed, after its caption, in tab
  // order rather than in the order the handler set them; the window keeps that as its
  // status line, which a notification inside it announces, and which the window lists
  // after its controls. Neither has a place on screen.
  void aClickTellsTheResultsItShowed() {
    QAccessibleInterface* window = AccessibleOf(window_.get());
    QAccessibleInterface* status = StatusLineOf(window_.get());
    QVERIFY(status != nullptr);
    QCOMPARE(window->indexOfChild(status), window->childCount() - 1);
    QAccessibleInterface* parent = status->parent();
    QVERIFY(parent != nullptr);
    QCOMPARE(parent->object(), window_.get());
    QCOMPARE(status->childCount(), 1);
    QAccessibleInterface* notice = status->child(0);
    QVERIFY(notice != nullptr);
    QCOMPARE(notice->role(), QAccessible::Notification);
    QCOMPARE(status->indexOfChild(notice), 0);
    QAccessibleInterface* noticeParent = notice->parent();
    QVERIFY(noticeParent != nullptr);
    QCOMPARE(noticeParent->object(), status->object());
    QCOMPARE(notice->childCount(), 0);
    QCOMPARE(status->rect(), QRect());
    QCOMPARE(notice->rect(), QRect());
    QCOMPARE(StatusLine(window_.get()), QString());

    Box(kFirst)->setText(QStringLiteral("1"));
    Box(kSecond)->setText(QStringLiteral("2"));
    auto* add = Button(kAdd);
    add->setFocus();
    QTest::keyClick(add, Qt::Key_Space);
    QCOMPARE(StatusLine(window_.get()), QStringLiteral("SUM 1+2, COUNT: 2"));
    QCOMPARE(notice->text(QAccessible::Name), QStringLiteral("SUM 1+2, COUNT: 2"));
    QCOMPARE(QApplication::focusWidget(), add);
  }

  // A clear shows no result: the status line is empty, and the box it focuses is announced
  // by the focus itself. A click that sets no result leaves the status line as it was.
  void aClearEmptiesTheStatusLine() {
    QTest::mouseClick(Button(kAdd), Qt::LeftButton);
    QCOMPARE(StatusLine(window_.get()), QStringLiteral("SUM +, COUNT: 2"));
    const auto seen = form::testing::CloseNextMessageBoxWithEnter();
    QTest::mouseClick(Button(kRefuse), Qt::LeftButton);
    QVERIFY(seen->seen);
    QCOMPARE(StatusLine(window_.get()), QStringLiteral("SUM +, COUNT: 2"));
    QTest::mouseClick(Button(kClear), Qt::LeftButton);
    QCOMPARE(StatusLine(window_.get()), QString());
  }

  // The texts a click sets in boxes without the focus reach the boxes by the end of the
  // click, and before any error box it shows; the handler reads them back at once.
  void textsSetInAClickAreInTheBoxesWhenItEnds() {
    auto* first = Box(kFirst);
    auto* second = Box(kSecond);
    first->setText(QStringLiteral("12.50"));
    second->setText(QStringLiteral("3"));
    QTest::mouseClick(Button(kClear), Qt::LeftButton);
    QCOMPARE(first->text(), QString());
    QCOMPARE(second->text(), QString());
    QCOMPARE(Label(kSum)->text(), QString());
    QCOMPARE(QApplication::focusWidget(), first);

    QString secondMeanwhile;
    const auto seen = form::testing::CloseNextMessageBoxWithEnter([&] { secondMeanwhile = second->text(); });
    QTest::mouseClick(Button(kRefuse), Qt::LeftButton);
    QVERIFY(seen->seen);
    QCOMPARE(secondMeanwhile, QStringLiteral("refused"));
    QCOMPARE(second->text(), QStringLiteral("refused"));
  }

  // Qt's own interface for a line edit, in a plain QLineEdit, is the reference for all a
  // text box tells, but for its text attributes: Qt reports an empty run at every offset,
  // and a screen reader that reads a text by its runs then drops the last character.
  void textBoxesTellWhatQtsLineEditTells_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("price") << QStringLiteral("12.50");
    QTest::newRow("words") << QStringLiteral("3 cm  long");
    QTest::newRow("euro, U+202F") << QStringLiteral("1\u202F234,50 €");
    QTest::newRow("arabic digits") << QStringLiteral("١٢٫٥٠");
  }
  void textBoxesTellWhatQtsLineEditTells() {
    QFETCH(QString, text);
    auto* box = Box(kFirst);
    auto* plain = new QLineEdit(window_.get());
    plain->setGeometry(box->geometry().translated(0, 400));
    plain->show();
    box->setText(text);
    plain->setText(text);
    QAccessibleInterface* ours = AccessibleOf(box);
    QAccessibleInterface* qts = AccessibleOf(plain);
    QCOMPARE(ours->role(), qts->role());
    QCOMPARE(ours->text(QAccessible::Value), qts->text(QAccessible::Value));
    const QAccessible::State ourState = ours->state();
    const QAccessible::State qtState = qts->state();
    QCOMPARE(ourState.editable, qtState.editable);
    QCOMPARE(ourState.readOnly, qtState.readOnly);
    QCOMPARE(ourState.selectableText, qtState.selectableText);
    QCOMPARE(ourState.focusable, qtState.focusable);
    QAccessibleTextInterface* ourText = ours->textInterface();
    QAccessibleTextInterface* qtText = qts->textInterface();
    QVERIFY(ourText != nullptr && qtText != nullptr && ours->editableTextInterface() != nullptr);
    const int length = qtText->characterCount();
    QCOMPARE(ourText->characterCount(), length);
    QCOMPARE(ourText->text(0, length), text);
    for (int offset = 0; offset <= length; ++offset) {
      for (auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                            QAccessible::LineBoundary}) {
        int ourStart = 0, ourEnd = 0, qtStart = 0, qtEnd = 0;
        // Qt's never returns for a word or a sentence at the end of a text.
        const bool qtHangs = offset == length && length > 0 && boundary != QAccessible::CharBoundary &&
                             boundary != QAccessible::LineBoundary;
        if (!qtHangs) {
          QCOMPARE(ourText->textAtOffset(offset, boundary, &ourStart, &ourEnd),
                   qtText->textAtOffset(offset, boundary, &qtStart, &qtEnd));
          QCOMPARE(std::pair(ourStart, ourEnd), std::pair(qtStart, qtEnd));
        }
        QCOMPARE(ourText->textBeforeOffset(offset, boundary, &ourStart, &ourEnd),
                 qtText->textBeforeOffset(offset, boundary, &qtStart, &qtEnd));
        QCOMPARE(ourText->textAfterOffset(offset, boundary, &ourStart, &ourEnd),
                 qtText->textAfterOffset(offset, boundary, &qtStart, &qtEnd));
      }
      ourText->setCursorPosition(offset);
      qtText->setCursorPosition(offset);
      QCOMPARE(ourText->cursorPosition(), qtText->cursorPosition());
      if (offset < length) {
        // One run, with no attributes, over the whole text, wherever it is asked.
        int start = -1, end = -1;
        QCOMPARE(ourText->attributes(offset, &start, &end), QString());
        QCOMPARE(std::pair(start, end), std::pair(0, length));
      }
    }
    ourText->setSelection(0, 1, length);
    qtText->setSelection(0, 1, length);
    int ourStart = 0, ourEnd = 0, qtStart = 0, qtEnd = 0;
    ourText->selection(0, &ourStart, &ourEnd);
    qtText->selection(0, &qtStart, &qtEnd);
    QCOMPARE(std::pair(ourStart, ourEnd), std::pair(qtStart, qtEnd));
    QCOMPARE(ourText->selectionCount(), qtText->selectionCount());
    ourText->removeSelection(0);
    QCOMPARE(ourText->selectionCount(), 0);
  }

  // Where the caret stands after typing, a screen reader that says the word there gets the
  // last word; Qt's own search for it never ends.
  void theWordAtTheEndIsTheLastWord_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QString>("at");
    QTest::addColumn<int>("start");
    QTest::newRow("price, word") << QStringLiteral("12.50") << int{QAccessible::WordBoundary} << "12.50" << 0;
    QTest::newRow("two words") << QStringLiteral("3 cm") << int{QAccessible::WordBoundary} << "cm" << 2;
    QTest::newRow("trailing blank") << QStringLiteral("3 ") << int{QAccessible::WordBoundary} << " " << 1;
    QTest::newRow("sentence") << QStringLiteral("3 cm") << int{QAccessible::SentenceBoundary} << "3 cm" << 0;
    QTest::newRow("character") << QStringLiteral("3 cm") << int{QAccessible::CharBoundary} << "" << -1;
    QTest::newRow("empty") << QString() << int{QAccessible::WordBoundary} << "" << -1;
  }
  void theWordAtTheEndIsTheLastWord() {
    QFETCH(QString, text);
    QFETCH(int, boundary);
    QFETCH(QString, at);
    QFETCH(int, start);
    auto* box = Box(kFirst);
    box->setText(text);
    int startOffset = 0, endOffset = 0;
    QCOMPARE(AccessibleOf(box)->textInterface()->textAtOffset(static_cast<int>(text.size()),
                                                              static_cast<QAccessible::TextBoundaryType>(boundary),
                                                              &startOffset, &endOffset),
             at);
    QCOMPARE(startOffset, start);
  }

  // Each character's box stands inside the text box, left to right, and the point in its
  // middle is read back as its offset.
  void textBoxCharactersAreWhereTheyAreDrawn() {
    auto* box = Box(kFirst);
    box->setText(QStringLiteral("12.50"));
    QAccessibleTextInterface* text = AccessibleOf(box)->textInterface();
    const QRect boxOnScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
    int previousRight = boxOnScreen.left();
    for (int offset = 0; offset < 5; ++offset) {
      const QRect character = text->characterRect(offset);
      QVERIFY2(boxOnScreen.contains(character), qPrintable(QString::number(offset)));
      QVERIFY(character.left() >= previousRight - 1);
      previousRight = character.right();
      QCOMPARE(text->offsetAtPoint(character.center() - QPoint(character.width() / 4, 0)), offset);
    }
    QCOMPARE(text->characterRect(5), QRect());
  }

  // Typing through the editable-text interface changes the box as typing does.
  void textBoxesTakeEditsFromScreenReaders() {
    auto* box = Box(kFirst);
    box->setText(QStringLiteral("12.50"));
    QAccessibleEditableTextInterface* edit = AccessibleOf(box)->editableTextInterface();
    edit->insertText(0, QStringLiteral("$"));
    QCOMPARE(box->text(), QStringLiteral("$12.50"));
    edit->replaceText(3, 6, QStringLiteral(",5"));
    QCOMPARE(box->text(), QStringLiteral("$12,5"));
    edit->deleteText(0, 1);
    QCOMPARE(box->text(), QStringLiteral("12,5"));
    AccessibleOf(box)->setText(QAccessible::Value, QStringLiteral("7"));
    QCOMPARE(box->text(), QStringLiteral("7"));
  }
};

QTEST_MAIN(QtFormAccessibilityTest)
#include "qt_form_accessibility_test.moc"
