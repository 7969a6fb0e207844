// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exact rotation solver: a roster that the checker confirms, a proof that none exists
// (with a reason a scheduler can act on where one is simple to state), or "undecided" when the
// time limit ends the search first. Among rosters it prefers the most even spread of free
// weekends, then the fewest work blocks at the longest allowed length. No Qt.
#include <optional>
#include <string>

#include "rotation/rotation_check.hpp"
#include "rotation/rotation_problem.hpp"

namespace quorvel::rotation {

enum class RotationStatus { Found, None, Undecided };

struct RotationAnswer {
  RotationStatus status = RotationStatus::Undecided;
  std::optional<std::string> reason;  // why none exists, or why the search stopped
  Grid grid;                          // the roster when found
  RotationFigures figures;
  bool spreadProven = false;     // no roster has a shorter longest stretch without a free weekend
  bool maxBlocksProven = false;  // ... nor, with that stretch, fewer blocks at the longest
};

struct SolveOptions {
  double timeLimitSeconds = 60;
  bool preferences = true;  // spend the time left on the spread and the blocks at the maximum
  bool joinsMethod = true;  // fixed lines by the work blocks at the joins, where it applies
  // Once a roster is found, the preferences are searched for at most this much longer (and
  // never past the time limit), so that a hard instance does not keep its roster waiting.
  double preferenceSeconds = 10;
  int seed = 0;  // the SAT solver's random seed (for measuring how much its luck counts)
};

RotationAnswer SolveRotation(const RotationProblem& problem, const SolveOptions& options = {});

// A reason no roster exists that counting alone shows (days off in blocks, working days per
// line, free weekends the weekend rule needs), or nothing.
std::optional<std::string> CountingReason(const RotationProblem& problem);

const char* StatusName(RotationStatus status);  // "found", "none", "undecided"

}  // namespace quorvel::rotation
