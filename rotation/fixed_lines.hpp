// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixed lines of one shift type whose only binding rule is the longest work block: a line's
// work blocks then meet the next line's only at the join, so line a may come before line b
// exactly when the working days after a's last day off and before b's first day off make a
// block no longer than the maximum. This decides such weeks in linear time: the counting test
// below proves "none", and a roster is built by dealing the lines between the free weekends.
// No Qt.
#include <optional>

#include "rotation/rotation_solver.hpp"

namespace quorvel::rotation {

// Whether the fast method applies to the problem (fixed lines, one shift type, no rule but the
// longest work block binds, at least six days allowed in a row).
bool FixedLinesFastPathApplies(const RotationProblem& problem);

// The answer of the fast method: found (checked), none (with the reason), or nothing when it
// could not build a roster that the counting test allows (the general solver then decides).
std::optional<RotationAnswer> SolveFixedLines(const RotationProblem& problem);

}  // namespace quorvel::rotation
