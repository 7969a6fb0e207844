// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// QRVLHELP: the help window. A topic list, the topic text in the fixed-pitch font, and
// Cancel, Print and Copy. Not modal; the other screens open it through HelpService. The
// topics themselves are data in help_topics.hpp.
#include <QString>
#include <QWidget>
#include <string>
#include <string_view>

#include "platform/clipboard.hpp"
#include "platform/message_protocol.hpp"
#include "platform/text_printer.hpp"
#include "platform/window_services.hpp"
#include "settings/shared_switches.hpp"

class QLabel;
class QListWidget;
class QPushButton;

namespace quorvel {

inline constexpr std::string_view kUnableToCopyMessage = "Error:  Unable to copy.";

class HelpWindow : public QWidget, public HelpService {
  Q_OBJECT

 public:
  HelpWindow(SharedSwitches& switches, MessageProtocol& messages, TextPrinter& printer,
             TextClipboard& clipboard, QWidget* parent = nullptr);

  // Opens on switches.HelpTopic, or only brings an open window forward.
  void ShowHelp() override;
  // The window's close command: HelpTopic stays as it is.
  void CloseHelp() override;
  // Brings an open window to the front; a closed one stays closed. For the reports screen,
  // which raises help on the release of its Help button, before the click opens it.
  void RaiseHelp() override;

  // Shows the topic whose list name is `name`: caption and text together.
  void ShowHelpTopic(const QString& name);
  void SetHelpCaption(std::string_view title);
  void SetHelpText(const std::string& text);
  // The text shown, lines joined by CR LF; what Print prints and Copy copies.
  const std::string& HelpText() const { return m_helpText; }

  QListWidget* List1;
  QLabel* Label_Helptext;
  QPushButton* Command_Cancel;
  QPushButton* Command_Print;
  QPushButton* Command_Copy;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OpeningSteps();
  void CancelHelp();
  void PrintHelpText();
  void CopyHelpText();
  bool RefuseWhileBusy();
  // Selects the next topic after the current one whose name starts with `character` in
  // either case, wrapping round; nothing moves when no name does.
  void StepToTopicStartingWith(char32_t character);
  // Asks Retry or Cancel after a failed printer step; true for Retry.
  bool RetryPrinting();
  // The message dialog; afterwards the focus is back in List1. Returns the button chosen.
  int ShowMessageAndRefocus(std::string_view text, int kind);

  SharedSwitches& m_switches;
  MessageProtocol& m_messages;
  TextPrinter& m_printer;
  TextClipboard& m_clipboard;
  std::string m_helpText;
};

}  // namespace quorvel
