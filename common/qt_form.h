// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window toolkit interface on Qt 6 Widgets: one top-level window built from a
// FormLayout, which is also the FormSurface its click handlers work on.

#include <QString>
#include <QWidget>
#include <map>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "command_line.h"
#include "form.h"

class QLabel;
class QLineEdit;

namespace form {

class ResultsStatus;

// A layout whose names do not fit together: a duplicate name, an unknown container, a
// button without a handler or a handler without a button, a missing cancel button.
struct InvalidLayout : std::logic_error {
  using std::logic_error::logic_error;
};

class QtForm : public QWidget, public FormSurface {
  Q_OBJECT

 public:
  // Builds every control of the layout at its place; throws InvalidLayout.
  explicit QtForm(FormLayout layout, QWidget* parent = nullptr);

  std::string GetText(TextBoxName box) override;
  void SetText(TextBoxName box, std::string_view text) override;
  void SetCaption(LabelName label, std::string_view text) override;
  void SetFocus(TextBoxName box) override;
  void ShowErrorBox(std::string_view message, std::string_view title) override;
  [[noreturn]] void EndProgram() override;

  // The layout's font as Qt's.
  static QFont FontOf(const form::LayoutFont& layoutFont);

 private:
  void RunClickHandler(const std::function<void(FormSurface&)>& handler);
  void ShowCaption(LabelName label, std::string_view text);
  void ApplyDeferredTexts();
  // Tells screen readers, once, every result that the click has just shown, and keeps that
  // as the window's status line for them.
  void AnnounceShownResults();
  QLineEdit* TextBoxNamed(TextBoxName box) const;
  QLabel* LabelNamed(LabelName label) const;

  FormLayout layout_;
  std::map<std::string, QWidget*, std::less<>> controls_;
  // Each captioned field's caption as screen readers read it.
  std::map<std::string, QString, std::less<>> spokenCaptions_;
  ResultsStatus* resultsStatus_ = nullptr;
  bool clickRunning_ = false;
  std::vector<std::pair<QLineEdit*, QString>> deferredTexts_;
  std::set<std::string, std::less<>> shownResults_;
};

// What a program does once, after it has made its QApplication and before its window:
// names its desktop entry, and puts the windows' own style on top of the application's.
void SetUpApplication(std::string_view desktopFileName);

// The options that a Qt Widgets application reads itself, as Qt 6.4 documents them for
// QGuiApplication, QApplication and the X11 platform.
std::span<const ToolkitOption> QtCommandLineOptions();

}  // namespace form
