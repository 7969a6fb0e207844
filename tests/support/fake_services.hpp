// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One fake for each service a window is given: the message protocol, the help window, the
// beep, the text printer and a clipboard that refuses everything. Each records what it was
// asked, so a test can assert what the user saw.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/beep.hpp"
#include "platform/clipboard.hpp"
#include "platform/message_protocol.hpp"
#include "platform/text_printer.hpp"
#include "platform/window_services.hpp"
#include "settings/shared_switches.hpp"
#include "tests/support/failing_steps.hpp"

namespace quorvel::testing {

// Records every message and answers in turn (1 when the answers run out); `onShow` runs while
// the message is shown, before it is answered.
class RecordingMessages : public MessageProtocol {
 public:
  struct Shown {
    std::string text;
    int kind;
  };
  std::vector<Shown> shown;
  std::vector<int> answers;
  std::function<void()> onShow;

  void ShowMessage() override {
    shown.push_back({MessageText, MessageKind});
    if (onShow) onShow();
    MessageResult = 1;
    if (!answers.empty()) {
      MessageResult = answers.front();
      answers.erase(answers.begin());
    }
  }
};

// Records the topic of every opening, and the raisings and closings.
class RecordingHelp : public HelpService {
 public:
  explicit RecordingHelp(const SharedSwitches& s) : switches(s) {}
  const SharedSwitches& switches;
  std::vector<int> topics;  // HelpTopic at every ShowHelp
  int raised = 0;
  int closed = 0;
  void ShowHelp() override { topics.push_back(switches.HelpTopic); }
  void RaiseHelp() override { ++raised; }
  void CloseHelp() override { ++closed; }
};

class CountingBeeper : public Beeper {
 public:
  int count = 0;
  void Beep() override { ++count; }
};

// Keeps every page as its lines, and every step in `printed` (lines, then "<page>", "<end>"
// or "<abandoned>"). The steps numbered in failAt fail (counting every line, page and end
// from 1), and the first line of page failPage fails once.
class RecordingPrinter : public TextPrinter, public FailingSteps {
 public:
  std::vector<std::vector<std::string>> pages{{}};
  std::vector<std::string> printed;
  std::string documentName;
  int ended = 0;
  std::size_t failPage = 0;

  void SetDocumentName(std::string_view name) override { documentName = name; }
  bool PrintLine(std::string_view line) override {
    if (pages.size() == failPage && pages.back().empty()) {
      failPage = 0;
      return false;
    }
    if (StepFails()) return false;
    printed.emplace_back(line);
    for (std::string_view l : SplitTextLines(line)) pages.back().emplace_back(l);
    return true;
  }
  bool NewPage() override {
    if (StepFails()) return false;
    printed.emplace_back("<page>");
    pages.emplace_back();
    return true;
  }
  bool EndDocument() override {
    if (StepFails()) return false;
    printed.emplace_back("<end>");
    ++ended;
    return true;
  }
  void AbandonDocument() override { printed.emplace_back("<abandoned>"); }
};

// A clipboard that takes nothing.
class BrokenClipboard : public TextClipboard {
 public:
  bool Empty() override { return true; }
  bool SetText(std::string_view) override { return false; }
};

}  // namespace quorvel::testing
