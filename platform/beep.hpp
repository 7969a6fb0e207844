// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system beep behind an interface (tests count the beeps), and WarningBeep, which sounds it
// only when the program-wide sound switch is on.
#include "settings/shared_switches.hpp"

namespace quorvel {

class Beeper {
 public:
  virtual ~Beeper() = default;
  virtual void Beep() = 0;
};

// QApplication::beep(); defined in beep.cpp.
class SystemBeeper : public Beeper {
 public:
  void Beep() override;
};

inline void WarningBeep(const SharedSwitches& switches, Beeper& beeper) {
  if (switches.SoundOn == 1) beeper.Beep();
}

}  // namespace quorvel
