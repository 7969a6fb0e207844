// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The items of the four item reports, in their one order: the combinations pattern by pattern
// in the workweek's pattern order, each pattern as often as it has combinations, then the
// extras weekday by weekday from Monday. Combinations are numbered from FirstComboNumber and
// extras from FirstExtraNumber. No Qt.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/schedule_engine.hpp"

namespace quorvel {

struct ReportItem {
  std::int32_t count = 0;  // 1-based position in item order
  bool extra = false;
  std::int32_t number = 0;  // combination or extra number
  PatternCode pattern = 0;  // combination: days-off pattern
  unsigned offMask = 0;     // combination: bit d set for each day off
  Weekday day = 0;          // extra: the weekday it works

  // Whether the item works on weekday d.
  bool Works(Weekday d) const { return extra ? d == day : (offMask & (1u << d)) == 0; }
};

// The seven day cells of an item, formed once for its group (a pattern, or an extra's weekday):
// items come group by group, so only the last group's cells are kept.
class GroupDayCells {
 public:
  // A day worked, a combination's day off, an extra's day off, and what closes the seven.
  GroupDayCells(std::string_view work, std::string_view off, std::string_view extraOff,
                std::string_view close = {})
      : m_work(work), m_off(off), m_extraOff(extraOff), m_close(close) {}
  std::string_view Of(const ReportItem& item) {
    if (GroupOf(item) != m_group) Form(item);
    return m_cells;
  }

 private:
  static int GroupOf(const ReportItem& item) { return item.extra ? -item.day : item.pattern; }
  void Form(const ReportItem& item);
  std::string_view m_work, m_off, m_extraOff, m_close;
  std::string m_cells;
  int m_group = 0;  // pattern codes start at 1, extras' weekdays are negative: none yet
};

class ItemSequence {
 public:
  ItemSequence(const ScheduleEngine& engine, std::int32_t firstCombo, std::int32_t firstExtra);
  // Moves to the next item; false after the last.
  bool Advance() {
    if (m_left == 0) return NextGroup();
    --m_left;
    ++m_item.count;
    ++m_item.number;
    return true;
  }
  // The item Advance moved to; once it returned false, its count is still the last item's.
  const ReportItem& Current() const { return m_item; }
  // Advances and copies the item; false after the last.
  bool Next(ReportItem& item) {
    if (!Advance()) return false;
    item = m_item;
    return true;
  }

 private:
  bool NextGroup();  // the first item of the next pattern or weekday
  // Moves to the next pattern or weekday with items and gives their number; false after the
  // last. No item of it is taken yet.
  bool TakeGroup(std::int32_t& size);

  const ScheduleResult& m_result;
  std::span<const PatternCode> m_order;
  std::size_t m_pattern = 0;  // the next pattern to take
  std::int32_t m_left = 0;    // items of the current pattern or weekday still to come
  Weekday m_day = 0;          // the current extras' weekday
  bool m_inExtras = false;
  std::int32_t m_extraNumber = 0;
  ReportItem m_item;
};

}  // namespace quorvel
