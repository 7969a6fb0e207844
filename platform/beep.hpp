#pragma once
// The system beep behind an interface tests count, and WarningBeep, which sounds it only
// when the program-wide sound switch is on.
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

// Counts beeps; for tests.
class CountingBeeper : public Beeper {
 public:
  int count = 0;
  void Beep() override { ++count; }
};

inline void WarningBeep(const SharedSwitches& switches, Beeper& beeper) {
  if (switches.SoundOn == 1) beeper.Beep();
}

}  // namespace quorvel
