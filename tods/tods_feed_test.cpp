// The week's runs from the small feed in testdata/feed (weekday and weekend calendars that
// overlap, exceptions, both supplements with TODS_delete, two job types, quoted fields), and
// every problem with its file, line and field.
#include "tods/tods_feed.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tods/csv_file.hpp"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

const std::array<std::string, 8> kDayNames{"", "Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
const std::string kFeed = QUORVEL_SOURCE_DIR "/tods/testdata/feed";

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// A copy of the fixture feed in a folder of its own, removed afterwards.
class FeedCopy {
 public:
  FeedCopy() {
    std::string pattern = (fs::temp_directory_path() / "quorvel-tods-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    fs::copy(kFeed, dir);
  }
  ~FeedCopy() { fs::remove_all(dir); }
  // Replaces the first occurrence of `from` in a file of the feed.
  void Edit(const std::string& file, const std::string& from, const std::string& to) const {
    std::string text = ReadAll(dir / file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    WriteAll(dir / file, text.replace(at, from.size(), to));
  }
  fs::path dir;
};

TodsOutcome Read(const std::string& dir, std::optional<std::string> jobType = std::nullopt,
                 const std::string& week = "2026-03-04") {
  return ReadTodsWeek({dir, week, std::move(jobType), {}}, kDayNames);
}

std::vector<std::int32_t> Totals(const TodsWeek& week) {
  std::vector<std::int32_t> totals;
  for (int d = 1; d <= 7; ++d) totals.push_back(week.RunTotal(d));
  return totals;
}

TEST(TodsWeek, RunTotalsMergeTheCalendarsAndTheirSupplements) {
  const TodsOutcome all = Read(kFeed);
  ASSERT_TRUE(all.ok()) << all.problem;
  // Mo..Th: WK's four runs and the crew-only service (WK removed on Wednesday, the holiday
  // service added; Thursday's removal deleted by the supplement); Saturday without the deleted
  // SAX; Sunday dropped from WKND by the supplement and the crew service added on it.
  EXPECT_EQ(Totals(all.week), (std::vector<std::int32_t>{5, 5, 2, 5, 4, 2, 1}));
  EXPECT_EQ(all.week.dates[1], 20260302);
  EXPECT_EQ(all.week.dates[7], 20260308);

  const TodsOutcome operators = Read(kFeed, "Operator");
  ASSERT_TRUE(operators.ok()) << operators.problem;
  EXPECT_EQ(Totals(operators.week), (std::vector<std::int32_t>{4, 4, 2, 4, 3, 1, 1}));
  EXPECT_EQ(Totals(Read(kFeed, "operator").week), std::vector<std::int32_t>(7, 0));

  // Any day of the week gives the same week.
  for (const char* day : {"2026-03-02", "2026-03-08"})
    EXPECT_EQ(Totals(Read(kFeed, std::nullopt, day).week), Totals(all.week)) << day;
  EXPECT_EQ(Read(kFeed, std::nullopt, "2026-03-09").week.dates[1], 20260309);
}

TEST(TodsWeek, RunLinesInOrderOfTheFirstStartThenTheRunId) {
  const TodsOutcome o = Read(kFeed);
  ASSERT_TRUE(o.ok()) << o.problem;
  auto lines = [&o](int d) {
    std::vector<std::string> l;
    for (const TodsRun& r : o.week.runs[static_cast<std::size_t>(d)]) l.push_back(r.line);
    return l;
  };
  EXPECT_EQ(lines(1), (std::vector<std::string>{
                          "102  04:50 MAIN ST, NORTH - 12:10 NORTH GARAGE",
                          "501  05:00 NORTH GARAGE - 13:00 SAID \"THE\" LOOP",
                          "101  05:32 NORTH GARAGE - 13:58 NORTH GARAGE",
                          "103  05:32 NORTH GARAGE - 25:10 NORTH GARAGE",
                          "M1  06:00 SHOP - 14:00 SHOP",
                      }));
  EXPECT_EQ(lines(3), (std::vector<std::string>{"501  05:00 NORTH GARAGE - 13:00 SAID \"THE\" LOOP",
                                                "401  06:30 NORTH GARAGE - 14:30 NORTH GARAGE"}));
  EXPECT_EQ(o.week.runs[3][1].serviceId, "HOL");
  EXPECT_EQ(o.week.runs[3][1].runId, "401");
  EXPECT_EQ(o.week.source, kFeed + "/run_events.txt");
}

TEST(TodsWeek, ALineBreakInAQuotedLocationStaysInItsRunLine) {
  FeedCopy feed;
  feed.Edit("run_events.txt", "\"MAIN ST, NORTH\"", "\"MAIN ST,\r\nNORTH\"");
  const TodsOutcome o = Read(feed.dir.string());
  ASSERT_TRUE(o.ok()) << o.problem;
  EXPECT_EQ(o.week.runs[1][0].line, "102  04:50 MAIN ST, NORTH - 12:10 NORTH GARAGE");
}

TEST(TodsWeek, ByteOrderMarkAndCrLfReadAsPlainLf) {
  FeedCopy feed;
  for (const char* file : {"run_events.txt", "calendar.txt", "calendar_dates_supplement.txt"}) {
    std::string text = ReadAll(feed.dir / file), crlf = "\xEF\xBB\xBF";
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    WriteAll(feed.dir / file, crlf);
  }
  const TodsOutcome plain = Read(kFeed), marked = Read(feed.dir.string());
  ASSERT_TRUE(marked.ok()) << marked.problem;
  EXPECT_EQ(Totals(marked.week), Totals(plain.week));
  for (int d = 1; d <= 7; ++d)
    for (std::size_t k = 0; k < plain.week.runs[d].size(); ++k)
      EXPECT_EQ(marked.week.runs[d][k].line, plain.week.runs[d][k].line);
}

TEST(TodsWeek, UnknownServicesAndAnEmptyWeekAreWarnings) {
  const TodsOutcome o = Read(kFeed);
  ASSERT_EQ(o.warnings.size(), 1u);
  EXPECT_EQ(o.warnings[0], kFeed +
                               "/run_events.txt: 2 services that no calendar knows: SAX (line 9), "
                               "GHOST (line 12); 2 runs not counted");

  const TodsOutcome empty = Read(kFeed, "Driver", "2026-03-04");
  ASSERT_TRUE(empty.ok());
  ASSERT_EQ(empty.warnings.size(), 2u);
  EXPECT_EQ(empty.warnings[1],
            "No runs with job_type \"Driver\" in the week of Monday 2026-03-02 in " + kFeed +
                ": every run total is 0");
  const TodsOutcome outside = Read(kFeed, std::nullopt, "2027-06-01");
  ASSERT_EQ(outside.warnings.size(), 2u);
  EXPECT_EQ(Totals(outside.week), std::vector<std::int32_t>(7, 0));
}

struct ProblemCase {
  const char* what;
  const char* file;
  const char* from;  // replaced in the file; empty: the file is removed
  const char* to;
  std::optional<std::string> jobType;
  const char* message;  // after the feed's folder and "/"
  friend void PrintTo(const ProblemCase& c, std::ostream* os) { *os << c.what; }
};

class TodsProblem : public testing::TestWithParam<ProblemCase> {};

TEST_P(TodsProblem, NamesTheFileTheLineAndTheField) {
  const ProblemCase& c = GetParam();
  FeedCopy feed;
  if (*c.from == '\0') {
    fs::remove(feed.dir / c.file);
  } else {
    feed.Edit(c.file, c.from, c.to);
  }
  const TodsOutcome o = Read(feed.dir.string(), c.jobType);
  EXPECT_EQ(o.problem, feed.dir.string() + "/" + c.message);
  EXPECT_TRUE(o.warnings.empty());
  EXPECT_EQ(Totals(o.week), std::vector<std::int32_t>(7, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TodsProblem,
    testing::Values(
        ProblemCase{"no run events",
                    "run_events.txt",
                    "",
                    "",
                    {},
                    "run_events.txt: the feed has no run_events.txt"},
        ProblemCase{"missing column",
                    "run_events.txt",
                    ",end_time,",
                    ",finish,",
                    {},
                    "run_events.txt, line 1: the required column end_time is missing"},
        ProblemCase{"job type column", "run_events.txt", ",job_type,", ",craft,", "Operator",
                    "run_events.txt, line 1: the column job_type is missing, and only runs of one "
                    "job type are asked for"},
        ProblemCase{"bad time",
                    "run_events.txt",
                    "06:30:00",
                    "6:61:00",
                    {},
                    "run_events.txt, line 10, field start_time: \"6:61:00\" is not a time "
                    "(HH:MM:SS)"},
        ProblemCase{"empty field",
                    "run_events.txt",
                    "SHOP,SHOP,06",
                    "SHOP,,06",
                    {},
                    "run_events.txt, line 6, field end_location: the field is empty"},
        ProblemCase{"bad sequence",
                    "run_events.txt",
                    "WK,103,1,",
                    "WK,103,-1,",
                    {},
                    "run_events.txt, line 5, field event_sequence: \"-1\" is not a whole number "
                    "of 0 or more"},
        ProblemCase{"same event twice",
                    "run_events.txt",
                    "WK,103,1,",
                    "WK,101,1,",
                    {},
                    "run_events.txt, line 5, field event_sequence: event 1 of run 101 (service "
                    "WK) is already on line 3"},
        ProblemCase{"field count",
                    "run_events.txt",
                    ",B4\n",
                    ",B4,X\n",
                    {},
                    "run_events.txt, line 7: 11 fields where the header row has 10"},
        ProblemCase{"stray quote",
                    "run_events.txt",
                    "SOUTH GARAGE,07",
                    "SOUTH \"GARAGE,07",
                    {},
                    "run_events.txt, line 7, field end_location: a quote stands where it cannot "
                    "(a field with quotes is quoted whole, and a quote inside it is doubled)"},
        ProblemCase{"row ends in a quoted field",
                    "run_events.txt",
                    "\"MAIN ST, NORTH\"",
                    "\"MAIN ST,\nNORTH\"\n",
                    {},
                    "run_events.txt, line 4: 6 fields where the header row has 10"},
        ProblemCase{"unclosed quote",
                    "run_events.txt",
                    "GHOST,601",
                    "\"GHOST,601",
                    {},
                    "run_events.txt, line 12, field service_id: the quoted field is not closed "
                    "before the end of the file"},
        ProblemCase{"bad date",
                    "calendar.txt",
                    "20260101,20261231,WKND",
                    "2026-01-01,20261231,WKND",
                    {},
                    "calendar.txt, line 3, field start_date: \"2026-01-01\" is not a date "
                    "(YYYYMMDD)"},
        ProblemCase{"no such day",
                    "calendar_dates.txt",
                    "20260305",
                    "20260230",
                    {},
                    "calendar_dates.txt, line 3, field date: \"20260230\" is not a date "
                    "(YYYYMMDD)"},
        ProblemCase{"weekday flag",
                    "calendar.txt",
                    "SAX,0,0,0,0,0,1,0",
                    "SAX,0,0,0,0,0,yes,0",
                    {},
                    "calendar.txt, line 4, field saturday: \"yes\" is not 0 or 1"},
        ProblemCase{"service twice",
                    "calendar.txt",
                    "SAX,",
                    "WK,",
                    {},
                    "calendar.txt, line 4, field service_id: service WK is already on line 2"},
        ProblemCase{"exception type",
                    "calendar_dates_supplement.txt",
                    "20260308,1,",
                    "20260308,3,",
                    {},
                    "calendar_dates_supplement.txt, line 3, field exception_type: \"3\" is not 1 "
                    "(added) or 2 (removed)"},
        ProblemCase{"delete flag",
                    "calendar_supplement.txt",
                    ",,,,,,,,,,1",
                    ",,,,,,,,,,2",
                    {},
                    "calendar_supplement.txt, line 4, field TODS_delete: \"2\" is not 0 or 1"},
        ProblemCase{"missing dates column",
                    "calendar_dates.txt",
                    "exception_type",
                    "type",
                    {},
                    "calendar_dates.txt, line 1: the required column exception_type is "
                    "missing"}),
    [](const testing::TestParamInfo<ProblemCase>& info) {
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST(TodsWeek, LinesCountQuotedLineBreaksAndEmptyLines) {
  FeedCopy feed;
  feed.Edit("run_events.txt", "\"MAIN ST, NORTH\"", "\"MAIN ST,\r\n\nNORTH\"");
  feed.Edit("run_events.txt", "WKND,201", "\r\n\nWKND,201");
  feed.Edit("run_events.txt", "06:30:00", "6:61:00");
  EXPECT_EQ(Read(feed.dir.string()).problem,
            feed.dir.string() +
                "/run_events.txt, line 14, field start_time: \"6:61:00\" is not a time "
                "(HH:MM:SS)");
}

TEST(TodsWeek, AFeedWithoutAnyCalendarIsAProblem) {
  FeedCopy feed;
  for (const char* f : {"calendar.txt", "calendar_dates.txt", "calendar_supplement.txt",
                        "calendar_dates_supplement.txt"})
    fs::remove(feed.dir / f);
  EXPECT_EQ(Read(feed.dir.string()).problem,
            feed.dir.string() +
                ": the feed has no calendar.txt and no calendar_dates.txt (nor their "
                "supplements), so no service has a date");
  // One of them is enough: only the holiday service is known then.
  WriteAll(feed.dir / "calendar_dates.txt", "service_id,date,exception_type\nHOL,20260304,1\n");
  const TodsOutcome o = Read(feed.dir.string());
  ASSERT_TRUE(o.ok()) << o.problem;
  EXPECT_EQ(Totals(o.week), (std::vector<std::int32_t>{0, 0, 1, 0, 0, 0, 0}));
}

TEST(TodsWeek, WeekIsADateWithinTheYears) {
  EXPECT_EQ(WeekMonday("2026-03-04"), 20260302);
  EXPECT_EQ(WeekMonday("2024-03-03"), 20240226);  // across a leap day
  EXPECT_EQ(WeekMonday("0000-01-03"), 103);       // the first Monday of year 0000
  EXPECT_EQ(WeekMonday("9999-12-26"), 99991220);  // and the last whole week of 9999
  for (const char* bad : {"2026-3-04", "20260304", "2026-02-29", "2026-13-01", "", "2026-03-04x"})
    EXPECT_EQ(CheckWeek(bad), "\"" + std::string(bad) + "\" is not a date (YYYY-MM-DD)");
  EXPECT_EQ(CheckWeek("2024-02-29"), std::nullopt);
  // 0000-01-01 is a Saturday whose Monday lies in the year before; 9999-12-31 a Friday.
  for (const char* outside : {"0000-01-01", "0000-01-02", "9999-12-27", "9999-12-31"}) {
    EXPECT_EQ(WeekMonday(outside), std::nullopt) << outside;
    EXPECT_EQ(CheckWeek(outside), "\"" + std::string(outside) +
                                      "\" is in a week that begins or ends outside the years "
                                      "0000 to 9999");
  }
}

TEST(CsvField, QuotesOnlyWhatNeedsIt) {
  EXPECT_EQ(CsvField("NORTH GARAGE"), "NORTH GARAGE");
  EXPECT_EQ(CsvField("MAIN ST, NORTH"), "\"MAIN ST, NORTH\"");
  EXPECT_EQ(CsvField("SAID \"THE\""), "\"SAID \"\"THE\"\"\"");
}

}  // namespace
}  // namespace quorvel
