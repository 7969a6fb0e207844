// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The services one screen asks of another without knowing its class (interfaces, named
// *Service): the help window and the reports screen are opened through these, so each screen
// can be built and tested alone. HelpWindow and ReportsScreenOpener implement them; what a
// window is built with is its *Context.

namespace quorvel {

class HelpService {
 public:
  virtual ~HelpService() = default;
  // Opens the help window on SharedSwitches::HelpTopic, not modal; an open window is only
  // brought forward, its topic unchanged.
  virtual void ShowHelp() = 0;
  // Brings an open help window forward; leaves a closed one closed.
  virtual void RaiseHelp() = 0;
  // Closes the help window if it is open; nothing happens otherwise.
  virtual void CloseHelp() = 0;
};

class ReportsScreenService {
 public:
  virtual ~ReportsScreenService() = default;
  // Opens the reports screen without blocking. The caller has disabled the main window;
  // the screen enables it again and gives the focus back to its current entry box
  // (through the callback given when the service was made) when it closes.
  virtual void OpenReportsScreen() = 0;
};

}  // namespace quorvel
