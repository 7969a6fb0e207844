// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The formulas are evaluated in double precision as the screen always has: products, then
// sums, then the whole part.
#include "reports/report_estimates.hpp"

#include "engine/whole_numbers.hpp"

namespace quorvel {

ReportEstimates EstimateReports(const ScheduleResult& r, int workweekLength) {
  ReportEstimates est;
  const double c = r.TotalCombinations, e = r.TotalExtras, w = workweekLength;
  const double sp = r.SignupPageCount, wp = r.WorksheetPageCount;
  auto whole = [](double x) { return static_cast<std::int64_t>(Floor(x)); };
  if (r.WorksheetPageCount > 0) {
    est.ReportSizeEstimate = {whole(0.049 * c + 0.063 * e) + 1, whole(2.7 * sp) + 1,
                              whole(3.675 * wp) + 1,
                              whole(0.076 * c * w + 0.008 * c * (7 - w) + 0.076 * e) + 2};
    est.ReportPageEstimate = {whole((c + e) / 55) + 1, r.SignupPageCount, r.WorksheetPageCount,
                              whole((7 * c + e + 23) / 55) + 1};
  }
  est.types = "CSV:\r\nSignup:\r\nWorksheet:\r\nAssignment:";
  for (std::size_t i = 0; i < 4; ++i) {
    if (i > 0) {
      est.sizes += "\r\n";
      est.pages += "\r\n";
    }
    est.sizes += std::to_string(est.ReportSizeEstimate[i]) + "K";
    // "1 page " keeps the right-aligned column even.
    est.pages += std::to_string(est.ReportPageEstimate[i]) +
                 (est.ReportPageEstimate[i] == 1 ? " page " : " pages");
  }
  return est;
}

}  // namespace quorvel
