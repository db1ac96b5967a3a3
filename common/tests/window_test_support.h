#pragma once

// Helpers for driving a real QtForm window with Qt Test.

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace form::testing {

// What a modal message box showed before the test closed it with Enter.
struct SeenMessageBox {
  bool seen = false;
  bool modal = false;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title;
  QString text;
  int buttonCount = 0;
  QString buttonText;
  bool windowTookInputMeanwhile = false;
};

// Arms a check that waits for the next modal box, records it, optionally runs `meanwhile`
// while it is open, and closes it with Enter. Arm it before the action that opens the box.
inline std::shared_ptr<SeenMessageBox> CloseNextMessageBoxWithEnter(std::function<void()> meanwhile = {}) {
  auto seen = std::make_shared<SeenMessageBox>();
  // Polls until the box is up; the timer deletes itself once it has closed the box or
  // given up.
  auto* poll = new QTimer(QCoreApplication::instance());
  poll->setInterval(5);
  auto attempts = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, [poll, seen, attempts, meanwhile] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      if (++*attempts > 1000) poll->deleteLater();
      return;
    }
    poll->stop();
    poll->deleteLater();
    seen->seen = true;
    seen->modal = box->isModal();
    seen->icon = box->icon();
    seen->title = box->windowTitle();
    seen->text = box->text();
    const auto buttons = box->buttons();
    seen->buttonCount = static_cast<int>(buttons.size());
    if (!buttons.isEmpty()) seen->buttonText = buttons.front()->text();
    if (meanwhile) meanwhile();
    QTest::keyClick(box, Qt::Key_Return);
  });
  poll->start();
  return seen;
}

// The control of that name in the window; a missing one ends the test run at once.
template <typename Widget>
Widget* FindControl(const QWidget* window, const char* name) {
  auto* widget = window->findChild<Widget*>(QString::fromLatin1(name));
  if (widget == nullptr) qFatal("no control %s", name);
  return widget;
}

// Whether the text fits the widget's width whole in the widget's own font.
inline bool CaptionFits(const QWidget* widget, const QString& text, int margin) {
  return QFontMetrics(widget->font()).horizontalAdvance(text) + margin <= widget->width();
}

}  // namespace form::testing
