// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A FormSurface that keeps texts, captions and focus in maps and records every call, for
// testing click handlers without a window.

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form.h"

namespace form::testing {

// Thrown by the fake's EndProgram, which must not return.
struct ProgramEnded {};

class RecordingSurface : public FormSurface {
 public:
  std::map<std::string, std::string, std::less<>> texts;
  std::map<std::string, std::string, std::less<>> captions;
  std::string focus;
  std::vector<std::string> calls;
  // Runs while the error box is "open", before the user closes it.
  std::function<void()> whileErrorBoxOpen;

  std::string GetText(TextBoxName box) override {
    calls.push_back("GetText " + std::string(box.name));
    return texts[std::string(box.name)];
  }
  void SetText(TextBoxName box, std::string_view text) override {
    calls.push_back("SetText " + std::string(box.name) + " \"" + std::string(text) + "\"");
    texts[std::string(box.name)] = std::string(text);
  }
  void SetCaption(LabelName label, std::string_view text) override {
    calls.push_back("SetCaption " + std::string(label.name) + " \"" + std::string(text) + "\"");
    captions[std::string(label.name)] = std::string(text);
  }
  void SetFocus(TextBoxName box) override {
    calls.push_back("SetFocus " + std::string(box.name));
    focus = std::string(box.name);
  }
  void ShowErrorBox(std::string_view message, std::string_view title) override {
    calls.push_back("ShowErrorBox \"" + std::string(message) + "\" \"" + std::string(title) + "\"");
    if (whileErrorBoxOpen) whileErrorBoxOpen();
  }
  [[noreturn]] void EndProgram() override {
    calls.push_back("EndProgram");
    throw ProgramEnded{};
  }

  // The box's text and the label's caption, by the program's own names.
  std::string& Text(TextBoxName box) { return texts[std::string(box.name)]; }
  std::string& Caption(LabelName label) { return captions[std::string(label.name)]; }
  // Puts the texts into their boxes, as the user types them.
  void Enter(std::initializer_list<std::pair<TextBoxName, std::string>> entries) {
    texts.clear();
    for (const auto& [box, text] : entries) Text(box) = text;
  }

  // The calls of one kind only, as "SetCaption COST \"$37.50\"" and so on.
  std::vector<std::string> CallsStartingWith(std::string_view prefix) const {
    std::vector<std::string> matching;
    for (const std::string& call : calls) {
      if (call.starts_with(prefix)) matching.push_back(call);
    }
    return matching;
  }
};

}  // namespace form::testing
