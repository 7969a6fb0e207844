// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rotation problem of a calculated week: one line per combination, the requirement their
// daily coverage, one shift type "work", and the rules a transit site expects unless told
// otherwise (at most six working days in a row, days-off blocks of any length). No Qt.
#include "engine/schedule_engine.hpp"
#include "rotation/rotation_problem.hpp"
#include "rotation/rotation_solver.hpp"

namespace quorvel::rotation {

inline constexpr int kWeekMaxWork = 6;
inline constexpr const char* kWeekShiftName = "work";

enum class WeekLines {
  Workweek,  // every line works the workweek's days, on any days the rules allow
  Fixed,     // every line keeps one combination's days off, the multiset unchanged
  Free,      // lines need only meet the requirement and the rules
};

RotationProblem WeekRotationProblem(const ScheduleEngine& engine, WeekLines lines);

// Solves a week's problem. Lines that keep the workweek (or are free) are first tried as the
// week's own combinations in some order, by the fast method for fixed lines: a roster found so
// meets the looser rules too, and big weeks need nothing else. Otherwise the general solver.
RotationAnswer SolveWeekRotation(const ScheduleEngine& engine, const RotationProblem& problem,
                                 const SolveOptions& options);

}  // namespace quorvel::rotation
