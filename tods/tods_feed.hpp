#pragma once
// Reading a TODS/GTFS feed (a folder of CSV files) into the runs of one Monday-to-Sunday
// week. A problem anywhere means no
// week at all; what is doubtful but usable (runs of services no calendar knows, a week
// without runs) comes back as warnings beside the week. No Qt.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tods/tods_week.hpp"

namespace quorvel {

struct TodsRequest {
  std::string directory;               // the feed's folder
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

// The Monday of the week of a YYYY-MM-DD date as YYYYMMDD; nothing when it is not a date.
std::optional<std::int32_t> WeekMonday(std::string_view date);
// "--week: "TEXT" is not a date (YYYY-MM-DD)", or nothing when it is one.
std::optional<std::string> CheckWeekOption(std::string_view date);

// "--tods needs --week DATE (YYYY-MM-DD)", a bad week, or nothing for a request that can be
// read.
std::optional<std::string> CheckTodsRequest(const TodsRequest& request);

// Reads the week (the run files, when the request names a folder for them, are written
// afterwards: run_files.hpp). `dayNames` (index Weekday) name the days in messages.
TodsOutcome ReadTodsWeek(const TodsRequest& request, const std::array<std::string, 8>& dayNames);

}  // namespace quorvel
