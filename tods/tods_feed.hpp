// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a TODS/GTFS feed (a folder or a zip of CSV files) into the runs of one
// Monday-to-Sunday week. A problem anywhere means no
// week at all; what is doubtful but usable (runs of services no calendar knows, a week
// without runs) comes back as warnings beside the week. No Qt.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tods/tods_week.hpp"

namespace quorvel {

class FeedFiles;

struct TodsRequest {
  std::string feed;                    // the feed's folder or zip file
  std::string week;                    // YYYY-MM-DD, any day of the week wanted
  std::optional<std::string> jobType;  // count only runs with an event of this job_type
  std::string runFilesDirectory;       // when not empty, the seven run files go there
};

struct TodsOutcome {
  std::string problem;  // empty when the week was read (and written, when asked)
  std::vector<std::string> warnings;
  TodsWeek week;
  std::array<std::string, 8> runFiles{};  // the files written, index Weekday

  bool ok() const { return problem.empty(); }
};

// The Monday of the week of a YYYY-MM-DD date as YYYYMMDD; nothing when it is not a date or
// its week does not lie within the years 0000 to 9999 that feed dates can hold.
std::optional<std::int32_t> WeekMonday(std::string_view date);
// What is wrong with a week's date (""TEXT" is not a date (YYYY-MM-DD)"), or nothing.
std::optional<std::string> CheckWeek(std::string_view date);

// Reads the week (the run files, when the request names a folder for them, are written
// afterwards: run_files.hpp). `dayNames` (index Weekday) name the days in messages.
TodsOutcome ReadTodsWeek(const TodsRequest& request, const std::array<std::string, 8>& dayNames);
// The same from feed files already open (`request.feed` then only names the feed in warnings).
TodsOutcome ReadTodsWeek(FeedFiles& files, const TodsRequest& request,
                         const std::array<std::string, 8>& dayNames);

}  // namespace quorvel
