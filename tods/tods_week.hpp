#pragma once
// The runs of one week read from an operational feed: for each weekday its date and its runs
// in the order they are dealt to the combinations and extras, each with the line the run
// reports show for it. No Qt.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

struct TodsRun {
  std::string serviceId, runId;
  std::string line;  // "1021  05:32 NORTH GARAGE - 13:58 NORTH GARAGE", not yet cut
};

struct TodsWeek {
  std::string feed;                     // the feed's folder or zip file, as it was named
  std::string source;                   // the feed's run_events.txt, named in messages
  std::array<std::int32_t, 8> dates{};  // YYYYMMDD, index Weekday 1..7 (Monday first)
  std::array<std::vector<TodsRun>, 8> runs;

  std::int32_t RunTotal(int weekday) const {
    return static_cast<std::int32_t>(runs[static_cast<std::size_t>(weekday)].size());
  }
  std::array<std::int32_t, 8> RunTotals() const {
    std::array<std::int32_t, 8> totals{};
    for (int d = 1; d <= 7; ++d) totals[static_cast<std::size_t>(d)] = RunTotal(d);
    return totals;
  }
};

}  // namespace quorvel
