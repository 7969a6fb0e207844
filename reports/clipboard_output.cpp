// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The clipboard destination.
#include "reports/clipboard_output.hpp"

#include <algorithm>

namespace quorvel {

// Begin drops text gathered earlier and empties the clipboard; each write checks the room left
// before it appends, so text that does not fit is left out whole and End publishes what came
// before.
OutputFault ClipboardOutput::Begin() {
  m_port.Discard();
  return m_port.Clear() ? OutputFault::None : OutputFault::ClipboardFailed;
}

OutputFault ClipboardOutput::WriteText(std::string_view text) {
  // The min keeps the unsigned subtraction from wrapping once the capacity is passed.
  if (text.size() > m_capacity - std::min(m_capacity, m_port.GatheredSize()))
    return OutputFault::ClipboardFull;
  m_port.Append(text);
  return OutputFault::None;
}

OutputFault ClipboardOutput::WriteLine(std::string_view text) {
  // The line end is counted too, so a line never goes in without it.
  if (text.size() + 2 > m_capacity - std::min(m_capacity, m_port.GatheredSize()))
    return OutputFault::ClipboardFull;
  m_port.Append(text);
  m_port.Append("\r\n");
  return OutputFault::None;
}

OutputFault ClipboardOutput::End() {
  return m_port.Publish() ? OutputFault::None : OutputFault::ClipboardFailed;
}

}  // namespace quorvel
