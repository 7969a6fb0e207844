// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The size and page estimates the reports screen shows for four reports, in the order CSV,
// signup sheet, worksheet template, assignment list. A pure function of the result. No Qt.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/schedule_engine.hpp"

namespace quorvel {

struct ReportEstimates {
  // Index 0 CSV, 1 signup sheet, 2 worksheet template, 3 assignment list.
  std::array<std::int64_t, 4> ReportSizeEstimate{};  // kilobytes
  std::array<std::int64_t, 4> ReportPageEstimate{};
  // The captions of Label_ReportTypes, Label_ReportSizes and Label_ReportPages.
  std::string types, sizes, pages;
};

// Where a report's estimates stand in the arrays above; the summary has none.
constexpr std::optional<std::size_t> EstimateIndex(ReportKind kind) {
  switch (kind) {
    case ReportKind::Csv:
      return 0;
    case ReportKind::Signup:
      return 1;
    case ReportKind::Worksheet:
      return 2;
    case ReportKind::Assignment:
      return 3;
    default:
      return std::nullopt;
  }
}

ReportEstimates EstimateReports(const ScheduleResult& result, int workweekLength);

}  // namespace quorvel
