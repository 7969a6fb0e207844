// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program-wide switches: one object created in main() and handed to every window, which
// read and set them. Program state, not settings: the settings file only gives SoundOn its
// start value. No Qt.

namespace quorvel {

struct SharedSwitches {
  int SoundOn = 1;  // 0 or 1; WarningBeep sounds only when 1
  bool ReportsBusy = false;
  int HelpTopic = -1;    // 0..18, -1 when none
  int KeyPressSeen = 0;  // set by a character key press, cleared by every key release
};

}  // namespace quorvel
