// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the calculators need of a window toolkit: a window described as plain data
// (FormLayout), and the six operations their click handlers call (FormSurface).
// No toolkit header appears here, so handlers written against it are tested with a
// recording fake and run in the real window alike.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace form {

// Names of controls, one type per kind, so that a handler cannot set the text of a
// label or the caption of a text box, and a misspelt name does not compile. Each program
// declares its controls as constants of these types and uses the same constants in its
// layout; building the window rejects a layout whose names do not fit together.
struct TextBoxName {
  std::string_view name;
  friend bool operator==(TextBoxName, TextBoxName) = default;
};
struct LabelName {
  std::string_view name;
  friend bool operator==(LabelName, LabelName) = default;
};
struct ButtonName {
  std::string_view name;
  friend bool operator==(ButtonName, ButtonName) = default;
};
struct FrameName {
  std::string_view name;
  friend bool operator==(FrameName, FrameName) = default;
};

// The six operations of a window that a click handler calls; each takes effect before
// the next.
class FormSurface {
 public:
  virtual ~FormSurface() = default;

  // The box's whole current text as typed, possibly empty.
  virtual std::string GetText(TextBoxName box) = 0;
  // The box then holds exactly that text; "" empties it.
  virtual void SetText(TextBoxName box, std::string_view text) = 0;
  // The label then shows exactly that text; "" blanks it, and a border stays.
  virtual void SetCaption(LabelName label, std::string_view text) = 0;
  // The keyboard focus is then in that box.
  virtual void SetFocus(TextBoxName box) = 0;
  // A modal box with a stop icon, the message, the title and one OK button; returns only
  // when the user has closed it.
  virtual void ShowErrorBox(std::string_view message, std::string_view title) = 0;
  // Ends the program at once: nothing further of the handler runs, nothing is asked.
  [[noreturn]] virtual void EndProgram() = 0;
};

enum class ControlKind { CommandButton, TextBox, Label, Frame };

// Places and sizes are in twips, 1,440 to the inch, from the top-left corner of the
// container: the window's client area, or the frame named.
struct Rectangle {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct Control {
  std::string_view name;
  ControlKind kind = ControlKind::Label;
  std::optional<FrameName> container;  // none: the window itself
  Rectangle place;
  std::string_view caption;       // buttons, labels and frames; "" for none
  bool singleLineBorder = false;  // labels only
  int tabPosition = 0;
  // For a caption label: the text box or label whose caption it is, so that a screen
  // reader names that field after it.
  std::string_view captionFor;
};

struct ClickBinding {
  ButtonName button;
  std::function<void(FormSurface&)> handler;
};

// The face every caption of a layout was measured against, in pixels rather than points so
// that the text keeps its proportion to the controls, whose places are logical pixels too.
// A label's text that does not fit its label at pixelSize is drawn in the largest size,
// down to smallestPixelSize, at which it fits whole; only a text too wide even then is cut,
// with an ellipsis, and it stays whole in the tool tip, the accessible name and a copy.
struct LayoutFont {
  std::string_view family;
  int pixelSize = 0;
  int smallestPixelSize = 0;
};

// The window's icon: one picture for each size, each the raw 8-bit RGBA rows of a square of
// that many pixels, in a resource whose path is `resourcePattern` with "%1" for the size.
struct WindowIcon {
  std::string_view resourcePattern;
  std::vector<int> sizes;
};

// The error box that a click shows when its handler leaves a type's range.
struct OverflowNotice {
  std::string_view message;
  std::string_view title;
};

// A window as plain data. Every text in it (names, captions, the font's family, the
// notice) is a view: what it points to must outlive the window built from it, as string
// literals and constants do.
//
// A toolkit builds from it a window of the client size that keeps that size, with every
// control at its place in the layout font, and promises:
//   - Tab and Shift+Tab move the focus through the text boxes and command buttons in
//     ascending tab position, and the window opens with the focus on the first of them;
//   - Space, and Enter too, click the command button that has the focus; Enter in a text
//     box clicks nothing;
//   - Escape clicks the cancel button, wherever the focus is;
//   - a caption label names the field it captions for screen readers (its text without
//     the blanks that align it and a closing colon); every caption reaches them without
//     those blanks, and a bordered label that shows nothing is read as emptyFieldName;
//   - once a click is over, screen readers are told, without moving the focus, of every
//     bordered label it gave a text, each after its caption, in ascending tab position;
//     that stays their status line until a click sets bordered labels again;
//   - a click runs its handler as RunClick (form_click.h) says, one at a time.
// It refuses a layout whose names do not fit together, where a caption label captions
// something that is not a control, where two controls share a tab position, or where a
// place or size is not a whole number of pixels.
struct FormLayout {
  std::string_view name;
  std::string_view caption;
  int clientWidth = 0;   // twips
  int clientHeight = 0;  // twips
  std::vector<Control> controls;
  std::optional<ButtonName> cancelButton;   // clicked by Escape
  std::vector<ClickBinding> clickHandlers;  // one for every command button
  LayoutFont font;
  WindowIcon icon;
  OverflowNotice overflowNotice;
  std::string_view emptyFieldName;  // for screen readers
};

// Helpers that keep a layout table readable.
inline Control Button(ButtonName name, std::optional<FrameName> container, Rectangle place, std::string_view caption,
                      int tabPosition) {
  return {name.name, ControlKind::CommandButton, container, place, caption, false, tabPosition, {}};
}
inline Control TextBox(TextBoxName name, std::optional<FrameName> container, Rectangle place, int tabPosition) {
  return {name.name, ControlKind::TextBox, container, place, {}, false, tabPosition, {}};
}
inline Control ResultLabel(LabelName name, std::optional<FrameName> container, Rectangle place, int tabPosition) {
  return {name.name, ControlKind::Label, container, place, {}, true, tabPosition, {}};
}
inline Control CaptionLabel(std::string_view name, std::optional<FrameName> container, Rectangle place,
                            std::string_view caption, int tabPosition, std::string_view captionFor = {}) {
  return {name, ControlKind::Label, container, place, caption, false, tabPosition, captionFor};
}
inline Control Frame(FrameName name, std::optional<FrameName> container, Rectangle place, std::string_view caption,
                     int tabPosition) {
  return {name.name, ControlKind::Frame, container, place, caption, false, tabPosition, {}};
}

// Twips per logical pixel at 96 dots per inch: every place and size of a layout is a
// multiple of it.
inline constexpr int kTwipsPerPixel = 15;

}  // namespace form
