// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message dialog QRVLMSG: modal over the whole program, sized to its text, one or two
// buttons by MessageKind. DialogMessages is the MessageProtocol every window is given; it
// builds a new dialog for each message.
#include <QDialog>
#include <string>

#include "platform/beep.hpp"
#include "platform/message_protocol.hpp"

class QLabel;
class QPushButton;

namespace quorvel {

class MessageDialog : public QDialog {
  Q_OBJECT
 public:
  // `result` is written when a button is pressed or the window is closed by the user.
  MessageDialog(const std::string& text, int kind, int& result, QWidget* parent = nullptr);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;  // Esc

 private:
  void Press(int button);

  int& m_result;
  MessageButtons m_buttons;
  QLabel* m_picture = nullptr;
  QPushButton* m_command1 = nullptr;
  QPushButton* m_command2 = nullptr;
  bool m_pressed = false;
};

class DialogMessages : public MessageProtocol {
 public:
  DialogMessages(const SharedSwitches& switches, Beeper& beeper)
      : m_switches(switches), m_beeper(beeper) {}
  // Opens the dialog modally; beeps first when the sound is on.
  void ShowMessage() override;

 private:
  const SharedSwitches& m_switches;
  Beeper& m_beeper;
};

}  // namespace quorvel
