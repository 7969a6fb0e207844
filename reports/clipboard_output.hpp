// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clipboard destination over a small clipboard port, which the system clipboard implements
// outside this library. No Qt.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "reports/report_output.hpp"
#include "reports/report_request.hpp"

namespace quorvel {

// The system clipboard's text.
class ClipboardPort {
 public:
  virtual ~ClipboardPort() = default;
  virtual bool Clear() = 0;
  virtual bool SetText(const std::string& text) = 0;

  // A report's text is gathered here and handed over whole by Publish. By default it is kept
  // in a string and given to SetText; a port may gather it where the clipboard can take it
  // over without a copy.
  virtual void Discard() { m_gathered.clear(); }
  virtual void Reserve(std::size_t bytes) { m_gathered.reserve(bytes); }
  virtual void Append(std::string_view text) { m_gathered.append(text); }
  virtual std::size_t GatheredSize() const { return m_gathered.size(); }
  virtual bool Publish() { return SetText(m_gathered); }

 private:
  std::string m_gathered;
};

// Keeps the report's text and hands it to the clipboard in whole when the report ends, stops
// or fails, so the cost grows with the report and not with its square.
class ClipboardOutput : public ReportOutput {
 public:
  explicit ClipboardOutput(ClipboardPort& port, std::size_t capacity = kClipboardCapacity)
      : m_port(port), m_capacity(capacity) {}
  OutputFault Begin() override;
  OutputFault WriteLine(std::string_view text) override;
  OutputFault WriteText(std::string_view text) override;
  OutputFault BreakPage() override { return WriteText("\f"); }
  OutputFault End() override;
  // Room for a report of about `bytes`, so a large text is not copied while it grows.
  void Reserve(std::size_t bytes) { m_port.Reserve(std::min(bytes, m_capacity)); }

 private:
  ClipboardPort& m_port;
  std::size_t m_capacity;
};

}  // namespace quorvel
