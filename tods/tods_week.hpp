// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The runs of one week read from an operational feed: for each weekday its date and its runs
// in the order they are dealt to the combinations and extras, each with the line the run
// reports show for it. No Qt.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// The texts the runs of a week are views of: each run's line and id once, however many days
// it works, and each service once. Blocks are never moved, so a view stays valid while the
// week (or any copy of it, which shares them) lives.
class TodsText {
 public:
  std::string_view Keep(std::string_view text) {
    if (text.size() > kBlock - m_used) {
      m_blocks.push_back(std::make_unique<char[]>(std::max(kBlock, text.size())));
      m_used = 0;
    }
    char* at = m_blocks.back().get() + m_used;
    std::copy(text.begin(), text.end(), at);
    m_used += text.size();
    return {at, text.size()};
  }

 private:
  static constexpr std::size_t kBlock = 64 * 1024;
  std::vector<std::unique_ptr<char[]>> m_blocks;
  std::size_t m_used = kBlock;
};

struct TodsRun {
  std::string_view serviceId, runId;
  std::string_view line;  // "1021  05:32 NORTH GARAGE - 13:58 NORTH GARAGE", not yet cut
};

struct TodsWeek {
  std::string feed;                     // the feed's folder or zip file, as it was named
  std::string source;                   // the feed's run_events.txt, named in messages
  std::array<std::int32_t, 8> dates{};  // YYYYMMDD, index Weekday 1..7 (Monday first)
  std::array<std::vector<TodsRun>, 8> runs;
  std::shared_ptr<const TodsText> text;  // what the runs' texts are views of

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
