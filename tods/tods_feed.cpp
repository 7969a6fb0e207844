// The feed's calendars (GTFS files merged with their TODS supplements by primary key), the
// runs of run_events.txt, and the week's runs of each weekday in dealing order.
#include "tods/tods_feed.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <unordered_map>

#include "tods/csv_file.hpp"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

constexpr std::int32_t kMaxRunsADay = 99999;
constexpr std::size_t kUnknownServicesNamed = 3;

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int Number(std::string_view digits) {
  int n = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), n);
  return n;
}

std::optional<year_month_day> Date(int y, int m, int d) {
  const year_month_day date{year{y}, month{static_cast<unsigned>(m)},
                            day{static_cast<unsigned>(d)}};
  if (!date.ok()) return std::nullopt;
  return date;
}

std::int32_t DateNumber(const year_month_day& date) {
  return static_cast<int>(date.year()) * 10000 +
         static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
         static_cast<int>(static_cast<unsigned>(date.day()));
}

// YYYYMMDD, a real date.
std::optional<std::int32_t> FeedDate(std::string_view s) {
  if (s.size() != 8 || !AllDigits(s)) return std::nullopt;
  const auto date = Date(Number(s.substr(0, 4)), Number(s.substr(4, 2)), Number(s.substr(6, 2)));
  if (!date) return std::nullopt;
  return DateNumber(*date);
}

std::string ShownDate(std::int32_t yyyymmdd) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", yyyymmdd / 10000, yyyymmdd / 100 % 100,
                yyyymmdd % 100);
  return text;
}

// H:MM:SS or HH:MM:SS; hours may pass 24 for a time after midnight. Seconds after midnight.
std::optional<std::int32_t> FeedTime(std::string_view s) {
  const std::size_t colon = s.find(':');
  if (colon == std::string_view::npos || colon < 1 || colon > 3 || s.size() != colon + 6 ||
      s[colon + 3] != ':')
    return std::nullopt;
  const std::string_view h = s.substr(0, colon), m = s.substr(colon + 1, 2),
                         sec = s.substr(colon + 4);
  if (!AllDigits(h) || !AllDigits(m) || !AllDigits(sec) || Number(m) > 59 || Number(sec) > 59)
    return std::nullopt;
  return Number(h) * 3600 + Number(m) * 60 + Number(sec);
}

std::string HourMinute(std::int32_t seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 3600, seconds / 60 % 60);
  return text;
}

// A supplement's TODS_delete: empty or 0 keeps the row, 1 deletes what it matches.
std::optional<std::string> DeleteFlag(const CsvRow& row, int column, bool& remove) {
  const std::string_view flag = row[column];
  if (flag.empty() || flag == "0" || flag == "1") {
    remove = flag == "1";
    return std::nullopt;
  }
  return row.NotA(column, "0 or 1");
}

std::string Plural(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

struct CalendarRow {
  unsigned days = 0;  // bit d for each weekday it runs
  std::int32_t start = 0, end = 0;
};

using ExceptionKey = std::pair<std::string, std::int32_t>;  // service, date

class FeedReader {
 public:
  FeedReader(const TodsRequest& request, const std::array<std::string, 8>& dayNames)
      : m_request(request), m_dayNames(dayNames) {}

  TodsOutcome Read();

 private:
  std::string Path(std::string_view file) const {
    return (fs::path(m_request.directory) / file).string();
  }
  static bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
  }
  std::optional<std::string> ReadCalendar(const std::string& path, bool supplement);
  std::optional<std::string> ReadCalendarDates(const std::string& path, bool supplement);
  std::optional<std::string> ReadRunEvents(const std::string& path);
  std::optional<std::string> Deal(TodsOutcome& outcome);

  struct Run {
    std::string serviceId, runId;
    std::int64_t firstSequence = 0, lastSequence = 0;
    std::int32_t start = 0, end = 0;
    std::string startLocation, endLocation;
    bool jobMatches = false;
    std::size_t line = 0;  // the run's first line
  };
  struct Event {
    std::uint32_t run;
    std::int64_t sequence;
    std::size_t line;
    auto operator<=>(const Event&) const = default;
  };

  const TodsRequest& m_request;
  const std::array<std::string, 8>& m_dayNames;
  std::array<std::int32_t, 8> m_dates{};
  std::unordered_map<std::string, CalendarRow> m_calendar;
  std::map<ExceptionKey, int> m_exceptions;                   // exception_type 1 added, 2 removed
  std::unordered_map<std::string, std::uint32_t> m_runIndex;  // service_id NUL run_id
  std::vector<Run> m_runs;
  std::vector<Event> m_events;
};

TodsOutcome FeedReader::Read() {
  TodsOutcome outcome;
  auto fail = [&outcome](std::string problem) {
    outcome.problem = std::move(problem);
    outcome.warnings.clear();
    outcome.week = {};
    outcome.runFiles = {};
    return outcome;
  };
  const auto monday = WeekMonday(m_request.week);
  if (!monday) return fail(*CheckWeekOption(m_request.week));
  {
    const year_month_day first{year{*monday / 10000},
                               month{static_cast<unsigned>(*monday / 100 % 100)},
                               day{static_cast<unsigned>(*monday % 100)}};
    for (int d = 1; d <= 7; ++d)
      m_dates[static_cast<std::size_t>(d)] =
          DateNumber(year_month_day{sys_days(first) + days{d - 1}});
  }

  std::error_code ec;
  if (!fs::is_directory(m_request.directory, ec))
    return fail(m_request.directory + ": the feed folder does not exist");
  const std::string runEvents = Path("run_events.txt");
  if (!Exists(runEvents)) return fail(runEvents + ": the feed has no run_events.txt");
  const std::string calendar = Path("calendar.txt"), calendarDates = Path("calendar_dates.txt"),
                    calendarSupplement = Path("calendar_supplement.txt"),
                    datesSupplement = Path("calendar_dates_supplement.txt");
  const bool haveCalendar = Exists(calendar), haveDates = Exists(calendarDates),
             haveCalendarSupplement = Exists(calendarSupplement),
             haveDatesSupplement = Exists(datesSupplement);
  if (!haveCalendar && !haveDates && !haveCalendarSupplement && !haveDatesSupplement)
    return fail(m_request.directory +
                ": the feed has no calendar.txt and no calendar_dates.txt (nor their "
                "supplements), so no service has a date");

  std::optional<std::string> problem;
  if (!problem && haveCalendar) problem = ReadCalendar(calendar, false);
  if (!problem && haveCalendarSupplement) problem = ReadCalendar(calendarSupplement, true);
  if (!problem && haveDates) problem = ReadCalendarDates(calendarDates, false);
  if (!problem && haveDatesSupplement) problem = ReadCalendarDates(datesSupplement, true);
  if (!problem) problem = ReadRunEvents(runEvents);
  if (!problem) problem = Deal(outcome);
  if (problem) return fail(*problem);
  return outcome;
}

std::optional<std::string> FeedReader::ReadCalendar(const std::string& path, bool supplement) {
  std::vector<int> c;
  int remove = -1;
  std::unordered_map<std::string, std::size_t> lines;  // this file's keys, for duplicates
  return ReadCsvFile(
      path,
      [&](const CsvHeader& h) {
        remove = supplement ? h.Column("TODS_delete") : -1;
        return RequireColumns(path, h,
                              {"service_id", "monday", "tuesday", "wednesday", "thursday", "friday",
                               "saturday", "sunday", "start_date", "end_date"},
                              c);
      },
      [&](const CsvRow& row) -> std::optional<std::string> {
        const std::string service(row[c[0]]);
        if (service.empty()) return row.Empty(c[0]);
        if (auto [at, added] = lines.emplace(service, row.line); !added)
          return row.Problem(
              c[0], "service " + service + " is already on line " + std::to_string(at->second));
        bool removes = false;
        if (auto p = DeleteFlag(row, remove, removes)) return p;
        if (removes) {
          m_calendar.erase(service);
          return std::nullopt;
        }
        CalendarRow entry;
        for (int d = 1; d <= 7; ++d) {
          const std::string_view flag = row[c[static_cast<std::size_t>(d)]];
          if (flag != "0" && flag != "1") return row.NotA(c[static_cast<std::size_t>(d)], "0 or 1");
          if (flag == "1") entry.days |= 1u << d;
        }
        const auto start = FeedDate(row[c[8]]), end = FeedDate(row[c[9]]);
        if (!start) return row.NotA(c[8], "a date (YYYYMMDD)");
        if (!end) return row.NotA(c[9], "a date (YYYYMMDD)");
        entry.start = *start;
        entry.end = *end;
        m_calendar[service] = entry;
        return std::nullopt;
      });
}

std::optional<std::string> FeedReader::ReadCalendarDates(const std::string& path, bool supplement) {
  std::vector<int> c;
  int remove = -1;
  std::map<ExceptionKey, std::size_t> lines;
  return ReadCsvFile(
      path,
      [&](const CsvHeader& h) {
        remove = supplement ? h.Column("TODS_delete") : -1;
        return RequireColumns(path, h, {"service_id", "date", "exception_type"}, c);
      },
      [&](const CsvRow& row) -> std::optional<std::string> {
        ExceptionKey key{std::string(row[c[0]]), 0};
        if (key.first.empty()) return row.Empty(c[0]);
        const auto date = FeedDate(row[c[1]]);
        if (!date) return row.NotA(c[1], "a date (YYYYMMDD)");
        key.second = *date;
        if (auto [at, added] = lines.emplace(key, row.line); !added)
          return row.Problem(c[1], "service " + key.first + " on " + std::string(row[c[1]]) +
                                       " is already on line " + std::to_string(at->second));
        bool removes = false;
        if (auto p = DeleteFlag(row, remove, removes)) return p;
        if (removes) {
          m_exceptions.erase(key);
          return std::nullopt;
        }
        const std::string_view type = row[c[2]];
        if (type != "1" && type != "2") return row.NotA(c[2], "1 (added) or 2 (removed)");
        m_exceptions[key] = type[0] - '0';
        return std::nullopt;
      });
}

std::optional<std::string> FeedReader::ReadRunEvents(const std::string& path) {
  std::vector<int> c;
  int job = -1;
  std::string key;
  auto problem = ReadCsvFile(
      path,
      [&](const CsvHeader& h) -> std::optional<std::string> {
        if (auto p = RequireColumns(path, h,
                                    {"service_id", "run_id", "event_sequence", "event_type",
                                     "start_location", "end_location", "start_time", "end_time"},
                                    c))
          return p;
        job = h.Column("job_type");
        if (m_request.jobType && job < 0)
          return path + ", line 1: the column job_type, which --job-type reads, is missing";
        return std::nullopt;
      },
      [&](const CsvRow& row) -> std::optional<std::string> {
        for (int column : {c[0], c[1], c[3], c[4], c[5]})
          if (row[column].empty()) return row.Empty(column);
        std::int64_t sequence = 0;
        const std::string_view seqText = row[c[2]];
        if (!AllDigits(seqText) ||
            std::from_chars(seqText.data(), seqText.data() + seqText.size(), sequence).ec !=
                std::errc())
          return row.NotA(c[2], "a whole number of 0 or more");
        const auto start = FeedTime(row[c[6]]), end = FeedTime(row[c[7]]);
        if (!start) return row.NotA(c[6], "a time (HH:MM:SS)");
        if (!end) return row.NotA(c[7], "a time (HH:MM:SS)");

        key.assign(row[c[0]]).append(1, '\0').append(row[c[1]]);
        auto [at, added] = m_runIndex.emplace(key, static_cast<std::uint32_t>(m_runs.size()));
        if (added) {
          Run& run = m_runs.emplace_back();
          run.serviceId = row[c[0]];
          run.runId = row[c[1]];
          run.line = row.line;
          run.firstSequence = run.lastSequence = sequence;
        }
        Run& run = m_runs[at->second];
        if (added || sequence < run.firstSequence) {
          run.firstSequence = sequence;
          run.start = *start;
          run.startLocation = row[c[4]];
        }
        if (added || sequence > run.lastSequence) {
          run.lastSequence = sequence;
          run.end = *end;
          run.endLocation = row[c[5]];
        }
        if (m_request.jobType && row[job] == *m_request.jobType) run.jobMatches = true;
        m_events.push_back({at->second, sequence, row.line});
        return std::nullopt;
      });
  if (problem) return problem;
  // A run's events are told apart by their sequence: two with one number leave its first or
  // last event in doubt.
  std::sort(m_events.begin(), m_events.end());
  for (std::size_t i = 1; i < m_events.size(); ++i) {
    const Event &before = m_events[i - 1], &e = m_events[i];
    if (e.run != before.run || e.sequence != before.sequence) continue;
    const Run& run = m_runs[e.run];
    return path + ", line " + std::to_string(e.line) + ", field event_sequence: event " +
           std::to_string(e.sequence) + " of run " + run.runId + " (service " + run.serviceId +
           ") is already on line " + std::to_string(before.line);
  }
  return std::nullopt;
}

std::optional<std::string> FeedReader::Deal(TodsOutcome& outcome) {
  TodsWeek& week = outcome.week;
  week.source = Path("run_events.txt");
  week.dates = m_dates;

  // The weekdays of the week on which each known service runs (bit d).
  std::unordered_map<std::string, unsigned> active;
  for (const auto& [service, row] : m_calendar) {
    unsigned mask = 0;
    for (int d = 1; d <= 7; ++d) {
      const std::int32_t date = m_dates[static_cast<std::size_t>(d)];
      if ((row.days & (1u << d)) && row.start <= date && date <= row.end) mask |= 1u << d;
    }
    active[service] = mask;
  }
  for (const auto& [key, type] : m_exceptions) {
    unsigned& mask = active[key.first];
    for (int d = 1; d <= 7; ++d) {
      if (m_dates[static_cast<std::size_t>(d)] != key.second) continue;
      if (type == 1)
        mask |= 1u << d;
      else
        mask &= ~(1u << d);
    }
  }

  std::array<std::vector<std::uint32_t>, 8> byDay;
  std::vector<std::uint32_t> unknown;  // the first run of each service no calendar knows
  std::unordered_map<std::string, bool> unknownSeen;
  std::size_t unknownRuns = 0;
  for (std::uint32_t i = 0; i < m_runs.size(); ++i) {
    const Run& run = m_runs[i];
    const auto known = active.find(run.serviceId);
    if (known == active.end()) {
      ++unknownRuns;
      if (unknownSeen.emplace(run.serviceId, true).second) unknown.push_back(i);
      continue;
    }
    if (m_request.jobType && !run.jobMatches) continue;
    for (int d = 1; d <= 7; ++d)
      if (known->second & (1u << d)) byDay[static_cast<std::size_t>(d)].push_back(i);
  }

  for (int d = 1; d <= 7; ++d) {
    auto& order = byDay[static_cast<std::size_t>(d)];
    if (order.size() > static_cast<std::size_t>(kMaxRunsADay))
      return week.source + ": " + m_dayNames[static_cast<std::size_t>(d)] + " (" +
             ShownDate(m_dates[static_cast<std::size_t>(d)]) + ") has " +
             std::to_string(order.size()) + " runs; a day takes at most 99999";
    std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
      const Run &x = m_runs[a], &y = m_runs[b];
      return std::tie(x.start, x.runId, x.serviceId) < std::tie(y.start, y.runId, y.serviceId);
    });
    auto& runs = week.runs[static_cast<std::size_t>(d)];
    runs.reserve(order.size());
    for (std::uint32_t i : order) {
      const Run& r = m_runs[i];
      std::string line = r.runId + "  " + HourMinute(r.start) + " " + r.startLocation + " - " +
                         HourMinute(r.end) + " " + r.endLocation;
      // A quoted field may hold a line break; in a run line it would end the line early and
      // put every later run against the wrong item.
      std::replace_if(
          line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
      runs.push_back({r.serviceId, r.runId, std::move(line)});
    }
  }

  if (!unknown.empty()) {
    std::string text = week.source + ": " +
                       Plural(unknown.size(), "service that no calendar knows",
                              "services that no calendar knows") +
                       ": ";
    for (std::size_t k = 0; k < unknown.size() && k < kUnknownServicesNamed; ++k) {
      const Run& r = m_runs[unknown[k]];
      if (k > 0) text += ", ";
      text += r.serviceId + " (line " + std::to_string(r.line) + ")";
    }
    if (unknown.size() > kUnknownServicesNamed)
      text += " and " + std::to_string(unknown.size() - kUnknownServicesNamed) + " more";
    text += "; " + Plural(unknownRuns, "run", "runs") + " not counted";
    outcome.warnings.push_back(text);
  }
  bool any = false;
  for (int d = 1; d <= 7; ++d) any = any || week.RunTotal(d) > 0;
  if (!any) {
    std::string text = "No runs";
    if (m_request.jobType) text += " with job_type \"" + *m_request.jobType + "\"";
    text += " in the week of Monday " + ShownDate(m_dates[1]) + " in " + m_request.directory +
            ": every run total is 0";
    outcome.warnings.push_back(text);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::int32_t> WeekMonday(std::string_view s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-' || !AllDigits(s.substr(0, 4)) ||
      !AllDigits(s.substr(5, 2)) || !AllDigits(s.substr(8, 2)))
    return std::nullopt;
  const auto date = Date(Number(s.substr(0, 4)), Number(s.substr(5, 2)), Number(s.substr(8, 2)));
  if (!date) return std::nullopt;
  const sys_days day = *date;
  const unsigned fromMonday = weekday(day).iso_encoding() - 1;
  return DateNumber(year_month_day{day - days{fromMonday}});
}

std::optional<std::string> CheckWeekOption(std::string_view date) {
  if (WeekMonday(date)) return std::nullopt;
  return "--week: \"" + std::string(date) + "\" is not a date (YYYY-MM-DD)";
}

std::optional<std::string> CheckTodsRequest(const TodsRequest& request) {
  if (request.week.empty()) return "--tods needs --week DATE (YYYY-MM-DD)";
  return CheckWeekOption(request.week);
}

TodsOutcome ReadTodsWeek(const TodsRequest& request, const std::array<std::string, 8>& dayNames) {
  return FeedReader(request, dayNames).Read();
}

}  // namespace quorvel
