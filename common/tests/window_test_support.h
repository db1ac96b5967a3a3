// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qt_form.h"

// Helpers for driving a real QtForm window with Qt Test.

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <cstdlib>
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
  int width = 0;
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
    seen->width = box->width();
    if (meanwhile) meanwhile();
    QTest::keyClick(box, Qt::Key_Return);
  });
  poll->start();
  return seen;
}

// Closes every modal message box as soon as it is up, with Enter, and remembers the title
// of the last one. For long randomised runs, where a box may come at any click.
class MessageBoxCloser {
 public:
  MessageBoxCloser() {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      lastTitle_ = box->windowTitle();
      ++count_;
      QTest::keyClick(box, Qt::Key_Return);
    });
    timer_.start();
  }
  int Count() const { return count_; }
  const QString& LastTitle() const { return lastTitle_; }

 private:
  QTimer timer_;
  int count_ = 0;
  QString lastTitle_;
};

// Types the text into the box where the cursor is: key by key for ASCII, which Qt Test's
// key clicks cover, else as an input method commits it.
inline void TypeInto(QLineEdit* box, const QString& text) {
  bool ascii = true;
  for (QChar c : text) ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7F;
  if (ascii) {
    QTest::keyClicks(box, text);
  } else {
    box->insert(text);
  }
}

// The offscreen platform warns at every message box that it cannot pass on size hints;
// a long randomised run would drown its own messages in them.
inline void QuietenOffscreenBoxWarnings() {
  static QtMessageHandler previous = nullptr;
  previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("propagateSizeHints"))) return;
    if (previous != nullptr) previous(type, context, message);
  });
}

// A count or seed for a randomised run, from the environment, so that the full run is one
// variable away from the reduced one CI runs.
inline std::uint64_t EnvironmentNumber(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::strtoull(value, nullptr, 10) : fallback;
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

// What both windows' tests share: the real window, opened and active, and its controls
// found by the programs' own names.
class WindowFixture {
 protected:
  // Opens the window of the layout and waits until it has the focus.
  bool Open(FormLayout layout) {
    window_ = std::make_unique<QtForm>(std::move(layout));
    window_->show();
    return QTest::qWaitForWindowActive(window_.get());
  }
  void Close() { window_.reset(); }

  QLineEdit* Box(TextBoxName name) const { return FindControl<QLineEdit>(window_.get(), name.name.data()); }
  QLabel* Label(LabelName name) const { return FindControl<QLabel>(window_.get(), name.name.data()); }
  QPushButton* Button(ButtonName name) const { return FindControl<QPushButton>(window_.get(), name.name.data()); }
  // A static label, known by its number only.
  QLabel* Caption(const char* name) const { return FindControl<QLabel>(window_.get(), name); }
  // Replaces the box's text with what the user types.
  void Type(TextBoxName name, const QString& text) const {
    Box(name)->clear();
    TypeInto(Box(name), text);
  }

  std::unique_ptr<QtForm> window_;
};

// Whether the label shows its whole text: the text's width in the label's own font within
// the room QLabel gives it (inside the frame, its indent or half an 'x' in from a frame's
// edge), and no
// tool tip, which a cut text gets.
inline bool ShowsWhole(const QLabel* label) {
  const QFontMetrics metrics(label->font());
  const int indent = label->indent() >= 0      ? label->indent()
                     : label->frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2
                                               : 0;
  return metrics.horizontalAdvance(label->text()) <= label->contentsRect().width() - indent &&
         label->toolTip().isEmpty();
}

// The leftmost column of the label's picture, inside its frame, where its text is drawn.
inline int LeftmostInk(QLabel* label) {
  const QImage picture = label->grab().toImage();
  const QRgb background = picture.pixel(label->width() / 2, 1 + label->frameWidth());
  for (int x = label->frameWidth(); x < picture.width() - label->frameWidth(); ++x) {
    for (int y = label->frameWidth(); y < picture.height() - label->frameWidth(); ++y) {
      if (picture.pixel(x, y) != background) return x;
    }
  }
  return -1;
}

// The controls across which a frame draws something of its own (its border, its title):
// each frame is drawn with its controls hidden, and where a control stands the picture
// must be one even colour.
inline QStringList ControlsCrossedByFrames(const QWidget* window) {
  QStringList crossed;
  for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
    const QList<QWidget*> inside = frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : inside) control->hide();
    const QImage picture = frame->grab().toImage();
    for (QWidget* control : inside) control->show();
    for (QWidget* control : inside) {
      const QRect place = control->geometry() & picture.rect();
      const QRgb first = picture.pixel(place.topLeft());
      bool even = true;
      for (int y = place.top(); even && y <= place.bottom(); ++y) {
        for (int x = place.left(); even && x <= place.right(); ++x) even = picture.pixel(x, y) == first;
      }
      if (!even) crossed << control->objectName();
    }
  }
  return crossed;
}

// What is wrong with how a window's controls lie, as a list of sentences, empty when all
// is well: a control that reaches outside its container (the window or a frame), and two
// controls of one container that overlap, but for a caption label and the field it
// captions, which may share one pixel's width.
inline QStringList LayoutProblems(const QWidget* window) {
  QStringList problems;
  QList<QWidget*> controls;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (!widget->objectName().isEmpty() &&
        (qobject_cast<QLabel*>(widget) || qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
         qobject_cast<QGroupBox*>(widget))) {
      controls.append(widget);
    }
  }
  for (QWidget* control : controls) {
    if (!control->parentWidget()->rect().contains(control->geometry())) {
      problems << control->objectName() + " reaches outside " + control->parentWidget()->objectName();
    }
  }
  const auto captions = [](const QWidget* a, const QWidget* b) {
    const auto* label = qobject_cast<const QLabel*>(a);
    return label != nullptr && label->buddy() == b;
  };
  for (qsizetype i = 0; i < controls.size(); ++i) {
    for (qsizetype j = i + 1; j < controls.size(); ++j) {
      QWidget* a = controls[i];
      QWidget* b = controls[j];
      if (a->parentWidget() != b->parentWidget()) continue;
      const QRect overlap = a->geometry() & b->geometry();
      if (overlap.isEmpty()) continue;
      if ((captions(a, b) || captions(b, a)) && overlap.width() <= 1) continue;
      problems << a->objectName() + " overlaps " + b->objectName();
    }
  }
  return problems;
}

}  // namespace form::testing
