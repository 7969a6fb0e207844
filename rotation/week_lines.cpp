// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The week's combinations as rotation lines.
#include "rotation/week_lines.hpp"

#include <algorithm>

#include "engine/pattern_tables.hpp"
#include "rotation/fixed_lines.hpp"

namespace quorvel::rotation {

// Up to this many lines, a week whose combinations already turn is still given to the general
// search for a better spread of free weekends.
constexpr int kWeekGeneralSearchLines = 200;
constexpr double kWeekGeneralSearchSeconds = 10;

RotationProblem WeekRotationProblem(const ScheduleEngine& engine, WeekLines kind) {
  RotationProblem p;
  constexpr int kNoLimit = 7 * 100000;
  p.shifts = {{kWeekShiftName, 0, 0, 1, kNoLimit}};
  p.maxWork = kWeekMaxWork;
  p.maxOff = kNoLimit;
  const ScheduleResult& r = engine.Result;
  for (const PatternCode code : PatternSet(engine.WorkweekLength)) {
    const int count = r.CombinationCount[std::size_t(code)];
    // Day-off digits are 1 (Monday) to 7; the mask has bit 0 for Monday's work.
    const auto work = std::uint8_t(~(DayMaskOf(code) >> 1) & 0x7F);
    for (int i = 0; i < count; ++i) p.fixedLines.push_back(work);
  }
  p.requirement.assign(1, DailyCoverage(p.fixedLines));
  p.lines = static_cast<int>(p.fixedLines.size());
  if (kind != WeekLines::Free) p.workDaysPerLine = engine.WorkweekLength;
  if (kind != WeekLines::Fixed) p.fixedLines.clear();
  return p;
}

RotationAnswer SolveWeekRotation(const ScheduleEngine& engine, const RotationProblem& p,
                                 const SolveOptions& options) {
  if (p.fixedLines.empty()) {
    RotationProblem asCombinations = p;
    asCombinations.fixedLines = WeekRotationProblem(engine, WeekLines::Fixed).fixedLines;
    if (static_cast<int>(asCombinations.fixedLines.size()) == p.lines &&
        FixedLinesFastPathApplies(asCombinations)) {
      if (auto fast = SolveFixedLines(asCombinations);
          fast && fast->status == RotationStatus::Found && CheckRotation(p, fast->grid).empty()) {
        fast->figures = FiguresOf(p, fast->grid);
        fast->spreadProven =
            fast->figures.longestWithoutFreeWeekend <= fast->figures.stretchLowerBound;
        fast->maxBlocksProven = false;
        // The general search may still find a better spread where it is small enough.
        if (fast->spreadProven || p.lines > kWeekGeneralSearchLines) return *fast;
        SolveOptions quick = options;
        quick.timeLimitSeconds = std::min(options.timeLimitSeconds, kWeekGeneralSearchSeconds);
        RotationAnswer general = SolveRotation(p, quick);
        return general.status == RotationStatus::Found ? general : *fast;
      }
    }
  }
  return SolveRotation(p, options);
}

}  // namespace quorvel::rotation
