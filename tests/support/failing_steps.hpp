// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The step counting of the fake printers: the steps numbered in failAt (1-based, counted over
// all calls) fail once each, so a retry can be seen to repeat them. No Qt.
#include <algorithm>
#include <vector>

namespace quorvel::testing {

class FailingSteps {
 public:
  int steps = 0;
  std::vector<int> failAt;

 protected:
  // Counts one step; true when it is to fail.
  bool StepFails() {
    ++steps;
    const auto it = std::find(failAt.begin(), failAt.end(), steps);
    if (it == failAt.end()) return false;
    failAt.erase(it);
    return true;
  }
};

}  // namespace quorvel::testing
