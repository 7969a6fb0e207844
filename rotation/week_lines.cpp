// The week's combinations as rotation lines.
#include "rotation/week_lines.hpp"

#include "engine/pattern_tables.hpp"

namespace quorvel::rotation {

RotationProblem WeekRotationProblem(const ScheduleEngine& engine, WeekLines kind) {
  RotationProblem p;
  constexpr int kNoLimit = 7 * 100000;
  p.shifts = {{kWeekShiftName, 0, 0, 1, kNoLimit}};
  p.requirement.assign(1, {});
  p.maxWork = kWeekMaxWork;
  p.maxOff = kNoLimit;
  const ScheduleResult& r = engine.Result;
  for (const PatternCode code : PatternSet(engine.WorkweekLength)) {
    const int count = r.CombinationCount[std::size_t(code)];
    // Day-off digits are 1 (Monday) to 7; the mask has bit 0 for Monday's work.
    const auto work = std::uint8_t(~(DayMaskOf(code) >> 1) & 0x7F);
    for (int i = 0; i < count; ++i) {
      p.fixedLines.push_back(work);
      for (int d = 0; d < kDays; ++d) p.requirement[0][std::size_t(d)] += (work >> d) & 1;
    }
  }
  p.lines = static_cast<int>(p.fixedLines.size());
  if (kind != WeekLines::Free) p.workDaysPerLine = engine.WorkweekLength;
  if (kind != WeekLines::Fixed) p.fixedLines.clear();
  return p;
}

}  // namespace quorvel::rotation
