// The rotation report: the solved roster's lines, one report item per line, so that Stop ends
// the report after a complete line.
#include "reports/report_channel.hpp"
#include "reports/report_writers.hpp"
#include "rotation/rotation_report.hpp"

namespace quorvel {

void WriteRotation(ReportChannel& ch) {
  const auto lines = rotation::RotationReportLinesOf(*ch.Request().Rotation);
  const std::int64_t total = static_cast<std::int64_t>(lines.size());
  std::int64_t done = 0;
  for (const std::string& line : lines) {
    ch.ShowPercent(done++, total);
    if (!ch.WriteReportLine(line) || !ch.ItemDone()) return;
  }
}

}  // namespace quorvel
