// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <limits>
#include <map>
#include <memory>
#include <span>
#include <tuple>
#include <unordered_map>

#include "text/iso_date.hpp"
#include "tods/csv_file.hpp"
#include "tods/feed_files.hpp"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// Turns a feed folder into the runs of one week, sorted by weekday. ReadTodsWeek makes a
// FeedReader, whose Read works in a fixed order: the seven dates, the calendar files with their
// supplements, run_events.txt, Deal, and the run files when asked. The reading steps fill the
// reader's maps and vectors, Deal joins them into the week, and WriteRunFiles writes the lines
// Deal made. A step returns a problem text or nothing, and the first text ends the work and
// empties the outcome. Dates are YYYYMMDD numbers, times are seconds after midnight, and weekdays
// run from 1 (Monday) to 7, as array indexes and as bit numbers.
constexpr std::int32_t kMaxRunsADay = 99999;
// Caps the services listed by name in the warning, so a feed with many unknown ones still gives a
// short text; Deal adds the rest as a number.
constexpr std::size_t kUnknownServicesNamed = 3;

// The empty test is needed because all_of is true for an empty range, and Number would then read
// an empty field as 0.
bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Expects text that AllDigits has accepted. Callers pass at most four digits, so the value fits an
// int; from_chars would leave n at 0 if it could not read a number.
int Number(std::string_view digits) {
  int n = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), n);
  return n;
}

// year_month_day takes parts that make no real date, such as 30 February, and ok() is what tells
// them apart. Both FeedDate and WeekMonday rely on this check.
std::optional<year_month_day> Date(int y, int m, int d) {
  const year_month_day date{year{y}, month{static_cast<unsigned>(m)},
                            day{static_cast<unsigned>(d)}};
  if (!date.ok()) return std::nullopt;
  return date;
}

// Packs 2 March 2026 as 2026 * 10000 + 3 * 100 + 2 = 20260302. The numbers sort as the dates do,
// so Deal can compare them directly, but the difference of two is not a count of days.
std::int32_t DateNumber(const year_month_day& date) {
  return static_cast<int>(date.year()) * 10000 +
         static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
         static_cast<int>(static_cast<unsigned>(date.day()));
}

// YYYYMMDD, a real date.
std::optional<std::int32_t> FeedDate(std::string_view s) {
  // The length test comes first so that the substr calls below cut full parts; "2026-01-01" has
  // ten characters and stops here.
  if (s.size() != 8 || !AllDigits(s)) return std::nullopt;
  const auto date = Date(Number(s.substr(0, 4)), Number(s.substr(4, 2)), Number(s.substr(6, 2)));
  if (!date) return std::nullopt;
  return DateNumber(*date);
}

// Undoes DateNumber: 20260302 / 10000 is 2026, 20260302 / 100 % 100 is 3 and 20260302 % 100 is 2,
// shown as 2026-03-02.
std::string ShownDate(std::int32_t yyyymmdd) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", yyyymmdd / 10000, yyyymmdd / 100 % 100,
                yyyymmdd % 100);
  return text;
}

// H:MM:SS or HH:MM:SS; hours may pass 24 for a time after midnight. Seconds after midnight,
// or kNoTime. (A plain number rather than an optional: this runs twice for every event.)
constexpr std::int32_t kNoTime = -1;
inline std::int32_t FeedTime(std::string_view s) {
  if (s.size() == 8 && s[2] == ':' && s[5] == ':') {  // HH:MM:SS, the usual form, in one go
    const auto d = [&s](std::size_t i) { return static_cast<unsigned>(s[i]) - '0'; };
    if (d(0) > 9 || d(1) > 9 || d(3) > 5 || d(4) > 9 || d(6) > 5 || d(7) > 9) return kNoTime;
    return static_cast<std::int32_t>((d(0) * 10 + d(1)) * 3600 + (d(3) * 10 + d(4)) * 60 +
                                     d(6) * 10 + d(7));
  }
  const std::size_t colon = s.find(':');
  if (colon == std::string_view::npos || colon < 1 || colon > 3 || s.size() != colon + 6 ||
      s[colon + 3] != ':')
    return kNoTime;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::int32_t hours = 0;
  for (std::size_t i = 0; i < colon; ++i) {
    if (!digit(s[i])) return kNoTime;
    hours = hours * 10 + (s[i] - '0');
  }
  auto twoDigits = [&](std::size_t at) {
    return digit(s[at]) && digit(s[at + 1]) ? (s[at] - '0') * 10 + (s[at + 1] - '0') : -1;
  };
  const int minutes = twoDigits(colon + 1), seconds = twoDigits(colon + 4);
  if (minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) return kNoTime;
  return hours * 3600 + minutes * 60 + seconds;
}

// HH:MM (more digits for the hours past 99).
void AppendHourMinute(std::string& text, std::int32_t seconds) {
  const std::int32_t hours = seconds / 3600, minutes = seconds / 60 % 60;
  if (hours >= 100) text += static_cast<char>('0' + hours / 100);
  text += static_cast<char>('0' + hours / 10 % 10);
  text += static_cast<char>('0' + hours % 10);
  text += ':';
  text += static_cast<char>('0' + minutes / 10);
  text += static_cast<char>('0' + minutes % 10);
}

// Puts the number before the word that fits it: 1 gives "1 run", 2 gives "2 runs".
std::string Plural(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// Run ids that are whole numbers come first, by value (9 before 10), then the others as text.
bool RunIdBefore(std::string_view a, std::string_view b) {
  const bool na = AllDigits(a), nb = AllDigits(b);
  if (na != nb) return na;
  if (na) {
    const std::string_view va = a.substr(std::min(a.find_first_not_of('0'), a.size())),
                           vb = b.substr(std::min(b.find_first_not_of('0'), b.size()));
    if (va.size() != vb.size()) return va.size() < vb.size();
    if (va != vb) return va < vb;
  }
  return a < b;
}

// A key that orders run ids as RunIdBefore does wherever two keys differ: a whole number of up
// to 18 digits by its value, below 2^63; any other id by its first seven bytes, above.
std::uint64_t RunIdKey(std::string_view id) {
  if (AllDigits(id)) {
    const std::string_view value = id.substr(std::min(id.find_first_not_of('0'), id.size()));
    if (value.size() > 18) return (std::uint64_t{1} << 63) - 1;
    std::uint64_t n = 0;
    for (char c : value) n = n * 10 + static_cast<std::uint64_t>(c - '0');
    return n;
  }
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < 7; ++i)
    key = key << 8 | (i < id.size() ? static_cast<unsigned char>(id[i]) : 0u);
  return std::uint64_t{1} << 63 | key;
}

// Whether two texts are the same, the sizes first and the bytes in place (the compare a
// string's == goes through is a call of its own, on every event).
bool Same(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

// Whether a text holds a CR or an LF: two scans of the whole text, where find_first_of with
// a set looks the set through for every byte (a tenth of the reading of a large feed).
bool HasLineBreak(std::string_view text) {
  return text.find('\r') != std::string_view::npos || text.find('\n') != std::string_view::npos;
}

// A quoted field's line breaks as blanks, one for each CR LF, LF or lone CR: a run line is
// one line.
std::string OneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    line += c == '\r' || c == '\n' ? ' ' : c;
  }
  return line;
}

// The columns each file is read by, into a row of its fields by name.
template <class Row>
struct ColumnOf {
  std::string_view name;
  std::string_view Row::*field;
};

template <class Row, std::size_t N>
struct Columns {
  std::array<ColumnOf<Row>, N> columns;
  std::array<std::string_view, N> names;
  constexpr explicit Columns(const std::array<ColumnOf<Row>, N>& c) : columns(c), names{} {
    for (std::size_t k = 0; k < N; ++k) names[k] = c[k].name;
  }
  Row Fill(const CsvReader& reader) const {
    Row row;
    for (std::size_t k = 0; k < N; ++k) row.*(columns[k].field) = reader.Field(k);
    return row;
  }
};

struct CalendarFields {
  std::string_view service_id, monday, tuesday, wednesday, thursday, friday, saturday, sunday,
      start_date, end_date, TODS_delete;
};
constexpr Columns kCalendarColumns{std::to_array<ColumnOf<CalendarFields>>({
    {"service_id", &CalendarFields::service_id},
    {"monday", &CalendarFields::monday},
    {"tuesday", &CalendarFields::tuesday},
    {"wednesday", &CalendarFields::wednesday},
    {"thursday", &CalendarFields::thursday},
    {"friday", &CalendarFields::friday},
    {"saturday", &CalendarFields::saturday},
    {"sunday", &CalendarFields::sunday},
    {"start_date", &CalendarFields::start_date},
    {"end_date", &CalendarFields::end_date},
    {"TODS_delete", &CalendarFields::TODS_delete},
})};
static_assert(kCalendarColumns.names[1] == "monday" && kCalendarColumns.names[7] == "sunday");

struct CalendarDateFields {
  std::string_view service_id, date, exception_type, TODS_delete;
};
constexpr Columns kCalendarDateColumns{std::to_array<ColumnOf<CalendarDateFields>>({
    {"service_id", &CalendarDateFields::service_id},
    {"date", &CalendarDateFields::date},
    {"exception_type", &CalendarDateFields::exception_type},
    {"TODS_delete", &CalendarDateFields::TODS_delete},
})};

struct RunEventFields {
  std::string_view service_id, run_id, event_sequence, event_type, start_location, end_location,
      start_time, end_time, job_type;
};
constexpr Columns kRunEventColumns{std::to_array<ColumnOf<RunEventFields>>({
    {"service_id", &RunEventFields::service_id},
    {"run_id", &RunEventFields::run_id},
    {"event_sequence", &RunEventFields::event_sequence},
    {"event_type", &RunEventFields::event_type},
    {"start_location", &RunEventFields::start_location},
    {"end_location", &RunEventFields::end_location},
    {"start_time", &RunEventFields::start_time},
    {"end_time", &RunEventFields::end_time},
    {"job_type", &RunEventFields::job_type},
})};

// One service's row of calendar.txt or its supplement. Bits 1 to 7 of days match the weekday
// indexes, bit 0 stays unused, and both start and end belong to the period.
struct CalendarRow {
  unsigned days = 0;  // bit d for each weekday it runs
  std::int32_t start = 0, end = 0;
};

using ExceptionKey = std::pair<std::string, std::int32_t>;  // service, date

// A key's rows within one file, to refuse a second row of the same key.
struct KeySeen {
  std::size_t line;
  bool removes;
};

// "service S is already on line N", or, for a supplement that deletes a key and adds it
// back, a text naming both lines.
std::string AgainProblem(std::string_view key, const KeySeen& before, bool removes) {
  if (before.removes != removes)
    return std::string(key) + (before.removes ? " is deleted" : " is added or changed") +
           " on line " + std::to_string(before.line) +
           ": a supplement cannot both delete it and add it back";
  return std::string(key) + " is already on line " + std::to_string(before.line);
}

// The runs of run_events.txt by (service, run id): open addressing over their indexes, each
// beside the hash of its key, so that finding a run seldom looks at another, and adding one
// allocates nothing. (A node-based map spent more time than all the rest of the reading.)
class RunTable {
 public:
  static std::uint32_t Hash(std::uint32_t service, std::string_view runId) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(runId) ^
                                      (service + 1) * 0x9E3779B97F4A7C15ull);
  }
  // The index of the run with this key, or, when `IsSame` holds for none, `added` made true
  // and the index the caller now gives a new run (`count`).
  template <class IsSame>
  std::uint32_t Find(std::uint32_t hash, std::uint32_t count, const IsSame& isSame, bool& added) {
    if ((count + 1) * 2 > m_slots.size()) Grow();
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      const std::uint64_t slot = m_slots[at];
      if (slot == 0) {
        m_slots[at] = std::uint64_t{hash} << 32 | (count + 1);
        added = true;
        return count;
      }
      const auto index = static_cast<std::uint32_t>(slot) - 1;
      if (static_cast<std::uint32_t>(slot >> 32) == hash && isSame(index)) {
        added = false;
        return index;
      }
    }
  }

 private:
  void Grow() {
    std::vector<std::uint64_t> old(std::max<std::size_t>(1024, m_slots.size() * 2));
    old.swap(m_slots);
    const std::size_t mask = m_slots.size() - 1;
    for (std::uint64_t slot : old) {
      if (slot == 0) continue;
      std::size_t at = (slot >> 32) & mask;
      while (m_slots[at] != 0) at = (at + 1) & mask;
      m_slots[at] = slot;
    }
  }

  std::vector<std::uint64_t> m_slots;  // hash << 32 | index + 1; 0 for a free slot
};

class FeedReader {
 public:
  FeedReader(FeedFiles& files, const TodsRequest& request,
             const std::array<std::string, 8>& dayNames)
      : m_files(files), m_request(request), m_dayNames(dayNames) {}

  TodsOutcome Read();

 private:
  // The file's reader, nothing when the feed has no such file; a file that is there but
  // cannot be read sets `problem`.
  std::unique_ptr<ByteSource> Open(std::string_view file, std::optional<std::string>& problem) {
    std::string text;
    auto source = m_files.Open(file, text);
    if (!text.empty()) problem = std::move(text);
    return source;
  }
  std::optional<std::string> ReadCalendar(ByteSource& source, std::string_view file,
                                          bool supplement);
  std::optional<std::string> ReadCalendarDates(ByteSource& source, std::string_view file,
                                               bool supplement);
  std::optional<std::string> ReadRunEvents(ByteSource& source);
  std::optional<std::string> Deal(TodsOutcome& outcome);

  // One record per run, however many events it has: its first and last event, and where a
  // second event has the number of either (which would leave it in doubt).
  struct Run {
    std::uint32_t service = 0;  // index in m_services
    bool jobMatches = false;
    std::int32_t start = 0, end = 0;
    std::int64_t firstSequence = 0, lastSequence = 0;
    std::size_t line = 0;  // the run's first line
    std::size_t firstLine = 0, lastLine = 0, firstAgain = 0, lastAgain = 0;
    std::string runId, startLocation, endLocation;
  };

  FeedFiles& m_files;
  const TodsRequest& m_request;
  const std::array<std::string, 8>& m_dayNames;
  std::array<std::int32_t, 8> m_dates{};
  std::unordered_map<std::string, CalendarRow> m_calendar;
  std::map<ExceptionKey, int> m_exceptions;  // exception_type 1 added, 2 removed
  std::vector<std::string> m_services;       // the services of run_events.txt
  std::vector<Run> m_runs;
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
  if (auto bad = CheckWeek(m_request.week)) return fail(*bad);
  const std::int32_t monday = *WeekMonday(m_request.week);
  {
    const year_month_day first{year{monday / 10000},
                               month{static_cast<unsigned>(monday / 100 % 100)},
                               day{static_cast<unsigned>(monday % 100)}};
    for (int d = 1; d <= 7; ++d)
      m_dates[static_cast<std::size_t>(d)] =
          DateNumber(year_month_day{sys_days(first) + days{d - 1}});
  }

  std::optional<std::string> problem;
  const auto runEvents = Open("run_events.txt", problem);
  if (problem) return fail(*problem);
  if (!runEvents) return fail(m_files.Name("run_events.txt") + ": the feed has no run_events.txt");
  struct CalendarFile {
    std::string_view name;
    bool dates, supplement;
    std::unique_ptr<ByteSource> source;
  };
  std::array<CalendarFile, 4> calendars{{{"calendar.txt", false, false, nullptr},
                                         {"calendar_supplement.txt", false, true, nullptr},
                                         {"calendar_dates.txt", true, false, nullptr},
                                         {"calendar_dates_supplement.txt", true, true, nullptr}}};
  bool any = false;
  for (CalendarFile& c : calendars) {
    c.source = Open(c.name, problem);
    if (problem) return fail(*problem);
    any = any || c.source;
  }
  if (!any)
    return fail(m_request.feed +
                ": the feed has no calendar.txt and no calendar_dates.txt (nor their "
                "supplements), so no service has a date");

  for (CalendarFile& c : calendars) {
    if (problem || !c.source) continue;
    problem = c.dates ? ReadCalendarDates(*c.source, c.name, c.supplement)
                      : ReadCalendar(*c.source, c.name, c.supplement);
    c.source.reset();
  }
  if (!problem) problem = ReadRunEvents(*runEvents);
  if (!problem) problem = Deal(outcome);
  if (problem) return fail(*problem);
  return outcome;
}

std::optional<std::string> FeedReader::ReadCalendar(ByteSource& source, std::string_view file,
                                                    bool supplement) {
  CsvReader reader(source, m_files.Name(file), kCalendarColumns.names);
  if (auto p = reader.ReadHeader()) return p;
  // A supplement needs only the key; the GTFS file every column but TODS_delete.
  const std::span<const std::string_view> required(kCalendarColumns.names.data(),
                                                   supplement ? 1 : 10);
  if (auto p = reader.Require(required)) return p;
  std::unordered_map<std::string, KeySeen> seen;  // this file's keys
  while (reader.Next()) {
    const CalendarFields row = kCalendarColumns.Fill(reader);
    if (row.service_id.empty()) return reader.Empty("service_id");
    const std::string service(row.service_id);
    bool removes = false;
    if (supplement) {
      if (row.TODS_delete != "" && row.TODS_delete != "0" && row.TODS_delete != "1")
        return reader.NotA("TODS_delete", row.TODS_delete, "0 or 1");
      removes = row.TODS_delete == "1";
    }
    if (auto [at, added] = seen.emplace(service, KeySeen{reader.Line(), removes}); !added)
      return reader.Problem("service_id",
                            AgainProblem("service " + ShownValue(service), at->second, removes));
    if (removes) {
      m_calendar.erase(service);
      continue;
    }
    const auto found = m_calendar.find(service);
    const bool update = supplement && found != m_calendar.end();
    CalendarRow entry = update ? found->second : CalendarRow{};
    // Empty fields of a supplement row leave the row they change as it was; a row of a new
    // service must be whole.
    auto needed = [&](std::string_view column,
                      std::string_view value) -> std::optional<std::string> {
      if (!value.empty() || update) return std::nullopt;
      if (!reader.Has(column))
        return reader.RowProblem("service " + ShownValue(service) +
                                 " is new, so its row needs "
                                 "every column, and the file has no " +
                                 std::string(column));
      return reader.Empty(column);
    };
    for (int d = 1; d <= 7; ++d) {
      // The weekday columns stand at their Weekday's index, monday first.
      const ColumnOf<CalendarFields>& day = kCalendarColumns.columns[static_cast<std::size_t>(d)];
      const std::string_view column = day.name, flag = row.*day.field;
      if (auto p = needed(column, flag)) return p;
      if (flag.empty()) continue;
      if (flag != "0" && flag != "1") return reader.NotA(column, flag, "0 or 1");
      if (flag == "1")
        entry.days |= 1u << d;
      else
        entry.days &= ~(1u << d);
    }
    for (auto [column, value, target] : {std::tuple{"start_date", row.start_date, &entry.start},
                                         std::tuple{"end_date", row.end_date, &entry.end}}) {
      if (auto p = needed(column, value)) return p;
      if (value.empty()) continue;
      const auto date = FeedDate(value);
      if (!date) return reader.NotA(column, value, "a date (YYYYMMDD)");
      *target = *date;
    }
    m_calendar[service] = entry;
  }
  return reader.problem();
}

std::optional<std::string> FeedReader::ReadCalendarDates(ByteSource& source, std::string_view file,
                                                         bool supplement) {
  CsvReader reader(source, m_files.Name(file), kCalendarDateColumns.names);
  if (auto p = reader.ReadHeader()) return p;
  const std::span<const std::string_view> required(kCalendarDateColumns.names.data(),
                                                   supplement ? 2 : 3);
  if (auto p = reader.Require(required)) return p;
  std::map<ExceptionKey, KeySeen> seen;
  while (reader.Next()) {
    const CalendarDateFields row = kCalendarDateColumns.Fill(reader);
    if (row.service_id.empty()) return reader.Empty("service_id");
    const auto date = FeedDate(row.date);
    if (!date) return reader.NotA("date", row.date, "a date (YYYYMMDD)");
    ExceptionKey key{std::string(row.service_id), *date};
    bool removes = false;
    if (supplement) {
      if (row.TODS_delete != "" && row.TODS_delete != "0" && row.TODS_delete != "1")
        return reader.NotA("TODS_delete", row.TODS_delete, "0 or 1");
      removes = row.TODS_delete == "1";
    }
    if (auto [at, added] = seen.emplace(key, KeySeen{reader.Line(), removes}); !added)
      return reader.Problem(
          "date", AgainProblem("service " + ShownValue(key.first) + " on " + std::string(row.date),
                               at->second, removes));
    if (removes) {
      m_exceptions.erase(key);
      continue;
    }
    const std::string_view type = row.exception_type;
    if (type.empty() && supplement && m_exceptions.contains(key)) continue;
    if (type.empty() && !reader.Has("exception_type"))
      return reader.RowProblem("service " + ShownValue(key.first) + " on " + std::string(row.date) +
                               " is new, so its row needs every column, and the file has no "
                               "exception_type");
    if (type != "1" && type != "2")
      return reader.NotA("exception_type", type, "1 (added) or 2 (removed)");
    m_exceptions[key] = type[0] - '0';
  }
  return reader.problem();
}

std::optional<std::string> FeedReader::ReadRunEvents(ByteSource& source) {
  CsvReader reader(source, m_files.Name("run_events.txt"), kRunEventColumns.names);
  if (auto p = reader.ReadHeader()) return p;
  if (auto p = reader.Require(std::span(kRunEventColumns.names.data(), 8))) return p;
  if (m_request.jobType && !reader.Has("job_type"))
    return reader.File() +
           ", line 1: the column job_type is missing, and only runs of one job type are asked "
           "for";
  std::unordered_map<std::string, std::uint32_t> serviceIndex;
  RunTable runIndex;
  std::string key;
  std::uint32_t last = UINT32_MAX;  // the run of the row before, which the next most often has
  while (reader.Next()) {
    const RunEventFields row = kRunEventColumns.Fill(reader);
    if (row.service_id.empty() || row.run_id.empty() || row.event_type.empty() ||
        row.start_location.empty() || row.end_location.empty())
      for (auto [column, value] :
           {std::pair{"service_id", row.service_id}, std::pair{"run_id", row.run_id},
            std::pair{"event_type", row.event_type},
            std::pair{"start_location", row.start_location},
            std::pair{"end_location", row.end_location}})
        if (value.empty()) return reader.Empty(column);
    // A whole number that an int64_t holds.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t sequence = 0;
    const std::string_view seqText = row.event_sequence;
    bool wholeNumber = !seqText.empty();
    for (char c : seqText) {
      const int digit = c - '0';
      if (digit < 0 || digit > 9 || sequence > kMax / 10 ||
          (sequence == kMax / 10 && digit > kMax % 10)) {
        wholeNumber = false;
        break;
      }
      sequence = sequence * 10 + digit;
    }
    if (!wholeNumber) return reader.NotA("event_sequence", seqText, "a whole number of 0 or more");
    const std::int32_t start = FeedTime(row.start_time), end = FeedTime(row.end_time);
    if (start == kNoTime) return reader.NotA("start_time", row.start_time, "a time (HH:MM:SS)");
    if (end == kNoTime) return reader.NotA("end_time", row.end_time, "a time (HH:MM:SS)");

    const std::size_t line = reader.Line();
    bool added = false;
    if (last == UINT32_MAX || !Same(m_runs[last].runId, row.run_id) ||
        !Same(m_services[m_runs[last].service], row.service_id)) {
      // A feed has few services: they are looked through before any map is asked.
      std::uint32_t service = 0;
      while (service < m_services.size() && service < 16 &&
             !Same(m_services[service], row.service_id))
        ++service;
      if (service == m_services.size() || service == 16) {
        key.assign(row.service_id);
        auto s = serviceIndex.find(key);
        if (s == serviceIndex.end()) {
          s = serviceIndex.emplace(key, static_cast<std::uint32_t>(m_services.size())).first;
          m_services.push_back(key);
        }
        service = s->second;
      }
      last = runIndex.Find(
          RunTable::Hash(service, row.run_id), static_cast<std::uint32_t>(m_runs.size()),
          [&](std::uint32_t i) {
            return m_runs[i].service == service && Same(m_runs[i].runId, row.run_id);
          },
          added);
      if (added) {
        Run& run = m_runs.emplace_back();
        run.service = service;
        run.runId = row.run_id;
        run.line = line;
      }
    }
    Run& run = m_runs[last];
    if (added || sequence < run.firstSequence) {
      run.firstSequence = sequence;
      run.firstLine = line;
      run.firstAgain = 0;
      run.start = start;
      run.startLocation = row.start_location;
    } else if (sequence == run.firstSequence && run.firstAgain == 0) {
      run.firstAgain = line;
    }
    if (added || sequence > run.lastSequence) {
      run.lastSequence = sequence;
      run.lastLine = line;
      run.lastAgain = 0;
      run.end = end;
      run.endLocation = row.end_location;
    } else if (sequence == run.lastSequence && run.lastAgain == 0) {
      run.lastAgain = line;
    }
    if (m_request.jobType && row.job_type == *m_request.jobType) run.jobMatches = true;
  }
  if (reader.problem()) return reader.problem();
  // A run's events are told apart by their sequence: two with the number of its first or
  // last event leave that event in doubt.
  for (const Run& run : m_runs) {
    for (auto [sequence, line, again] :
         {std::tuple{run.firstSequence, run.firstLine, run.firstAgain},
          std::tuple{run.lastSequence, run.lastLine, run.lastAgain}}) {
      if (again == 0) continue;
      return reader.File() + ", line " + std::to_string(again) + ", field event_sequence: event " +
             std::to_string(sequence) + " of run " + ShownValue(run.runId) + " (service " +
             ShownValue(m_services[run.service]) + ") is already on line " + std::to_string(line);
    }
  }
  return std::nullopt;
}

std::optional<std::string> FeedReader::Deal(TodsOutcome& outcome) {
  TodsWeek& week = outcome.week;
  week.feed = m_request.feed;
  week.source = m_files.Name("run_events.txt");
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

  // The same per service of run_events.txt; -1 for a service no calendar knows.
  std::vector<int> serviceDays(m_services.size());
  for (std::size_t s = 0; s < m_services.size(); ++s) {
    const auto known = active.find(m_services[s]);
    serviceDays[s] = known == active.end() ? -1 : static_cast<int>(known->second);
  }

  // The runs counted, each with the days it works and its line, sorted once into dealing
  // order: a day's runs are the ones of that order that work it. The lines are made in the
  // runs' own order, so that the runs are read one after another, not all over.
  struct Counted {
    unsigned days;
    std::uint32_t service;
    std::string_view runId, line;
  };
  // What the sorting moves: the start, the RunIdKey (most ties of the start are told apart by
  // it) and the run's place in `counted`.
  struct Key {
    std::int32_t start;
    std::uint32_t at;
    std::uint64_t id;
  };
  auto text = std::make_shared<TodsText>();
  std::vector<std::string_view> services(m_services.size());
  for (std::size_t k = 0; k < m_services.size(); ++k) services[k] = text->Keep(m_services[k]);
  std::vector<Counted> counted;
  std::vector<Key> order;
  std::array<std::size_t, 8> dayTotals{};
  std::vector<std::uint32_t> unknown;  // the first run of each service no calendar knows
  std::vector<bool> unknownSeen(m_services.size());
  std::size_t unknownRuns = 0;
  std::string line;
  for (std::uint32_t i = 0; i < m_runs.size(); ++i) {
    const Run& r = m_runs[i];
    const int mask = serviceDays[r.service];
    if (mask < 0) {
      ++unknownRuns;
      if (!unknownSeen[r.service]) unknown.push_back(i);
      unknownSeen[r.service] = true;
      continue;
    }
    if (mask == 0 || (m_request.jobType && !r.jobMatches)) continue;
    for (int d = 1; d <= 7; ++d) dayTotals[static_cast<std::size_t>(d)] += (mask >> d) & 1;
    line.assign(r.runId).append("  ");
    AppendHourMinute(line, r.start);
    line.append(" ").append(r.startLocation).append(" - ");
    AppendHourMinute(line, r.end);
    line.append(" ").append(r.endLocation);
    // A quoted field may hold a line break; in a run line it would end the line early and put
    // every later run against the wrong item.
    if (HasLineBreak(line)) line = OneLine(line);
    // The line begins with the run id: one copy serves both, unless a line break in the id
    // became a blank in the line.
    const std::string_view kept = text->Keep(line);
    const std::string_view id =
        !HasLineBreak(r.runId) ? kept.substr(0, r.runId.size()) : text->Keep(r.runId);
    order.push_back({r.start, static_cast<std::uint32_t>(counted.size()), RunIdKey(r.runId)});
    counted.push_back({static_cast<unsigned>(mask), r.service, id, kept});
  }
  for (int d = 1; d <= 7; ++d)
    if (dayTotals[static_cast<std::size_t>(d)] > static_cast<std::size_t>(kMaxRunsADay))
      return week.source + ": " + m_dayNames[static_cast<std::size_t>(d)] + " (" +
             ShownDate(m_dates[static_cast<std::size_t>(d)]) + ") has " +
             std::to_string(dayTotals[static_cast<std::size_t>(d)]) +
             " runs; a day takes at most 99999";
  std::sort(order.begin(), order.end(), [&](const Key& a, const Key& b) {
    if (a.start != b.start) return a.start < b.start;
    if (a.id != b.id) return a.id < b.id;
    const Counted &x = counted[a.at], &y = counted[b.at];
    if (x.runId != y.runId) return RunIdBefore(x.runId, y.runId);
    return services[x.service] < services[y.service];
  });
  for (int d = 1; d <= 7; ++d)
    week.runs[static_cast<std::size_t>(d)].reserve(dayTotals[static_cast<std::size_t>(d)]);
  for (const Key& k : order) {
    const Counted& c = counted[k.at];
    for (int d = 1; d <= 7; ++d)
      if (c.days & (1u << d))
        week.runs[static_cast<std::size_t>(d)].push_back({services[c.service], c.runId, c.line});
  }
  week.text = std::move(text);

  if (!unknown.empty()) {
    std::string text = week.source + ": " +
                       Plural(unknown.size(), "service that no calendar knows",
                              "services that no calendar knows") +
                       ": ";
    for (std::size_t k = 0; k < unknown.size() && k < kUnknownServicesNamed; ++k) {
      const Run& r = m_runs[unknown[k]];
      if (k > 0) text += ", ";
      text += ShownValue(m_services[r.service]) + " (line " + std::to_string(r.line) + ")";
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
    if (m_request.jobType) text += " with job_type \"" + ShownValue(*m_request.jobType) + "\"";
    text += " in the week of Monday " + ShownDate(m_dates[1]) + " in " + m_request.feed +
            ": every run total is 0";
    outcome.warnings.push_back(text);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::int32_t> WeekMonday(std::string_view s) {
  const auto date = IsoDate(s);
  if (!date) return std::nullopt;
  const sys_days day = *date;
  const sys_days monday = day - days{weekday(day).iso_encoding() - 1};
  if (year_month_day{monday}.year() < year{0} ||
      year_month_day{monday + days{6}}.year() > year{9999})
    return std::nullopt;
  return DateNumber(year_month_day{monday});
}

std::optional<std::string> CheckWeek(std::string_view date) {
  if (WeekMonday(date)) return std::nullopt;
  const std::string shown = "\"" + ShownValue(date) + "\"";
  if (IsoDate(date))
    return shown + " is in a week that begins or ends outside the years 0000 to 9999";
  return shown + " is not a date (YYYY-MM-DD)";
}

TodsOutcome ReadTodsWeek(FeedFiles& files, const TodsRequest& request,
                         const std::array<std::string, 8>& dayNames) {
  try {
    return FeedReader(files, request, dayNames).Read();
  } catch (const std::bad_alloc&) {
    TodsOutcome outcome;
    outcome.problem = request.feed + ": there is not enough memory to read the feed";
    return outcome;
  }
}

TodsOutcome ReadTodsWeek(const TodsRequest& request, const std::array<std::string, 8>& dayNames) {
  if (auto bad = CheckWeek(request.week)) {
    TodsOutcome outcome;
    outcome.problem = *bad;
    return outcome;
  }
  std::string problem;
  std::unique_ptr<FeedFiles> files;
  try {
    files = OpenFeed(request.feed, problem);
  } catch (const std::bad_alloc&) {
    problem = request.feed + ": there is not enough memory to read the feed";
  }
  if (!files) {
    TodsOutcome outcome;
    outcome.problem = problem;
    return outcome;
  }
  return ReadTodsWeek(*files, request, dayNames);
}

}  // namespace quorvel
