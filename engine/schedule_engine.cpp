// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Recalculate and its steps.
#include "schedule_engine.hpp"

#include <algorithm>
#include <charconv>

#include "engine/best_consecutive.hpp"
#include "engine/whole_numbers.hpp"
#include "text/leading_digits.hpp"

namespace quorvel {
namespace {

void AppendNumber(std::string& out, long long value) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  (void)ec;
  out.append(buf, end);
}

// Halves go to the even neighbour, as the statistics have always been rounded.
std::int16_t PercentOf(std::int32_t count, std::int32_t total) {
  return static_cast<std::int16_t>(
      RoundHalfEven(static_cast<double>(count) / static_cast<double>(total) * 100.0));
}

template <std::size_t N>
std::int32_t SumOver(const std::array<std::int32_t, kPatternCodeLimit>& counts,
                     const PatternCode (&codes)[N]) {
  std::int32_t sum = 0;
  for (PatternCode c : codes) sum += counts[c];
  return sum;
}

}  // namespace

void StoredRunBoxes::SetRuns(std::span<const int> runs) {
  for (Weekday d = 1; d <= 7; ++d) {
    box[d] = d <= static_cast<int>(runs.size()) && runs[d - 1] != 0 ? std::to_string(runs[d - 1])
                                                                    : std::string();
  }
}

void StoredRunBoxes::ClearResults() {
  reportEnabled = false;
  invalidShown = false;
  shown = ResultTexts{};
}

bool ParsePrioritySequence(std::string_view text, std::array<std::int16_t, 8>& digits) {
  for (int i = 1; i <= 7; ++i) {
    const std::size_t at = static_cast<std::size_t>(i - 1);
    const char ch = at < text.size() ? text[at] : '\0';
    digits[i] = ch >= '0' && ch <= '9' ? static_cast<std::int16_t>(ch - '0') : 0;
  }
  if (text.size() != 7) return false;
  unsigned seen = 0;
  for (int i = 1; i <= 7; ++i) {
    const int d = digits[i];
    if (d < 1 || d > 7 || (seen >> d & 1u)) return false;
    seen |= 1u << d;
  }
  return true;
}

std::int32_t RunBoxValue(std::string_view text) {
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(LeadingDigitsValue(text).value_or(kMaxDailyRuns), kMaxDailyRuns));
}

ScheduleEngine::ScheduleEngine() : m_tables(GetExchangeTables()) {
  const auto s4 = PatternSet(4), s5 = PatternSet(5), s6 = PatternSet(6);
  std::copy(s4.begin(), s4.end(), PatternOrder4.begin());
  std::copy(s5.begin(), s5.end(), PatternOrder5.begin());
  std::copy(s6.begin(), s6.end(), PatternOrder6.begin());
  SetPriorityText("3241567");
}

std::span<const PatternCode> ScheduleEngine::PatternOrder(int workweekLength) const {
  switch (workweekLength) {
    case 4:
      return PatternOrder4;
    case 5:
      return PatternOrder5;
    case 6:
      return PatternOrder6;
    default:
      return {};
  }
}

void ScheduleEngine::Recalculate() {
  m_display->ClearResults();
  if (PrioritiesValid == 0) {
    m_display->ShowInvalidPriorities();
    return;
  }
  Result.CombinationCount.fill(0);
  Result.ExtrasPerDay.fill(0);
  ReadDailyRuns();
  CapOverfullDays();
  AssignRemainderExtras();
  BuildCombinations();
  FindBestConsecutive();
  if (MaximizeConsecutive == 1 && (WorkweekLength == 4 || WorkweekLength == 5)) {
    if (ConsecutiveStrategy == 1)
      GroupForBestConsecutive();
    else
      ExchangeForConsecutive();
  }
  ComputeBreakdown();
  ReadDailyRuns();
  ComputeTotals();
  ShowResults(m_texts);
  ShowStatistics(m_texts);
  m_display->ShowResultTexts(m_texts);
  m_display->ResultsReady();
}

void ScheduleEngine::ReadDailyRuns() {
  Result.TotalRuns = 0;
  for (Weekday d = 1; d <= 7; ++d) {
    Result.DailyRuns[d] = RunBoxValue(m_display->RunBoxText(d));
    Result.TotalRuns += Result.DailyRuns[d];
  }
}

// Capping a day can lower the number of combinations and make other days overfull, so the
// scan restarts after every cap; with large uneven totals that takes thousands of restarts.
// The scan always ends at the same place: every day holds min(its runs, T) where T is the
// largest number of combinations T <= (all runs) / W with T = (sum of min(runs, T)) / W.
// While the set of days above T stays the same, that equation is linear in T, so T can
// jump straight to the solution for the current set; the set only grows, so this takes at
// most eight rounds and yields the scan's result exactly.
void ScheduleEngine::CapOverfullDays() {
  auto& r = Result;
  const std::int32_t w = WorkweekLength;
  std::int32_t t = r.TotalRuns / w;
  for (;;) {
    std::int32_t capped = 0, rest = 0;
    for (Weekday d = 1; d <= 7; ++d) {
      if (r.DailyRuns[d] > t)
        ++capped;
      else
        rest += r.DailyRuns[d];
    }
    if (capped >= w) break;
    const std::int32_t solution = rest / (w - capped);
    if (solution >= t) break;
    t = solution;
  }
  r.TotalCombinations = t;
  for (Weekday d = 1; d <= 7; ++d) {
    if (r.DailyRuns[d] <= t) continue;
    const std::int32_t e = r.DailyRuns[d] - t;
    r.ExtrasPerDay[d] += e;
    r.TotalRuns -= e;
    r.DailyRuns[d] = t;
  }
}

void ScheduleEngine::AssignRemainderExtras() {
  auto& r = Result;
  std::int32_t remainder = r.TotalRuns % WorkweekLength;
  for (int k = 1; k <= 7; ++k) {
    const Weekday d = PriorityDigits[k];
    if (remainder >= 1 && r.DailyRuns[d] >= 1) {
      r.ExtrasPerDay[d] += 1;
      r.DailyRuns[d] -= 1;
      remainder -= 1;
    }
  }
}

void ScheduleEngine::BuildCombinations() {
  auto& r = Result;
  std::int32_t sum = 0;
  for (Weekday d = 1; d <= 7; ++d) sum += r.DailyRuns[d];
  for (PatternCode c : PatternOrder()) {
    if (sum == 0) return;
    const std::int32_t remaining = sum / WorkweekLength;
    const unsigned off = DayMaskOf(c);
    // The busiest day off bounds how many can be off together; each working day gives one run.
    std::int32_t busiestOff = 0, n = remaining;
    for (Weekday d = 1; d <= 7; ++d) {
      if (off >> d & 1u)
        busiestOff = std::max(busiestOff, r.DailyRuns[d]);
      else
        n = std::min(n, r.DailyRuns[d]);
    }
    n = std::max(std::min(n, remaining - busiestOff), 0);
    r.CombinationCount[c] = n;
    if (n == 0) continue;
    for (Weekday d = 1; d <= 7; ++d)
      if (!(off >> d & 1u)) r.DailyRuns[d] -= n;
    sum -= n * WorkweekLength;
  }
}

namespace {

// The days off that the current counts give each weekday: what every regrouping keeps.
DaysOffDemand DemandOf(const ScheduleResult& r, int workweekLength) {
  DaysOffDemand demand;
  demand.daysOff = 7 - workweekLength;
  demand.total = r.TotalCombinations;
  for (PatternCode c : PatternSet(workweekLength)) {
    const PatternDigits digits = DigitsOf(c);
    for (int i = 0; i < digits.count; ++i) demand.off[digits.day[i]] += r.CombinationCount[c];
  }
  return demand;
}

}  // namespace

void ScheduleEngine::FindBestConsecutive() {
  auto& r = Result;
  if ((WorkweekLength != 4 && WorkweekLength != 5) || r.TotalCombinations <= 0) {
    r.BestConsecutive = -1;
    return;
  }
  r.BestConsecutive = MostConsecutive(DemandOf(r, WorkweekLength));
}

// The grouping: the consecutive patterns first, in the site's ranking, each with as many
// combinations as still leave the best possible reachable; then the combinations left are
// grouped by the builder in the ranking, as without the strategy (none of them can have
// consecutive days off).
void ScheduleEngine::GroupForBestConsecutive() {
  auto& r = Result;
  if (r.BestConsecutive < 0) return;
  const DaysOffDemand demand = DemandOf(r, WorkweekLength);
  const auto consecutive = ConsecutiveCountsReaching(demand, r.BestConsecutive, PatternOrder());
  // The builder works the rest: each day is worked on by the others less its days off left.
  const std::int32_t others = r.TotalCombinations - r.BestConsecutive;
  std::array<std::int32_t, 8> covered{};
  for (int first = 1; first <= 7; ++first) {
    const PatternDigits digits = DigitsOf(ConsecutiveFrom(demand.daysOff, first));
    for (int i = 0; i < digits.count; ++i) covered[digits.day[i]] += consecutive[first];
  }
  for (Weekday d = 1; d <= 7; ++d) r.DailyRuns[d] = others - (demand.off[d] - covered[d]);
  for (PatternCode c : PatternSet(WorkweekLength)) r.CombinationCount[c] = 0;
  BuildCombinations();
  for (int first = 1; first <= 7; ++first)
    r.CombinationCount[ConsecutiveFrom(demand.daysOff, first)] += consecutive[first];
}

void ScheduleEngine::ExchangeForConsecutive() {
  auto& count = Result.CombinationCount;
  const bool four = WorkweekLength == 4;
  const std::span<const ExchangeRule> pairs =
      four ? std::span<const ExchangeRule>(m_tables.PairExchangeTable4)
           : std::span<const ExchangeRule>(m_tables.PairExchangeTable5);
  const std::span<const ExchangeRule> triples =
      four ? std::span<const ExchangeRule>(m_tables.TripleExchangeTable4)
           : std::span<const ExchangeRule>(m_tables.TripleExchangeTable5);

  // Each pass applies the rows in table order; later rows see earlier rows' moves.
  bool changed = true;
  while (changed) {
    changed = false;
    for (const ExchangeRule& row : pairs) {
      const std::int32_t x = std::min(count[row.given[0]], count[row.given[1]]);
      if (x < 1) continue;
      count[row.given[0]] -= x;
      count[row.given[1]] -= x;
      count[row.received[0]] += x;
      count[row.received[1]] += x;
      changed = true;
    }
  }
  changed = true;
  while (changed) {
    changed = false;
    for (const ExchangeRule& row : triples) {
      const std::int32_t x =
          std::min({count[row.given[0]], count[row.given[1]], count[row.given[2]]});
      if (x < 1) continue;
      for (int i = 0; i < 3; ++i) {
        count[row.given[i]] -= x;
        count[row.received[i]] += x;
      }
      changed = true;
    }
  }
}

void ScheduleEngine::ComputeBreakdown() {
  static constexpr PatternCode kConsecutive4[] = {123, 127, 167, 234, 345, 456, 567};
  static constexpr PatternCode kSplit111[] = {135, 136, 146, 246, 247, 257, 357};
  static constexpr PatternCode kConsecutive5[] = {12, 17, 23, 34, 45, 56, 67};
  static constexpr PatternCode kSplitWeekdays[] = {13, 14, 15, 24, 25, 35};
  auto& r = Result;
  const std::int32_t t = r.TotalCombinations;
  if (WorkweekLength == 4) {
    r.BreakdownCount1 = SumOver(r.CombinationCount, kConsecutive4);
    r.BreakdownCount3 = SumOver(r.CombinationCount, kSplit111);
    r.BreakdownCount2 = t - r.BreakdownCount1 - r.BreakdownCount3;
  } else if (WorkweekLength == 5) {
    r.BreakdownCount1 = SumOver(r.CombinationCount, kConsecutive5);
    r.BreakdownCount2 = t - r.BreakdownCount1;
    r.BreakdownCount3 = SumOver(r.CombinationCount, kSplitWeekdays);
  } else {
    return;
  }
  if (t > 0) {
    r.BreakdownPercent1 = PercentOf(r.BreakdownCount1, t);
    r.BreakdownPercent2 = PercentOf(r.BreakdownCount2, t);
    r.BreakdownPercent3 = PercentOf(r.BreakdownCount3, t);
    if (r.BestConsecutive >= 0) r.BestConsecutivePercent = PercentOf(r.BestConsecutive, t);
  }
}

void ScheduleEngine::ComputeTotals() {
  auto& r = Result;
  r.TotalExtras = r.TotalRuns - r.TotalCombinations * WorkweekLength;
  r.WorksheetPageCount = (r.TotalCombinations + r.TotalExtras + 11) / 12;
  r.SignupPageCount = (r.TotalCombinations + r.TotalExtras + 3) / 4;
}

std::string ScheduleEngine::PatternText(int code) const {
  const PatternDigits digits = DigitsOf(code);
  std::string text;
  for (int i = 0; i < digits.count; ++i) {
    if (i > 0) text += '/';
    text += DayName[digits.day[i]];
  }
  return text;
}

void ScheduleEngine::ShowResults(ResultTexts& texts) const {
  const auto& r = Result;
  texts.Label_Combinations1.clear();
  texts.Label_Combinations2.clear();
  texts.Label_Extras1.clear();
  texts.Label_Extras2.clear();
  for (PatternCode c : PatternOrder()) {
    if (r.CombinationCount[c] <= 0) continue;
    const PatternDigits digits = DigitsOf(c);
    for (int i = 0; i < digits.count; ++i) {
      if (i > 0) texts.Label_Combinations1 += '/';
      texts.Label_Combinations1 += DayName[digits.day[i]];
    }
    texts.Label_Combinations1 += kCrLf;
    AppendNumber(texts.Label_Combinations2, r.CombinationCount[c]);
    texts.Label_Combinations2 += kCrLf;
  }
  if (r.TotalCombinations == 0) texts.Label_Combinations1 = "None";
  for (Weekday d = 1; d <= 7; ++d) {
    if (r.ExtrasPerDay[d] <= 0) continue;
    texts.Label_Extras1 += DayName[d];
    texts.Label_Extras1 += kCrLf;
    AppendNumber(texts.Label_Extras2, r.ExtrasPerDay[d]);
    texts.Label_Extras2 += kCrLf;
  }
  if (r.TotalExtras == 0) texts.Label_Extras1 = "None";
}

bool ScheduleEngine::ShortOfBestConsecutive() const {
  const auto& r = Result;
  return (WorkweekLength == 4 || WorkweekLength == 5) && r.TotalCombinations > 0 &&
         MaximizeConsecutive == 1 && r.BestConsecutive > r.BreakdownCount1;
}

void ScheduleEngine::ShowStatistics(ResultTexts& texts) const {
  const auto& r = Result;
  const bool b = (WorkweekLength == 4 || WorkweekLength == 5) && r.TotalCombinations > 0;
  std::string& names = texts.Label_Statistics1;
  std::string& values = texts.Label_Statistics2;
  std::string& percents = texts.Label_Statistics3;
  names = "Total runs per week\r\n\r\nTotal combinations\r\n";
  if (b && WorkweekLength == 4)
    names +=
        "\u00B7 Consecutive days off\r\n \u00B7 2-1 split days off\r\n \u00B7 1-1-1 split days off";
  else if (b)
    names += "\u00B7 Consecutive days off\r\n \u00B7 Split days off\r\n \u00B7 Split weekdays off";
  else
    names += "\r\n\r\n";
  // Line 7 tells a site that keeps the exchange tables what they fall short of: a figure of
  // its own, level with the totals, not a fourth share of the combinations.
  const bool shortOfBest = ShortOfBestConsecutive();
  names += kCrLf;
  if (shortOfBest) names += "Best possible";
  names += "\r\nTotal extras";

  values.clear();
  AppendNumber(values, r.TotalRuns);
  values += "\r\n\r\n";
  AppendNumber(values, r.TotalCombinations);
  values += kCrLf;
  if (b) {
    AppendNumber(values, r.BreakdownCount1);
    values += kCrLf;
    AppendNumber(values, r.BreakdownCount2);
    values += kCrLf;
    AppendNumber(values, r.BreakdownCount3);
  } else {
    values += "\r\n\r\n";
  }
  values += kCrLf;
  if (shortOfBest) AppendNumber(values, r.BestConsecutive);
  values += kCrLf;
  AppendNumber(values, r.TotalExtras);

  percents.clear();
  if (b) {
    percents = "\r\n\r\n\r\n";
    AppendNumber(percents, r.BreakdownPercent1);
    percents += "%\r\n";
    AppendNumber(percents, r.BreakdownPercent2);
    percents += "%\r\n";
    AppendNumber(percents, r.BreakdownPercent3);
    percents += '%';
    if (shortOfBest) {
      percents += kCrLf;
      AppendNumber(percents, r.BestConsecutivePercent);
      percents += '%';
    }
  }
}

}  // namespace quorvel
