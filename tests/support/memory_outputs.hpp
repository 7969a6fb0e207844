// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An in-memory clipboard and an in-memory printer that can be told to fail, for the report
// channel's tests. No Qt.
#include <string>
#include <string_view>
#include <vector>

#include "reports/clipboard_output.hpp"
#include "reports/report_output.hpp"
#include "tests/support/failing_steps.hpp"

namespace quorvel::testing {

class MemoryClipboard : public ClipboardPort {
 public:
  std::string text;
  bool failing = false;
  bool Clear() override;
  bool SetText(const std::string& t) override;
};

// A printer that keeps its pages as lines. FailAt(n) makes the n-th step (1-based, counted
// over all calls) fail once, so Retry can be seen to repeat it.
class MemoryPrinter : public ReportOutput, public FailingSteps {
 public:
  std::vector<std::vector<std::string>> pages{{}};  // the document; a new page appends one
  int documentsEnded = 0;

  OutputFault WriteLine(std::string_view text) override;
  OutputFault WriteText(std::string_view text) override;
  OutputFault BreakPage() override;
  OutputFault End() override;
  bool Paged() const override { return true; }

 private:
  void Print(std::string_view text, bool lineBreak);
  bool m_openLine = false;
};

}  // namespace quorvel::testing
