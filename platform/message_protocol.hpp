// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message protocol every window uses: set MessageText and MessageKind, ShowMessage opens
// the modal message dialog, then read MessageResult. The dialog itself implements it; tests
// use a fake that answers without a window.
#include <string>
#include <string_view>
#include <vector>

#include "text/shared_types.hpp"

namespace quorvel {

// MessageKind is one of the kinds of text/shared_types.hpp, which also gives their buttons;
// MessageResult is 1 for the first button, 2 for the second.

class MessageProtocol {
 public:
  std::string MessageText;
  int MessageKind = kMessageOk;
  int MessageResult = 0;  // not reset before the dialog opens

  virtual ~MessageProtocol() = default;
  virtual void ShowMessage() = 0;

  int Ask(std::string_view text, int kind) {
    MessageText = text;
    MessageKind = kind;
    ShowMessage();
    return MessageResult;
  }
};

// The texts in one OK message, a blank line between each; none when there are no texts.
inline void TellTogether(MessageProtocol& messages, const std::vector<std::string>& texts) {
  if (texts.empty()) return;
  std::string text;
  for (const std::string& t : texts) text.append(text.empty() ? "" : "\r\n\r\n").append(t);
  messages.Ask(text, kMessageOk);
}

}  // namespace quorvel
