#pragma once
// The message protocol every window uses: set MessageText and MessageKind, ShowMessage opens
// the modal message dialog, then read MessageResult. The dialog itself implements it; tests
// use a fake that answers without a window.
#include <string>
#include <string_view>

namespace quorvel {

// Kinds in use: 2 one "&OK" button; 3 "&Retry" and "&Cancel"; 257 "&OK" and "&Cancel" with
// "&Cancel" the default. MessageResult is 1 for the first button, 2 for the second.
inline constexpr int kMessageOk = 2;
inline constexpr int kMessageRetryCancel = 3;
inline constexpr int kMessageOkCancelDefaultCancel = 257;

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

}  // namespace quorvel
