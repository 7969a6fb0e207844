// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The item walk shared by the worksheet, CSV, signup and assignment writers.
#include "reports/item_sequence.hpp"

#include <algorithm>

namespace quorvel {

// Steps one shared item from group to group: NextGroup has TakeGroup find the next pattern or
// weekday with a count above zero, and Form rebuilds the cached day cells when the group changes.
void GroupDayCells::Form(const ReportItem& item) {
  m_group = GroupOf(item);
  m_cells.clear();
  for (Weekday d = 1; d <= 7; ++d)
    m_cells.append(item.Works(d) ? m_work : item.extra ? m_extraOff : m_off);
  m_cells.append(m_close);
}

ItemSequence::ItemSequence(const ScheduleEngine& engine, std::int32_t firstCombo,
                           std::int32_t firstExtra)
    : m_result(engine.Result), m_order(engine.PatternOrder()) {
  // One below the first number, since each step increments before the item is read: 7 is stored as
  // 6.
  m_item.number = firstCombo - 1;
  m_extraNumber = firstExtra - 1;
}

bool ItemSequence::TakeGroup(std::int32_t& size) {
  if (!m_inExtras) {
    while (m_pattern < m_order.size()) {
      const PatternCode code = m_order[m_pattern++];
      size = std::max<std::int32_t>(0, m_result.CombinationCount[code]);
      if (size == 0) continue;
      m_item.pattern = code;
      m_item.offMask = DayMaskOf(code);
      return true;
    }
    // From here the number restarts for the extras, while the count runs on.
    m_inExtras = true;
    m_item.extra = true;
    m_item.pattern = 0;
    m_item.offMask = 0;
    m_item.number = m_extraNumber;
  }
  while (m_day < 7) {
    ++m_day;
    size = std::max<std::int32_t>(0, m_result.ExtrasPerDay[m_day]);
    if (size == 0) continue;
    m_item.day = m_day;
    return true;
  }
  return false;
}

bool ItemSequence::NextGroup() {
  std::int32_t size = 0;
  if (!TakeGroup(size)) return false;
  // The first item is taken here, so a group of 3 leaves 2.
  m_left = size - 1;
  ++m_item.count;
  ++m_item.number;
  return true;
}

}  // namespace quorvel
