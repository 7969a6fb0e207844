// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A week calculated for a test as the main window would: the run totals in the boxes, the
// workweek length and the priority sequence 3241567. No Qt.
#include <cstdint>
#include <vector>

#include "engine/schedule_engine.hpp"

namespace quorvel::testing {

inline void CalculateWeek(ScheduleEngine& engine, StoredRunBoxes& boxes, std::vector<int> runs,
                          int workweek) {
  engine.WorkweekLength = static_cast<std::int16_t>(workweek);
  engine.SetPriorityText("3241567");
  boxes.SetRuns(runs);
  engine.SetDisplay(&boxes);
  engine.Recalculate();
}

}  // namespace quorvel::testing
