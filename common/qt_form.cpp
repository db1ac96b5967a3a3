// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_form.h"

#include <qdrawutil.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QResizeEvent>
#include <QResource>
#include <QShortcut>
#include <QSpacerItem>
#include <QStyleOption>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <set>
#include <utility>

#include "form_click.h"

namespace form {
namespace {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect ToPixels(const Rectangle& place) {
  return {place.left / kTwipsPerPixel, place.top / kTwipsPerPixel, place.width / kTwipsPerPixel,
          place.height / kTwipsPerPixel};
}

// A command button that Enter clicks too while it has the focus, as desktop users expect;
// Space already does. Outside a dialog Qt's buttons ignore Enter.
class CommandButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
      click();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

}  // namespace

// What the last click showed, for screen readers: a status line that is never drawn, with
// a notification in it. Screen readers speak a notification when it shows, wherever the
// focus is, and one in a status line without calling it a notification; the status line
// is read again on request (Orca+KP_Enter twice).
class ResultsNotice : public QObject {
 public:
  using QObject::QObject;
};

class ResultsStatus : public QObject {
 public:
  explicit ResultsStatus(QWidget* window) : QObject(window), notice_(new ResultsNotice(this)) {}

  // Holds the text, and announces it unless it is empty, as after a clear.
  void Show(const QString& text) {
    text_ = text;
    if (text.isEmpty()) return;
    QAccessibleEvent shown(notice_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
  }
  const QString& Text() const { return text_; }
  QObject* Window() const { return parent(); }
  ResultsNotice* Notice() const { return notice_; }

 private:
  ResultsNotice* notice_;
  QString text_;
};

namespace {

// A single-line text box. Its own accessible interface (TextBoxAccessible) stands in for
// Qt's, which reports every text attribute run as empty, so that screen readers that split
// a text into runs drop its last character ("12.5" for 12.50), and which never returns
// when asked for the word at the end of the text, where the caret stands after typing.
class TextBoxWidget : public QLineEdit {
 public:
  explicit TextBoxWidget(QWidget* parent) : QLineEdit(parent) { setMaxLength(std::numeric_limits<int>::max()); }

  // Where the character at `offset` begins, in the box's coordinates: measured from the
  // caret, which Qt places with the box's margins and scrolling.
  int XOf(int offset) const {
    const QFontMetrics metrics(font());
    const QString shown = text();
    return cursorRect().center().x() + metrics.horizontalAdvance(shown.left(offset)) -
           metrics.horizontalAdvance(shown.left(cursorPosition()));
  }
};

// What Qt's own line-edit interface gives, with public calls only, except that the text
// attributes come in one run over the whole text, as AT-SPI expects, rather than an empty
// run at each offset (a text box has no attributes of its own to report), and that the
// word at the end of the text is the last word.
class TextBoxAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
 public:
  explicit TextBoxAccessible(TextBoxWidget* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

  QString text(QAccessible::Text kind) const override {
    QString result = kind == QAccessible::Value ? Box()->text() : QString();
    return result.isEmpty() ? QAccessibleWidget::text(kind) : result;
  }
  void setText(QAccessible::Text kind, const QString& text) override {
    if (kind == QAccessible::Value) {
      Box()->setText(text);
    } else {
      QAccessibleWidget::setText(kind, text);
    }
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.readOnly = Box()->isReadOnly();
    state.selectableText = true;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // QAccessibleTextInterface
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    const int length = characterCount();
    if (offset < 0 || offset >= length) {
      *startOffset = *endOffset = offset;
    } else {
      *startOffset = 0;
      *endOffset = length;
    }
    return {};
  }
  int cursorPosition() const override { return Box()->cursorPosition(); }
  void setCursorPosition(int position) override { Box()->setCursorPosition(position); }
  QRect characterRect(int offset) const override {
    const QString character = text(offset, offset + 1);
    if (character.isEmpty()) return {};
    const QFontMetrics metrics(Box()->font());
    const QRect rect(Box()->XOf(offset), Box()->textMargins().top(), metrics.horizontalAdvance(character),
                     metrics.height());
    return {Box()->mapToGlobal(rect.topLeft()), rect.size()};
  }
  int offsetAtPoint(const QPoint& point) const override { return Box()->cursorPositionAt(Box()->mapFromGlobal(point)); }
  int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0) return;
    *startOffset = Box()->selectionStart();
    *endOffset = *startOffset + static_cast<int>(Box()->selectedText().size());
  }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0) Box()->deselect();
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex == 0) Box()->setSelection(startOffset, endOffset - startOffset);
  }
  QString text(int startOffset, int endOffset) const override {
    if (startOffset > endOffset) return {};
    return Box()->text().mid(startOffset, endOffset - startOffset);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                           int* endOffset) const override {
    return QAccessibleTextInterface::textBeforeOffset(AtCaret(offset), boundary, startOffset, endOffset);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                          int* endOffset) const override {
    return QAccessibleTextInterface::textAfterOffset(AtCaret(offset), boundary, startOffset, endOffset);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                       int* endOffset) const override {
    offset = AtCaret(offset);
    // Qt's search for the word or sentence at the end of the text never ends; where the
    // caret stands after typing, that is the last one.
    const int length = characterCount();
    if (offset == length && length > 0 &&
        (boundary == QAccessible::WordBoundary || boundary == QAccessible::SentenceBoundary)) {
      offset = length - 1;
    }
    return QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset);
  }
  int characterCount() const override { return static_cast<int>(Box()->text().size()); }
  void scrollToSubstring(int startIndex, int endIndex) override {
    Box()->setCursorPosition(endIndex);
    Box()->setCursorPosition(startIndex);
  }

  // QAccessibleEditableTextInterface
  void deleteText(int startOffset, int endOffset) override {
    Box()->setText(Box()->text().remove(startOffset, endOffset - startOffset));
  }
  void insertText(int offset, const QString& text) override { Box()->setText(Box()->text().insert(offset, text)); }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    Box()->setText(Box()->text().replace(startOffset, endOffset - startOffset, text));
  }

 private:
  TextBoxWidget* Box() const { return static_cast<TextBoxWidget*>(widget()); }
  // An offset of -2 stands for the caret.
  int AtCaret(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

// Neither has a place on screen, a state of its own or any children but the notice.
class ResultsAccessible : public QAccessibleObject {
 public:
  explicit ResultsAccessible(ResultsStatus* status) : QAccessibleObject(status), status_(status) {}
  explicit ResultsAccessible(ResultsNotice* notice)
      : QAccessibleObject(notice), status_(static_cast<ResultsStatus*>(notice->parent())) {}

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(IsNotice() ? status_ : status_->Window());
  }
  int childCount() const override { return IsNotice() ? 0 : 1; }
  QAccessibleInterface* child(int index) const override {
    return IsNotice() || index != 0 ? nullptr : QAccessible::queryAccessibleInterface(status_->Notice());
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return !IsNotice() && child != nullptr && child->object() == status_->Notice() ? 0 : -1;
  }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? status_->Text() : QString();
  }
  QAccessible::Role role() const override { return IsNotice() ? QAccessible::Notification : QAccessible::StatusBar; }
  QAccessible::State state() const override { return {}; }

 private:
  bool IsNotice() const { return object() != status_; }
  ResultsStatus* status_;
};

// The window is a frame to screen readers, which look there for its title (a plain
// QWidget would be a filler), and holds the status line after its controls.
class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

  int childCount() const override { return QAccessibleWidget::childCount() + (Status() != nullptr ? 1 : 0); }
  QAccessibleInterface* child(int index) const override {
    if (ResultsStatus* status = Status(); status != nullptr && index == QAccessibleWidget::childCount()) {
      return QAccessible::queryAccessibleInterface(status);
    }
    return QAccessibleWidget::child(index);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child != nullptr && child->object() != nullptr && child->object() == Status()) {
      return QAccessibleWidget::childCount();
    }
    return QAccessibleWidget::indexOfChild(child);
  }

 private:
  ResultsStatus* Status() const {
    for (QObject* child : object()->children()) {
      if (auto* status = dynamic_cast<ResultsStatus*>(child)) return status;
    }
    return nullptr;
  }
};

QAccessibleInterface* AccessibleFor(const QString&, QObject* object) {
  if (auto* box = dynamic_cast<TextBoxWidget*>(object)) return new TextBoxAccessible(box);
  if (auto* status = dynamic_cast<ResultsStatus*>(object)) return new ResultsAccessible(status);
  if (auto* notice = dynamic_cast<ResultsNotice*>(object)) return new ResultsAccessible(notice);
  if (auto* window = dynamic_cast<QtForm*>(object)) return new WindowAccessible(window);
  return nullptr;
}

// The blanks that align a caption on screen, left out of what screen readers read and
// braille displays show.
QString Unaligned(const QString& caption) {
  return caption.trimmed();
}

// A label that shows its whole text: in the window's font where the text fits, else in
// the largest smaller size of the same face that fits, down to a floor; a text too wide
// even at the floor is drawn cut, with an ellipsis, and shows whole in its tool tip. The
// label's text is always the whole text, so that selecting and copying give all of it.
// Every text is aligned to the left edge, whatever its direction.
class FittingLabel : public QLabel {
 public:
  FittingLabel(QWidget* parent, int smallestPixelSize)
      : QLabel(parent), smallestPixelSize_(smallestPixelSize), fullFont_(font()) {
    setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
  }

  void SetWholeText(const QString& text) {
    setText(text);
    Fit();
  }

 protected:
  void changeEvent(QEvent* event) override {
    QLabel::changeEvent(event);
    // The window's font, as it reaches the label: the size that texts shrink from.
    if (event->type() == QEvent::FontChange && !fitting_) {
      fullFont_ = font();
      Fit();
    }
  }
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    Fit();
  }
  void paintEvent(QPaintEvent* event) override {
    if (!cut_) {
      QLabel::paintEvent(event);
      return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = TextRoom(fontMetrics(), indent());
    style()->drawItemText(&painter, room, static_cast<int>(alignment()), palette(), isEnabled(),
                          fontMetrics().elidedText(text(), Qt::ElideRight, room.width()), foregroundRole());
  }

 private:
  // Where QLabel lays its text: inside the frame and the margin, and, for a framed label
  // with no indent of its own, half an 'x' in from the edge.
  QRect TextRoom(const QFontMetrics& metrics, int indent) const {
    if (indent < 0 && frameWidth() > 0) indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
    return contentsRect().adjusted(margin() + std::max(indent, 0), margin(), -margin(), -margin());
  }

  void Fit() {
    // A font given in points (by a style sheet, say) keeps its size.
    const int largest = fullFont_.pixelSize();
    const int smallest = smallestPixelSize_ > 0 && smallestPixelSize_ < largest ? smallestPixelSize_ : largest;
    QFont fitted = fullFont_;
    cut_ = true;
    // A smaller size stands one pixel from a frame's edge rather than half an 'x'.
    int indent = -1;
    for (int size = largest; cut_; --size) {
      if (size > 0) fitted.setPixelSize(size);
      indent = size < largest && frameWidth() > 0 ? 1 : -1;
      const QFontMetrics metrics(fitted);
      cut_ = metrics.horizontalAdvance(text()) > TextRoom(metrics, indent).width();
      if (size <= smallest) break;
    }
    // Only what changed, so that a result of the usual width costs one measurement.
    if (indent != this->indent()) setIndent(indent);
    if (fitted != font()) {
      fitting_ = true;
      setFont(fitted);
      fitting_ = false;
    }
    if (const QString tip = cut_ ? text() : QString(); tip != toolTip()) setToolTip(tip);
  }

  int smallestPixelSize_;
  QFont fullFont_;
  bool cut_ = false;
  bool fitting_ = false;
};

// Fusion draws a frame's border from a PNG picture whose format it has Qt guess, and the
// guess loads every image format plugin (and libjpeg) at the first paint of a window. This
// style draws that border as Fusion does, from the same picture read by the built-in PNG
// reader. Any other base style, and every other element, is left to the base style.
//
// A frame with a title has its top line through the middle of the title, which stands a
// little in from the corner on a gap in the line, as frames are drawn where the layouts
// come from: Fusion's line below the title would cross the first row of controls.
class FormStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_FrameGroupBox && IsFusion()) {
      if (!border_) border_ = ReadFusionBorder();
      if (!border_->isNull()) {
        // Fusion's gap above the border of a frame without a title.
        constexpr int kGap = 3;
        const auto* frame = qobject_cast<const QGroupBox*>(widget);
        const bool titled = frame != nullptr && !frame->title().isEmpty();
        const QRect title = titled ? TitleRect(frame) : QRect();
        const int top = titled ? title.center().y() : kGap;
        qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6), *border_);
        if (titled) painter->fillRect(title.adjusted(-kTitleGap, 0, kTitleGap, 0), option->palette.window());
        return;
      }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override {
    QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    if (control == CC_GroupBox && part == SC_GroupBoxLabel && IsFusion() && !rect.isEmpty()) {
      rect.translate(kTitleIndent, 0);
    }
    return rect;
  }

 private:
  // How far the title stands in from the frame's corner, and the gap on either side of it.
  static constexpr int kTitleIndent = 8;
  static constexpr int kTitleGap = 2;

  bool IsFusion() const { return baseStyle()->name().compare(u"fusion", Qt::CaseInsensitive) == 0; }

  QRect TitleRect(const QGroupBox* frame) const {
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.textAlignment = frame->alignment();
    option.subControls = SC_GroupBoxFrame | SC_GroupBoxLabel;
    option.lineWidth = 1;
    return subControlRect(CC_GroupBox, &option, SC_GroupBoxLabel, frame);
  }

  static QPixmap ReadFusionBorder() {
    QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
  }

  // Read at the first frame drawn; a null picture, if the reading failed, leaves the
  // border to Fusion from then on.
  mutable std::optional<QPixmap> border_;
};

// One picture of the icon: raw RGBA rows, built in uncompressed, so that nothing is decoded
// (and no image format plugin is looked for) at every start.
QPixmap IconPicture(const WindowIcon& icon, int size) {
  const QResource picture(ToQString(icon.resourcePattern).arg(size));
  if (picture.compressionAlgorithm() != QResource::NoCompression || picture.size() != qint64{size} * size * 4) {
    return {};
  }
  return QPixmap::fromImage(QImage(picture.data(), size, size, qsizetype{size} * 4, QImage::Format_RGBA8888),
                            Qt::NoFormatConversion);
}

QIcon WindowIconOf(const WindowIcon& icon) {
  QIcon result;
  for (int size : icon.sizes) result.addPixmap(IconPicture(icon, size));
  return result;
}

bool IsWholePixels(const Rectangle& place) {
  return place.left % kTwipsPerPixel == 0 && place.top % kTwipsPerPixel == 0 && place.width % kTwipsPerPixel == 0 &&
         place.height % kTwipsPerPixel == 0;
}

// The smallest width of an error box at which a window manager can show its title whole.
int ErrorBoxWidthFor(const QString& title) {
  // The title in a bold face a size larger than the application's, as title bars use, and
  // room for a title bar's icon and three buttons.
  QFont titleFont = QApplication::font("QMessageBox");
  titleFont.setBold(true);
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
  constexpr int kTitleBarButtons = 120;
  return QFontMetrics(titleFont).horizontalAdvance(title) + kTitleBarButtons;
}

void Validate(const FormLayout& layout) {
  std::set<std::string_view> names;
  std::set<std::string_view> frames;
  std::set<std::string_view> buttons;
  for (const Control& control : layout.controls) {
    if (!names.insert(control.name).second) throw InvalidLayout("duplicate control " + std::string(control.name));
    if (control.kind == ControlKind::Frame) frames.insert(control.name);
    if (control.kind == ControlKind::CommandButton) buttons.insert(control.name);
  }
  if (layout.clientWidth % kTwipsPerPixel != 0 || layout.clientHeight % kTwipsPerPixel != 0) {
    throw InvalidLayout("the client size is not a whole number of pixels");
  }
  std::set<int> tabPositions;
  for (const Control& control : layout.controls) {
    if (control.container && !frames.contains(control.container->name)) {
      throw InvalidLayout(std::string(control.name) + " lies in an unknown frame");
    }
    if (!control.captionFor.empty() && !names.contains(control.captionFor)) {
      throw InvalidLayout(std::string(control.name) + " captions an unknown control");
    }
    if (!control.captionFor.empty() && control.kind != ControlKind::Label) {
      throw InvalidLayout(std::string(control.name) + " captions a field but is no label");
    }
    if (!tabPositions.insert(control.tabPosition).second) {
      throw InvalidLayout(std::string(control.name) + " shares its tab position");
    }
    if (!IsWholePixels(control.place)) {
      throw InvalidLayout(std::string(control.name) + " is not placed on whole pixels");
    }
  }
  std::set<std::string_view> bound;
  for (const ClickBinding& binding : layout.clickHandlers) {
    if (!buttons.contains(binding.button.name)) {
      throw InvalidLayout("handler for unknown button " + std::string(binding.button.name));
    }
    if (!binding.handler || !bound.insert(binding.button.name).second) {
      throw InvalidLayout("button " + std::string(binding.button.name) + " bound twice or to nothing");
    }
  }
  if (bound.size() != buttons.size()) throw InvalidLayout("a command button has no click handler");
  if (layout.cancelButton && !buttons.contains(layout.cancelButton->name)) {
    throw InvalidLayout("unknown cancel button " + std::string(layout.cancelButton->name));
  }
}

}  // namespace

QFont QtForm::FontOf(const form::LayoutFont& layoutFont) {
  QFont font(ToQString(layoutFont.family));
  font.setPixelSize(layoutFont.pixelSize);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

QtForm::QtForm(FormLayout layout, QWidget* parent) : QWidget(parent), layout_(std::move(layout)) {
  Validate(layout_);
  // Before any of the window's accessible interfaces is asked for, as Qt keeps the first.
  static const bool kAccessibleFactoryInstalled = (QAccessible::installFactory(&AccessibleFor), true);
  (void)kAccessibleFactoryInstalled;
  resultsStatus_ = new ResultsStatus(this);
  setObjectName(ToQString(layout_.name));
  setWindowTitle(ToQString(layout_.caption));
  setWindowIcon(WindowIconOf(layout_.icon));
  setFont(FontOf(layout_.font));
  // The controls stand at fixed places, so the window keeps its size: a window manager
  // then offers neither resizing nor maximising (the size hints' minimum is their maximum).
  setFixedSize(layout_.clientWidth / kTwipsPerPixel, layout_.clientHeight / kTwipsPerPixel);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  // Frames first, so that the controls inside can be placed in them whatever the order.
  for (const Control& control : layout_.controls) {
    if (control.kind != ControlKind::Frame) continue;
    auto* frame = new QGroupBox(ToQString(control.caption), this);
    controls_.emplace(std::string(control.name), frame);
  }
  for (const Control& control : layout_.controls) {
    QWidget* container = control.container ? controls_.at(std::string(control.container->name)) : this;
    QWidget* widget = nullptr;
    switch (control.kind) {
      case ControlKind::Frame:
        widget = controls_.at(std::string(control.name));
        widget->setParent(container);
        break;
      case ControlKind::CommandButton: {
        auto* button = new CommandButton(ToQString(control.caption), container);
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setAccessibleName(Unaligned(button->text()));
        widget = button;
        break;
      }
      case ControlKind::TextBox:
        widget = new TextBoxWidget(container);
        break;
      case ControlKind::Label: {
        auto* label = new FittingLabel(container, layout_.font.smallestPixelSize);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(false);
        if (control.singleLineBorder) {
          label->setFrameStyle(QFrame::Box | QFrame::Plain);
          label->setLineWidth(1);
          // A clerk may copy a result with the mouse; the keyboard never stops here.
          label->setTextInteractionFlags(Qt::TextSelectableByMouse);
          label->setContextMenuPolicy(Qt::DefaultContextMenu);
        }
        label->setFocusPolicy(Qt::NoFocus);
        widget = label;
        break;
      }
    }
    widget->setObjectName(ToQString(control.name));
    widget->setGeometry(ToPixels(control.place));
    controls_.emplace(std::string(control.name), widget);
    if (control.kind == ControlKind::Label) ShowCaption(LabelName{control.name}, control.caption);
  }

  // Screen readers name each field after its caption label.
  for (const Control& control : layout_.controls) {
    if (control.captionFor.empty()) continue;
    auto* caption = static_cast<QLabel*>(controls_.at(std::string(control.name)));
    QWidget* field = controls_.at(std::string(control.captionFor));
    caption->setBuddy(field);
    const QString spoken = Unaligned(caption->text());
    spokenCaptions_.emplace(std::string(control.captionFor), spoken);
    // The caption without the colon that ends it.
    QString name = spoken;
    if (name.endsWith(QLatin1Char(':'))) name.chop(1);
    if (qobject_cast<QLineEdit*>(field) != nullptr) field->setAccessibleName(name);
  }

  // The tab order over the controls that take the focus, in ascending tab position.
  std::vector<const Control*> focusable;
  for (const Control& control : layout_.controls) {
    if (control.kind == ControlKind::TextBox || control.kind == ControlKind::CommandButton) {
      focusable.push_back(&control);
    }
  }
  std::ranges::sort(focusable, {}, &Control::tabPosition);  // Validate made the positions distinct
  for (const Control* control : focusable) controls_.at(std::string(control->name))->setFocusPolicy(Qt::StrongFocus);
  for (std::size_t i = 1; i < focusable.size(); ++i) {
    QWidget::setTabOrder(controls_.at(std::string(focusable[i - 1]->name)),
                         controls_.at(std::string(focusable[i]->name)));
  }
  if (!focusable.empty()) controls_.at(std::string(focusable.front()->name))->setFocus(Qt::OtherFocusReason);

  for (const ClickBinding& binding : layout_.clickHandlers) {
    auto* button = static_cast<QPushButton*>(controls_.at(std::string(binding.button.name)));
    const auto& handler = binding.handler;
    connect(button, &QPushButton::clicked, this, [this, &handler] { RunClickHandler(handler); });
  }
  if (layout_.cancelButton) {
    auto* cancel = static_cast<QPushButton*>(controls_.at(std::string(layout_.cancelButton->name)));
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName(QStringLiteral("CancelShortcut"));
    connect(escape, &QShortcut::activated, cancel, &QPushButton::click);
  }
}

void QtForm::RunClickHandler(const std::function<void(FormSurface&)>& handler) {
  clickRunning_ = true;
  RunClick(handler, *this, layout_.overflowNotice);
  clickRunning_ = false;
  ApplyDeferredTexts();
  AnnounceShownResults();
}

void QtForm::ApplyDeferredTexts() {
  for (auto& [box, text] : deferredTexts_) box->setText(text);
  deferredTexts_.clear();
}

void QtForm::AnnounceShownResults() {
  // In the order a screen reader reads the window, each result after its caption.
  std::vector<const Control*> shown;
  for (const Control& control : layout_.controls) {
    if (shownResults_.contains(control.name)) shown.push_back(&control);
  }
  shownResults_.clear();
  // A click that set no result, as one that failed, leaves the status line as it was.
  if (shown.empty()) return;
  std::ranges::sort(shown, {}, &Control::tabPosition);
  QStringList parts;
  for (const Control* control : shown) {
    const auto caption = spokenCaptions_.find(control->name);
    const QString value = Unaligned(LabelNamed(LabelName{control->name})->text());
    if (value.isEmpty()) continue;
    parts.append(caption == spokenCaptions_.end() ? value : caption->second + QLatin1Char(' ') + value);
  }
  resultsStatus_->Show(parts.join(QStringLiteral(", ")));
}

QLineEdit* QtForm::TextBoxNamed(TextBoxName box) const {
  const auto found = controls_.find(box.name);
  auto* edit = found == controls_.end() ? nullptr : qobject_cast<QLineEdit*>(found->second);
  if (edit == nullptr) throw InvalidLayout("no text box " + std::string(box.name));
  return edit;
}

QLabel* QtForm::LabelNamed(LabelName label) const {
  const auto found = controls_.find(label.name);
  auto* widget = found == controls_.end() ? nullptr : qobject_cast<QLabel*>(found->second);
  if (widget == nullptr) throw InvalidLayout("no label " + std::string(label.name));
  return widget;
}

std::string QtForm::GetText(TextBoxName box) {
  QLineEdit* edit = TextBoxNamed(box);
  const auto deferred = std::ranges::find(deferredTexts_, edit, &std::pair<QLineEdit*, QString>::first);
  return (deferred == deferredTexts_.end() ? edit->text() : deferred->second).toStdString();
}

void QtForm::SetText(TextBoxName box, std::string_view text) {
  QLineEdit* edit = TextBoxNamed(box);
  std::erase_if(deferredTexts_, [edit](const auto& deferred) { return deferred.first == edit; });
  // A box that a click empties and then focuses would tell screen readers of its caret
  // before its focus, and they would then take the focus as already there and not say
  // where it went. So, during a click, the texts of boxes without the focus are set once
  // the click is over; the handler reads them back as set all the same.
  if (clickRunning_ && !edit->hasFocus()) {
    deferredTexts_.emplace_back(edit, ToQString(text));
  } else {
    edit->setText(ToQString(text));
  }
}

void QtForm::SetCaption(LabelName label, std::string_view text) {
  ShowCaption(label, text);
}

void QtForm::ShowCaption(LabelName label, std::string_view text) {
  auto* widget = static_cast<FittingLabel*>(LabelNamed(label));
  const QString caption = ToQString(text);
  widget->SetWholeText(caption);
  // What is shown, which Qt's own naming of a label would trim of its symbols; a result
  // that shows nothing is read as blank rather than by its caption label's name.
  const bool field = widget->frameWidth() > 0;
  const QString spoken = Unaligned(caption);
  widget->setAccessibleName(spoken.isEmpty() && field ? ToQString(layout_.emptyFieldName) : spoken);
  if (clickRunning_ && field) shownResults_.emplace(label.name);
}

void QtForm::SetFocus(TextBoxName box) {
  TextBoxNamed(box)->setFocus(Qt::OtherFocusReason);
}

void QtForm::ShowErrorBox(std::string_view message, std::string_view title) {
  // The window shows what the click has set so far while the box waits.
  ApplyDeferredTexts();
  QMessageBox box(QMessageBox::Critical, ToQString(title), ToQString(message), QMessageBox::Ok, this);
  box.setTextFormat(Qt::PlainText);
  box.setObjectName(QStringLiteral("ErrorBox"));
  // Wide enough that a window manager shows the whole title beside its buttons: a message
  // box sizes itself to its text alone, so the room is held open in its grid.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    grid->addItem(new QSpacerItem(ErrorBoxWidthFor(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void QtForm::EndProgram() {
  // At once: no close handling, no further event, nothing asked.
  std::fflush(nullptr);
  std::_Exit(EXIT_SUCCESS);
}

void SetUpApplication(std::string_view desktopFileName) {
  QGuiApplication::setDesktopFileName(ToQString(desktopFileName));
  // Before any window is polished, on top of the style the application already has (the
  // desktop's, or the one the user asked for).
  if (QStyle* style = QApplication::style(); dynamic_cast<FormStyle*>(style) == nullptr) {
    QApplication::setStyle(new FormStyle(style));
  }
}

std::span<const ToolkitOption> QtCommandLineOptions() {
  static constexpr ToolkitOption kOptions[] = {
      {"-platform", true},      {"-platformpluginpath", true},
      {"-platformtheme", true}, {"-plugin", true},
      {"-qmljsdebugger", true}, {"-qwindowgeometry", true},
      {"-qwindowicon", true},   {"-qwindowtitle", true},
      {"-reverse", false},      {"-session", true},
      {"-display", true},       {"-geometry", true},
      {"-style", true},         {"-stylesheet", true},
      {"-widgetcount", false},
  };
  return kOptions;
}

}  // namespace form
