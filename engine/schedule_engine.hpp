// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The crew allocation engine: its inputs, the ScheduleResult, Recalculate and its steps,
// and the texts of the result columns. No window system: the screen-facing steps go
// through ScheduleDisplay, which the main window implements and tests fake.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "pattern_tables.hpp"
#include "text/shared_types.hpp"

namespace quorvel {

inline constexpr int kMaxDailyRuns = 99999;
inline constexpr std::string_view kCrLf = "\r\n";
inline constexpr std::string_view kInvalidPrioritiesText =
    "The current extra-day priority sequence is invalid.";

struct ScheduleResult {
  std::array<std::int32_t, 8> DailyRuns{};
  std::int32_t TotalRuns = 0;
  std::array<std::int32_t, kPatternCodeLimit> CombinationCount{};
  std::array<std::int32_t, 8> ExtrasPerDay{};
  std::int32_t TotalCombinations = 0;
  std::int32_t TotalExtras = 0;
  std::int32_t BreakdownCount1 = 0;
  std::int32_t BreakdownCount2 = 0;
  std::int32_t BreakdownCount3 = 0;
  std::int16_t BreakdownPercent1 = 0;
  std::int16_t BreakdownPercent2 = 0;
  std::int16_t BreakdownPercent3 = 0;
  std::int32_t WorksheetPageCount = 0;
  std::int32_t SignupPageCount = 0;
  // The most consecutive-days-off combinations any grouping of the week reaches; -1 when
  // there is none (a 6-day workweek or no combinations).
  std::int32_t BestConsecutive = -1;
  std::int16_t BestConsecutivePercent = 0;
};

// The captions of the seven result labels of the main window.
struct ResultTexts {
  std::string Label_Combinations1, Label_Combinations2;
  std::string Label_Extras1, Label_Extras2;
  std::string Label_Statistics1, Label_Statistics2, Label_Statistics3;
};

// What Recalculate needs from the screen. The main window implements it; the
// command-line tool and the tests use StoredRunBoxes below.
class ScheduleDisplay {
 public:
  virtual ~ScheduleDisplay() = default;
  // The text of the run-total box of day d (Text_Mo .. Text_Su).
  virtual std::string_view RunBoxText(Weekday d) const = 0;
  // Step 1: Command_Report disabled, Label_InvalidPriorities hidden, the seven labels emptied.
  virtual void ClearResults() = 0;
  // Step 2, invalid sequence: Label_InvalidPriorities shown.
  virtual void ShowInvalidPriorities() = 0;
  // Step 12: the seven labels set.
  virtual void ShowResultTexts(const ResultTexts& texts) = 0;
  // Step 13: Command_Report enabled, the focus back in the current entry box.
  virtual void ResultsReady() = 0;
};

// A display with no screen: seven box texts and the last texts shown.
class StoredRunBoxes : public ScheduleDisplay {
 public:
  std::array<std::string, 8> box;
  ResultTexts shown;
  bool invalidShown = false;
  bool reportEnabled = false;

  void SetRuns(std::span<const int> runs);  // Monday first, up to seven values
  std::string_view RunBoxText(Weekday d) const override { return box[d]; }
  void ClearResults() override;
  void ShowInvalidPriorities() override { invalidShown = true; }
  void ShowResultTexts(const ResultTexts& texts) override { shown = texts; }
  void ResultsReady() override { reportEnabled = true; }
};

// Parses a priority text: valid only when it is exactly the seven digits 1..7, each once.
// Fills digits[1..7] with the numeric value of each character (0 for a missing or non-digit one).
bool ParsePrioritySequence(std::string_view text, std::array<std::int16_t, 8>& digits);

// The value of a run-total box: the number formed by its leading decimal digits, 0 when none,
// never above kMaxDailyRuns.
std::int32_t RunBoxValue(std::string_view text);

class ScheduleEngine {
 public:
  ScheduleEngine();

  // Inputs, written by the main screen and the settings loader.
  std::int16_t WorkweekLength = 5;
  std::int16_t MaximizeConsecutive = 0;
  // How MaximizeConsecutive regroups: 0 by the exchange tables, 1 to the best possible.
  std::int16_t ConsecutiveStrategy = 0;
  std::array<std::int16_t, 8> PriorityDigits{};
  std::int16_t PrioritiesValid = 0;
  std::array<PatternCode, 35> PatternOrder4{};
  std::array<PatternCode, 21> PatternOrder5{};
  std::array<PatternCode, 7> PatternOrder6{};
  std::array<std::string, 8> DayName{"", "Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};

  // Written only by Recalculate.
  ScheduleResult Result;

  void SetDisplay(ScheduleDisplay* display) { m_display = display; }
  ScheduleDisplay* Display() const { return m_display; }

  // PatternOrder of the given (default: current) workweek length.
  std::span<const PatternCode> PatternOrder(int workweekLength) const;
  std::span<const PatternCode> PatternOrder() const { return PatternOrder(WorkweekLength); }

  // Sets PriorityDigits and PrioritiesValid from a priority text (no recalculation).
  void SetPriorityText(std::string_view text) {
    PrioritiesValid = ParsePrioritySequence(text, PriorityDigits) ? 1 : 0;
  }

  // The thirteen steps; needs a display.
  void Recalculate();

  // The steps, callable one by one by tests and benchmarks.
  void ReadDailyRuns();
  void CapOverfullDays();
  void AssignRemainderExtras();
  void BuildCombinations();
  void FindBestConsecutive();      // BestConsecutive, from the days the combinations work
  void ExchangeForConsecutive();   // strategy 0
  void GroupForBestConsecutive();  // strategy 1; needs FindBestConsecutive first
  void ComputeBreakdown();
  void ComputeTotals();
  void ShowResults(ResultTexts& texts) const;     // combination and extra columns
  void ShowStatistics(ResultTexts& texts) const;  // statistics column

  // A pattern written with day names: "Sa/Su".
  std::string PatternText(int code) const;

  // Whether the result falls short of the best possible consecutive days off while Maximize
  // consecutive is on: the statistics column and the summary then show the best possible.
  bool ShortOfBestConsecutive() const;
  // Whether Maximize consecutive groups for the best possible rather than by the tables.
  bool GroupsForBestConsecutive() const {
    return MaximizeConsecutive == 1 && ConsecutiveStrategy == 1 &&
           (WorkweekLength == 4 || WorkweekLength == 5);
  }

 private:
  ScheduleDisplay* m_display = nullptr;
  const ExchangeTables& m_tables;
  ResultTexts m_texts;  // kept to reuse its buffers between recalculations
};

}  // namespace quorvel
