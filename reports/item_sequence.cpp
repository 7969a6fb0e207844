// The item walk shared by the worksheet, CSV, signup and assignment writers.
#include "reports/item_sequence.hpp"

#include <algorithm>

namespace quorvel {

ItemSequence::ItemSequence(const ScheduleEngine& engine, std::int32_t firstCombo,
                           std::int32_t firstExtra)
    : m_result(engine.Result), m_order(engine.PatternOrder()) {
  m_item.number = firstCombo - 1;
  m_extraNumber = firstExtra - 1;
}

ItemSequence ItemSequence::Combinations(const ScheduleEngine& engine, std::int32_t firstCombo) {
  ItemSequence s(engine, firstCombo, 0);
  s.m_withExtras = false;
  return s;
}

bool ItemSequence::NextGroup() {
  if (!m_inExtras) {
    while (m_left == 0 && m_pattern < m_order.size()) {
      const PatternCode code = m_order[m_pattern++];
      m_left = std::max<std::int32_t>(0, m_result.CombinationCount[code]);
      m_item.pattern = code;
      m_item.offMask = DayMaskOf(code);
    }
    if (m_left == 0) {
      if (!m_withExtras) return false;
      m_inExtras = true;
      m_item.extra = true;
      m_item.pattern = 0;
      m_item.offMask = 0;
      m_item.number = m_extraNumber;
    }
  }
  if (m_inExtras) {
    while (m_left == 0) {
      if (m_day == 7) return false;
      ++m_day;
      m_left = std::max<std::int32_t>(0, m_result.ExtrasPerDay[m_day]);
    }
    m_item.day = m_day;
  }
  --m_left;
  ++m_item.count;
  ++m_item.number;
  return true;
}

}  // namespace quorvel
