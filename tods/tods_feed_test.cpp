// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The week's runs from the small feed in testdata/feed (weekday and weekend calendars that
// overlap, exceptions, both supplements with TODS_delete, two job types, quoted fields), and
// every problem with its file, line and field.
#include "tods/tods_feed.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>

#include "tests/support/test_files.hpp"
#include "tods/csv_file.hpp"
#include "tods/feed_files.hpp"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Days are counted from 1 (Monday) to 7 (Sunday) here, so slot 0 is a filler. Dropping it would
// shift every name by one day.
const std::array<std::string, 8> kDayNames{"", "Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
// The source folder macro is a string literal joined to the path next to it. Tests read this
// folder directly, so nothing may write to it; changes go through a FeedCopy.
const std::string kFeed = QUORVEL_SOURCE_DIR "/tods/testdata/feed";

using testing::ReadAll;
using testing::WriteAll;

// A copy of the fixture feed in a folder of its own, removed afterwards.
class FeedCopy {
 public:
  FeedCopy() {
    // mkdtemp overwrites the six X in place with a unique suffix, so it needs a writable string
    // that lives through the call. The unique name keeps tests that run at the same time apart.
    std::string pattern = (fs::temp_directory_path() / "quorvel-tods-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    // With no options given, fs::copy takes the files directly in the folder and does not go down
    // into subfolders.
    fs::copy(kFeed, dir);
  }
  // remove_all deletes a symbolic link itself and does not follow it, so the test that links to
  // /dev/zero only loses the link.
  ~FeedCopy() { fs::remove_all(dir); }
  // Replaces the first occurrence of `from` in a file of the feed.
  void Edit(const std::string& file, const std::string& from, const std::string& to) const {
    std::string text = ReadAll(dir / file);
    // The search runs over the file as earlier edits left it, so the order of several edits to one
    // file matters. A text that is not found is a test failure rather than a silent no-op, since
    // otherwise a case could pass on an unchanged feed.
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    WriteAll(dir / file, text.replace(at, from.size(), to));
  }
  fs::path dir;
};

TodsOutcome Read(const std::string& dir, std::optional<std::string> jobType = std::nullopt,
                 const std::string& week = "2026-03-04") {
  // The braces fill TodsRequest in the order of its fields: feed, week, jobType,
  // runFilesDirectory. The last one stays empty, so these tests ask for no run files.
  return ReadTodsWeek({dir, week, std::move(jobType), {}}, kDayNames);
}

std::vector<std::int32_t> Totals(const TodsWeek& week) {
  std::vector<std::int32_t> totals;
  // Day d lands at position d - 1, so every expected list in the tests reads from Monday to
  // Sunday. A read that failed gives seven zeros.
  for (int d = 1; d <= 7; ++d) totals.push_back(week.RunTotal(d));
  return totals;
}

std::vector<std::string> RunLines(const TodsWeek& week, int day) {
  std::vector<std::string> lines;
  // Here `day` is the 1 to 7 index itself, unlike the positions in Totals. Each line is copied
  // into a string of its own, so the result does not depend on the week staying alive.
  for (const TodsRun& r : week.runs[static_cast<std::size_t>(day)]) lines.emplace_back(r.line);
  return lines;
}

TEST(TodsWeek, RunTotalsMergeTheCalendarsAndTheirSupplements) {
  const TodsOutcome all = Read(kFeed);
  ASSERT_TRUE(all.ok()) << all.problem;
  // Mo..Th: WK's four runs and the crew-only service (WK removed on Wednesday, the holiday
  // service added; Thursday's removal deleted by the supplement); Saturday without the deleted
  // SAX; Sunday dropped from WKND by the supplement and the crew service added on it.
  EXPECT_EQ(Totals(all.week), (std::vector<std::int32_t>{5, 5, 2, 5, 4, 2, 1}));
  // Dates are held as YYYYMMDD integers. The default date, 2026-03-04, is a Wednesday, so its week
  // runs from 2 March at index 1 to 8 March at index 7.
  EXPECT_EQ(all.week.dates[1], 20260302);
  EXPECT_EQ(all.week.dates[7], 20260308);

  const TodsOutcome operators = Read(kFeed, "Operator");
  ASSERT_TRUE(operators.ok()) << operators.problem;
  // The filter takes one run off each day except Wednesday and Sunday: 5, 5, 2, 5, 4, 2, 1 becomes
  // 4, 4, 2, 4, 3, 1, 1.
  EXPECT_EQ(Totals(operators.week), (std::vector<std::int32_t>{4, 4, 2, 4, 3, 1, 1}));
  // Job types are compared with their case, so "operator" matches none of the "Operator" runs and
  // each total is 0.
  EXPECT_EQ(Totals(Read(kFeed, "operator").week), std::vector<std::int32_t>(7, 0));

  // Any day of the week gives the same week.
  for (const char* day : {"2026-03-02", "2026-03-08"})
    EXPECT_EQ(Totals(Read(kFeed, std::nullopt, day).week), Totals(all.week)) << day;
  // 9 March is the next Monday, which shows that the week turns over right after Sunday 8 March.
  EXPECT_EQ(Read(kFeed, std::nullopt, "2026-03-09").week.dates[1], 20260309);
}

TEST(TodsWeek, RunLinesInOrderOfTheFirstStartThenTheRunId) {
  const TodsOutcome o = Read(kFeed);
  ASSERT_TRUE(o.ok()) << o.problem;
  // A line holds the run id, the first start with its place and the last end with its place. 101
  // and 103 both start at 05:32, so the run id decides between them. 25:10 is ten past one the
  // next night, still counted on the service day's clock and not wrapped to 01:10.
  EXPECT_EQ(RunLines(o.week, 1), (std::vector<std::string>{
                                     "102  04:50 MAIN ST, NORTH - 12:10 NORTH GARAGE",
                                     "501  05:00 NORTH GARAGE - 13:00 SAID \"THE\" LOOP",
                                     "101  05:32 NORTH GARAGE - 13:58 NORTH GARAGE",
                                     "103  05:32 NORTH GARAGE - 25:10 NORTH GARAGE",
                                     "M1  06:00 SHOP - 14:00 SHOP",
                                 }));
  // On Wednesday the WK service is removed, which leaves 501 and the holiday service's 401.
  EXPECT_EQ(RunLines(o.week, 3),
            (std::vector<std::string>{"501  05:00 NORTH GARAGE - 13:00 SAID \"THE\" LOOP",
                                      "401  06:30 NORTH GARAGE - 14:30 NORTH GARAGE"}));
  EXPECT_EQ(o.week.runs[3][1].serviceId, "HOL");
  EXPECT_EQ(o.week.runs[3][1].runId, "401");
  // For a folder the source is joined with a slash; for a zip file it is the archive's path, a
  // colon and the member's name.
  EXPECT_EQ(o.week.source, kFeed + "/run_events.txt");
}

TEST(TodsWeek, ALineBreakInAQuotedLocationStaysInItsRunLine) {
  FeedCopy feed;
  feed.Edit("run_events.txt", "\"MAIN ST, NORTH\"", "\"MAIN ST,\r\nNORTH\"");
  const TodsOutcome o = Read(feed.dir.string());
  ASSERT_TRUE(o.ok()) << o.problem;
  // The two characters CR and LF come out as one blank, so the line equals that of the unedited
  // feed.
  EXPECT_EQ(o.week.runs[1][0].line, "102  04:50 MAIN ST, NORTH - 12:10 NORTH GARAGE");
}

TEST(TodsWeek, ALineBreakInAQuotedRunIdIsABlankInTheLineOnly) {
  FeedCopy feed;
  feed.Edit("run_events.txt", "WK,102,", "WK,\"1\r\n02\",");
  const TodsOutcome o = Read(feed.dir.string());
  ASSERT_TRUE(o.ok()) << o.problem;
  EXPECT_EQ(o.week.runs[1][0].line, "1 02  04:50 MAIN ST, NORTH - 12:10 NORTH GARAGE");
  // Only the display line is smoothed; the run id keeps its bytes as the feed has them, so code
  // that looks up a run by id must expect line breaks in it.
  EXPECT_EQ(o.week.runs[1][0].runId, "1\r\n02");
  const TodsWeek copy = o.week;  // the texts go with every copy of the week
  EXPECT_EQ(copy.runs[1][0].runId, "1\r\n02");
}

TEST(TodsWeek, ByteOrderMarkAndCrLfReadAsPlainLf) {
  FeedCopy feed;
  for (const char* file : {"run_events.txt", "calendar.txt", "calendar_dates_supplement.txt"}) {
    // The three bytes are the UTF-8 byte order mark. If it were not skipped, it would stick to the
    // name of the first column and the header would no longer match.
    std::string text = ReadAll(feed.dir / file), crlf = "\xEF\xBB\xBF";
    // Each LF becomes CR LF and every other byte is kept, so the two feeds differ in nothing but
    // the mark and the line ends.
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
  // SAX does stand in calendar.txt, but the supplement deletes it, so it is reported as unknown
  // just like GHOST. One warning covers all such services, each with a line of run_events.txt.
  EXPECT_EQ(o.warnings[0], kFeed +
                               "/run_events.txt: 2 services that no calendar knows: SAX (line 9), "
                               "GHOST (line 12); 2 runs not counted");

  // No run has this job type, yet the read still succeeds. The warning about the empty week comes
  // second and names the Monday of the week, not the Wednesday that was asked for.
  const TodsOutcome empty = Read(kFeed, "Driver", "2026-03-04");
  ASSERT_TRUE(empty.ok());
  ASSERT_EQ(empty.warnings.size(), 2u);
  EXPECT_EQ(empty.warnings[1],
            "No runs with job_type \"Driver\" in the week of Monday 2026-03-02 in " + kFeed +
                ": every run total is 0");
  // The calendars end on 31 December 2026, so in June 2027 no service is active and the totals are
  // 0 without any job type filter.
  const TodsOutcome outside = Read(kFeed, std::nullopt, "2027-06-01");
  ASSERT_EQ(outside.warnings.size(), 2u);
  EXPECT_EQ(Totals(outside.week), std::vector<std::int32_t>(7, 0));
}

struct ProblemCase {
  // This text also becomes the test's name, so it must stay distinct from the others after its
  // blanks turn into underscores.
  const char* what;
  const char* file;
  const char* from;  // replaced in the file; empty: the file is removed
  const char* to;
  // Set only where the problem depends on the filter: a missing job_type column matters only when
  // one job type is asked for.
  std::optional<std::string> jobType;
  const char* message;  // after the feed's folder and "/"
  // GoogleTest finds this function by argument-dependent lookup and prints the short description
  // instead of the raw bytes of the struct.
  friend void PrintTo(const ProblemCase& c, std::ostream* os) { *os << c.what; }
};

class TodsProblem : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(TodsProblem, NamesTheFileTheLineAndTheField) {
  const ProblemCase& c = GetParam();
  FeedCopy feed;
  // An empty `from` cannot be searched for, so it serves as the sign to remove the whole file.
  if (*c.from == '\0') {
    fs::remove(feed.dir / c.file);
  } else {
    feed.Edit(c.file, c.from, c.to);
  }
  const TodsOutcome o = Read(feed.dir.string(), c.jobType);
  // The whole message is compared, so any change of wording, line number or field name in the
  // reader has to be made in the table as well.
  EXPECT_EQ(o.problem, feed.dir.string() + "/" + c.message);
  // The fixture normally gives a warning about SAX and GHOST. A problem must come back without it
  // and with an empty week, so that nobody takes a half-read feed for a result.
  EXPECT_TRUE(o.warnings.empty());
  EXPECT_EQ(Totals(o.week), std::vector<std::int32_t>(7, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TodsProblem,
    ::testing::Values(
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
    [](const ::testing::TestParamInfo<ProblemCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names: "bad time" becomes
      // "bad_time". The cast is needed because std::isalnum is undefined for negative char values.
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
  // No single file is at fault here, so the message names the feed itself, without a file or line.
  EXPECT_EQ(Read(feed.dir.string()).problem,
            feed.dir.string() +
                ": the feed has no calendar.txt and no calendar_dates.txt (nor their "
                "supplements), so no service has a date");
  // One of them is enough: only the holiday service is known then.
  WriteAll(feed.dir / "calendar_dates.txt", "service_id,date,exception_type\nHOL,20260304,1\n");
  // HOL runs on Wednesday 4 March only, so the third total is 1. The runs of the other services
  // are now unknown, which does not stop the read.
  const TodsOutcome o = Read(feed.dir.string());
  ASSERT_TRUE(o.ok()) << o.problem;
  EXPECT_EQ(Totals(o.week), (std::vector<std::int32_t>{0, 0, 1, 0, 0, 0, 0}));
}

TEST(TodsWeek, EventTimesAreReadInEveryForm) {
  struct Case {
    const char* time;
    const char* shown;  // in the run line, or nothing when the time is refused
  };
  // Hours may have one digit or three and have no upper limit of 24, while minutes and seconds
  // need two digits below 60. 09:59:59 shows as 09:59: seconds are cut off, not rounded.
  for (const Case& c :
       {Case{"00:00:00", "00:00"}, Case{"09:59:59", "09:59"}, Case{"23:09:00", "23:09"},
        Case{"4:05:00", "04:05"}, Case{"123:00:00", "123:00"}, Case{"18:60:00", nullptr},
        Case{"18:05:60", nullptr}, Case{"1a:00:00", nullptr}, Case{"18:0:00", nullptr},
        Case{"18-00-00", nullptr}}) {
    // Every case needs a fresh copy, because the edit looks for the original 04:50:00, which the
    // case before has replaced.
    FeedCopy one;
    one.Edit("run_events.txt", "04:50:00", c.time);
    const TodsOutcome o = Read(one.dir.string());
    if (c.shown) {
      ASSERT_TRUE(o.ok()) << c.time << ": " << o.problem;
      std::string line;
      // The new start time moves run 102 within its day, for example from first place to last with
      // 123:00, so it is looked up by id and not by position. Its line is the same on each day, so
      // it does not matter which day is found last.
      for (int d = 1; d <= 7; ++d)
        for (const TodsRun& r : o.week.runs[d])
          if (r.runId == "102") line = r.line;
      EXPECT_EQ(line, "102  " + std::string(c.shown) + " MAIN ST, NORTH - 12:10 NORTH GARAGE");
    } else {
      EXPECT_EQ(o.problem, one.dir.string() + "/run_events.txt, line 4, field start_time: \"" +
                               c.time + "\" is not a time (HH:MM:SS)");
    }
  }
}

TEST(TodsWeek, WeekIsADateWithinTheYears) {
  // The date goes in with dashes and the Monday comes out as a plain integer. A Wednesday steps
  // back two days, from 4 to 2 March.
  EXPECT_EQ(WeekMonday("2026-03-04"), 20260302);
  // A Sunday belongs to the week that began six days earlier: from 3 March back over 29 February
  // to 26 February.
  EXPECT_EQ(WeekMonday("2024-03-03"), 20240226);  // across a leap day
  // 00000103 as an integer loses its leading zeros and is just 103, so code that prints such a
  // date must pad it to eight digits.
  EXPECT_EQ(WeekMonday("0000-01-03"), 103);       // the first Monday of year 0000
  EXPECT_EQ(WeekMonday("9999-12-26"), 99991220);  // and the last whole week of 9999
  // These cover a month of one digit, missing dashes, 29 February in a common year, month 13, no
  // text at all and a character too many. None of them may be quietly corrected.
  for (const char* bad : {"2026-3-04", "20260304", "2026-02-29", "2026-13-01", "", "2026-03-04x"})
    EXPECT_EQ(CheckWeek(bad), "\"" + std::string(bad) + "\" is not a date (YYYY-MM-DD)");
  EXPECT_EQ(CheckWeek("2024-02-29"), std::nullopt);
  // 0000-01-01 is a Saturday whose Monday lies in the year before; 9999-12-31 a Friday.
  for (const char* outside : {"0000-01-01", "0000-01-02", "9999-12-27", "9999-12-31"}) {
    // All four are real dates, but the whole week has to fit. 9999-12-27 is itself a Monday, yet
    // its Sunday would fall in the year 10000.
    EXPECT_EQ(WeekMonday(outside), std::nullopt) << outside;
    // The message differs from the one for a malformed date, so the user can tell a wrong format
    // from a date out of reach.
    EXPECT_EQ(CheckWeek(outside), "\"" + std::string(outside) +
                                      "\" is in a week that begins or ends outside the years "
                                      "0000 to 9999");
  }
}

// The standard's published example cases, made small: what each gives for its week.
struct ExampleCase {
  const char* feed;  // under testdata/examples
  const char* week;
  std::optional<std::string> jobType;
  // Seven totals with Monday first, as Totals gives them, whereas `day` below counts from 1.
  std::vector<std::int32_t> totals;
  int day;  // whose run lines follow
  std::vector<std::string> lines;
  friend void PrintTo(const ExampleCase& c, std::ostream* os) { *os << c.feed << " " << c.week; }
};

class TodsExample : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(TodsExample, ReadsWithTheTotalsAndRunLinesExpected) {
  const ExampleCase& c = GetParam();
  const std::string feed = QUORVEL_SOURCE_DIR "/tods/testdata/examples/" + std::string(c.feed);
  const TodsOutcome o = Read(feed, c.jobType, c.week);
  // The read must succeed before the totals are compared; otherwise a case would report only zeros
  // and hide the problem's text.
  ASSERT_TRUE(o.ok()) << o.problem;
  EXPECT_EQ(Totals(o.week), c.totals);
  EXPECT_EQ(RunLines(o.week, c.day), c.lines);
}

// Some cases pin down a rule. RAD at 05:00 stands before 101 at 06:00 because the start outranks
// the id, and 9 stands before 10 because equal starts compare ids as numbers. "summer_fall" is
// read for two weeks to show that the calendar dates pick the runs: 2 on a July weekday, 3 in
// September. "inspection_train" is read with and without a job type, which takes Sunday from 2
// runs to 1.
INSTANTIATE_TEST_SUITE_P(
    Published, TodsExample,
    ::testing::Values(
        ExampleCase{"single_run",
                    "2026-03-04",
                    {},
                    {1, 1, 1, 1, 1, 0, 0},
                    1,
                    {"1  05:00 garage - 08:30 garage"}},
        ExampleCase{"mid_trip_relief",
                    "2026-03-04",
                    {},
                    {2, 2, 2, 2, 2, 0, 0},
                    2,
                    {"1  06:00 garage - 10:15 Main & 5th", "2  09:45 garage - 14:45 garage"}},
        ExampleCase{"two_operators",
                    "2026-03-04",
                    {},
                    {2, 2, 2, 2, 2, 0, 0},
                    5,
                    {"9  07:00 yard - 15:00 yard", "10  07:00 yard - 15:30 yard"}},
        ExampleCase{"run_as_directed",
                    "2026-03-04",
                    {},
                    {2, 2, 2, 2, 2, 1, 1},
                    1,
                    {"RAD  05:00 garage - 13:00 garage", "101  06:00 garage - 14:00 garage"}},
        ExampleCase{"employee_assignments",
                    "2026-03-04",
                    {},
                    {2, 2, 2, 2, 2, 0, 0},
                    3,
                    {"101  05:30 garage - 13:30 garage", "102  06:15 garage - 14:15 garage"}},
        ExampleCase{"special_event",
                    "2026-03-04",
                    {},
                    {1, 1, 1, 1, 1, 2, 0},
                    6,
                    {"E1  16:00 downtown - 24:15 stadium", "E2  17:30 stadium - 23:30 downtown"}},
        ExampleCase{
            "inspection_train",
            "2026-03-04",
            {},
            {1, 1, 1, 1, 1, 0, 2},
            7,
            {"I1  01:00 north yard - 04:00 south yard", "I2  01:00 north yard - 04:00 south yard"}},
        ExampleCase{"inspection_train",
                    "2026-03-04",
                    "Inspector",
                    {0, 0, 0, 0, 0, 0, 1},
                    7,
                    {"I2  01:00 north yard - 04:00 south yard"}},
        ExampleCase{"summer_fall",
                    "2026-07-08",
                    {},
                    {2, 2, 2, 2, 2, 1, 1},
                    1,
                    {"1  06:00 garage - 14:00 garage", "2  07:00 garage - 15:00 garage"}},
        ExampleCase{"summer_fall",
                    "2026-09-16",
                    {},
                    {3, 3, 3, 3, 3, 1, 1},
                    1,
                    {"1  05:45 garage - 13:45 garage", "2  06:45 garage - 14:45 garage",
                     "3  07:45 garage - 15:45 garage"}}),
    [](const ::testing::TestParamInfo<ExampleCase>& info) {
      // Two feeds appear twice, so the index keeps the names unique: "inspection_train_6" and
      // "inspection_train_7".
      return std::string(info.param.feed) + "_" + std::to_string(info.index);
    });

TEST(TodsWeek, TheSpecialEventsDeletedServiceIsAWarning) {
  const std::string feed = QUORVEL_SOURCE_DIR "/tods/testdata/examples/special_event";
  const TodsOutcome o = Read(feed);
  ASSERT_EQ(o.warnings.size(), 1u);
  // With a count of one the message uses the singular for both services and runs, unlike the
  // fixture's "2 services" and "2 runs".
  EXPECT_EQ(o.warnings[0], feed +
                               "/run_events.txt: 1 service that no calendar knows: saturday "
                               "(line 3); 1 run not counted");
}

// A feed of its own, written file by file into a scratch folder.
class ScratchFeed {
 public:
  // FeedCopy supplies the unique folder and its removal at the end. Its fixture files must go
  // first, or they would mix with the files a test writes; remove_all takes the folder too, so it
  // is created again.
  ScratchFeed() : m_copy() { fs::remove_all(m_copy.dir), fs::create_directories(m_copy.dir); }
  void Write(const std::string& file, const std::string& text) const {
    WriteAll(m_copy.dir / file, text);
  }
  std::string Dir() const { return m_copy.dir.string(); }

 private:
  FeedCopy m_copy;
};

// These are eight columns without job_type, which is enough as long as no job type is asked for.
constexpr const char* kEventsHeader =
    "service_id,run_id,event_sequence,event_type,start_location,end_location,start_time,"
    "end_time\n";

TEST(TodsWeek, SupplementRowsChangeOnlyTheirNonEmptyFields) {
  ScratchFeed feed;
  feed.Write("calendar.txt",
             "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,"
             "end_date\n"
             "A,1,1,1,1,1,1,1,20260101,20261231\nB,1,1,1,1,1,0,0,20260101,20261231\n"
             "C,0,0,0,0,0,1,1,20260101,20261231\n");
  // A loses its weekend, B its dates (it ends before the week), C goes; D is new and whole.
  feed.Write("calendar_supplement.txt",
             "service_id,saturday,sunday,end_date,TODS_delete\nA,0,0,,\nB,,,20260227,\n"
             "C,,,,1\nD,1,0,,0\n");
  // A loses Tuesday and Wednesday here; the supplement written next takes the Wednesday exception
  // back. Its names and keys carry trailing blanks, which must not keep them from matching "A" and
  // "20260304".
  feed.Write("calendar_dates.txt", "service_id,date,exception_type\nA,20260303,2\nA,20260304,2\n");
  // The supplement has no exception_type column: its rows only delete.
  feed.Write("calendar_dates_supplement.txt", "service_id ,date ,TODS_delete\nA ,20260304 ,1\n");
  feed.Write("run_events.txt", std::string(kEventsHeader) +
                                   "A,1,1,x,G,G,05:00:00,13:00:00\nB,1,1,x,G,G,05:00:00,13:00:00\n"
                                   "C,1,1,x,G,G,05:00:00,13:00:00\n");
  const TodsOutcome o = Read(feed.Dir());
  // D is new without its weekday columns: a new row must be whole.
  EXPECT_EQ(o.problem, feed.Dir() +
                           "/calendar_supplement.txt, line 5: service D is new, so its row "
                           "needs every column, and the file has no monday");
  feed.Write("calendar_supplement.txt",
             "service_id,saturday,sunday,end_date,TODS_delete\nA,0,0,,\nB,,,20260227,\n"
             "C,,,,1\n");
  const TodsOutcome merged = Read(feed.Dir());
  ASSERT_TRUE(merged.ok()) << merged.problem;
  // A runs from Monday to Friday without Tuesday, while B ended on 27 February and C is deleted.
  // That leaves 1, 0, 1, 1, 1, 0, 0, all from A.
  EXPECT_EQ(Totals(merged.week), (std::vector<std::int32_t>{1, 0, 1, 1, 1, 0, 0}));

  // A file of only the key and TODS_delete deletes.
  feed.Write("calendar_supplement.txt", "service_id,TODS_delete\nA,1\n");
  // With A gone and the other two untouched again, B gives one run from Monday to Friday and C one
  // on each weekend day.
  EXPECT_EQ(Totals(Read(feed.Dir()).week), (std::vector<std::int32_t>{1, 1, 1, 1, 1, 1, 1}));
}

TEST(TodsWeek, ASupplementCannotDeleteAKeyAndAddItBack) {
  FeedCopy feed;
  feed.Edit("calendar_supplement.txt", "SAX,,,,,,,,,,1",
            "SAX,,,,,,,,,,1\nSAX,0,0,0,0,0,1,0,20260101,20261231,");
  EXPECT_EQ(Read(feed.dir.string()).problem,
            feed.dir.string() +
                "/calendar_supplement.txt, line 5, field service_id: service SAX is deleted on "
                "line 4: a supplement cannot both delete it and add it back");
  FeedCopy dates;
  dates.Edit("calendar_dates_supplement.txt", "CREW,20260308,1,",
             "CREW,20260308,1,\nCREW,20260308,,1");
  EXPECT_EQ(Read(dates.dir.string()).problem,
            dates.dir.string() +
                "/calendar_dates_supplement.txt, line 4, field date: service CREW on 20260308 is "
                "added or changed on line 3: a supplement cannot both delete it and add it back");
}

TEST(TodsWeek, RunsStartingTogetherGoByRunIdNumbersFirst) {
  ScratchFeed feed;
  feed.Write("calendar_dates.txt", "service_id,date,exception_type\nS,20260302,1\nT,20260302,1\n");
  std::string events = kEventsHeader;
  for (const char* run : {"B", "10", "9", "A10", "010", "A9", "2"})
    events += std::string("S,") + run + ",1,x,G,G,05:00:00,13:00:00\n";
  // T's run 9 ties with S's run 9 on both start and id. T's run 1 starts a minute before all
  // others, so it must come first although it is last in the file.
  events += "T,9,1,x,G,G,05:00:00,13:00:00\nT,1,1,x,G,G,04:59:00,13:00:00\n";
  feed.Write("run_events.txt", events);
  const TodsOutcome o = Read(feed.Dir());
  ASSERT_TRUE(o.ok()) << o.problem;
  std::vector<std::string> order;
  for (const TodsRun& r : o.week.runs[1])
    order.push_back(std::string(r.serviceId) + ":" + std::string(r.runId));
  // Ids made of digits go by value and before all others: 2, 9, 10. 010 and 10 have the same
  // value, and 010 comes first although the file lists it later. The rest compare as text, so A10
  // stands before A9 because '1' sorts before '9'.
  EXPECT_EQ(order, (std::vector<std::string>{"T:1", "S:2", "S:9", "T:9", "S:010", "S:10", "S:A10",
                                             "S:A9", "S:B"}));
}

TEST(TodsWeek, APaddedFeedReadsAsATidyOne) {
  FeedCopy feed;
  for (const char* file : {"run_events.txt", "calendar.txt", "calendar_dates.txt",
                           "calendar_supplement.txt", "calendar_dates_supplement.txt"}) {
    // A blank after every unquoted field, and before the first.
    std::string text = ReadAll(feed.dir / file), padded = " ";
    bool quoted = false;
    for (char c : text) {
      // A doubled quote inside a field flips this twice and so leaves it as it was, which means
      // commas and line breaks inside quotes get no padding and the field's text stays unchanged.
      if (c == '"') quoted = !quoted;
      // The blanks go in before the separator and one more after a comma: "WK,102" and its line
      // end become " WK  , 102  ". Header names are padded in the same way.
      if (!quoted && (c == ',' || c == '\n')) padded += "  ";
      padded += c;
      if (!quoted && c == ',') padded += ' ';
    }
    WriteAll(feed.dir / file, padded);
  }
  const TodsOutcome plain = Read(kFeed), padded = Read(feed.dir.string());
  ASSERT_TRUE(padded.ok()) << padded.problem;
  for (int d = 1; d <= 7; ++d) {
    // The sizes must match before the loop below uses one index for both lists; a mismatch ends
    // the test here.
    ASSERT_EQ(padded.week.runs[d].size(), plain.week.runs[d].size()) << d;
    for (std::size_t k = 0; k < plain.week.runs[d].size(); ++k)
      EXPECT_EQ(padded.week.runs[d][k].line, plain.week.runs[d][k].line);
  }
}

// Writes a zip archive of the given members.
void WriteZip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& files) {
  int error = 0;
  // ZIP_TRUNCATE starts from an empty archive even if the file exists, so a test can write the
  // same path again without keeping old members.
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, bytes] : files) {
    // The last argument, 0, leaves the buffer with the caller, and libzip reads it only when the
    // archive is closed. The loop therefore binds by reference: a copy made for each pass would be
    // gone before zip_close.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
  }
  // The archive is written to disk here, so errors in writing show up at this call and not when
  // the members are added.
  ASSERT_EQ(zip_close(archive), 0);
}

std::vector<std::pair<std::string, std::string>> FixtureMembers(const std::string& folder) {
  std::vector<std::pair<std::string, std::string>> members;
  // The prefix must bring its own slash: "gtfs/" gives "gtfs/calendar.txt", and an empty prefix
  // puts the files at the top of the archive. The order of the members is not fixed, so the reader
  // must not depend on it.
  for (const auto& entry : fs::directory_iterator(kFeed))
    members.emplace_back(folder + entry.path().filename().string(), ReadAll(entry.path()));
  return members;
}

TEST(TodsWeek, AZipFeedReadsAsItsFolder) {
  FeedCopy scratch;
  const TodsOutcome plain = Read(kFeed);
  for (const std::string folder : {"", "gtfs/"}) {
    const std::string zip = (scratch.dir / "feed.zip").string();
    auto members = FixtureMembers(folder);
    // A stray file at the top must not stop the reader from finding the feed in "gtfs/", nor count
    // as a second feed.
    members.emplace_back("README.txt", "not a feed file");
    WriteZip(zip, members);
    const TodsOutcome o = Read(zip);
    ASSERT_TRUE(o.ok()) << o.problem;
    EXPECT_EQ(Totals(o.week), Totals(plain.week)) << folder;
    EXPECT_EQ(o.week.runs[1][0].line, plain.week.runs[1][0].line);
    EXPECT_EQ(o.week.source, zip + ":" + folder + "run_events.txt");

    members = FixtureMembers(folder);
    for (auto& [name, bytes] : members)
      if (name.ends_with("calendar.txt")) bytes.replace(bytes.find("20261231"), 8, "2026123");
    WriteZip(zip, members);
    EXPECT_EQ(Read(zip).problem, zip + ":" + folder +
                                     "calendar.txt, line 2, field end_date: \"2026123\" is not a "
                                     "date (YYYYMMDD)");
  }
  const std::string two = (scratch.dir / "two.zip").string();
  auto members = FixtureMembers("a/");
  for (auto& m : FixtureMembers("b/")) members.push_back(m);
  WriteZip(two, members);
  // The reader does not choose between two folders that both hold a feed; it names both and stops.
  EXPECT_EQ(Read(two).problem, two + ": the zip file holds more than one feed (a/ and b/)");

  const std::string none = (scratch.dir / "none.zip").string();
  WriteZip(none, {{"calendar.txt", "x"}});
  // A calendar alone does not make a feed. No folder could be found from run_events.txt, so the
  // message names it at the top of the archive.
  EXPECT_EQ(Read(none).problem, none + ":run_events.txt: the feed has no run_events.txt");

  const std::string text = (scratch.dir / "feed.txt").string();
  WriteAll(text, "not a zip");
  // The words in brackets are libzip's own error text, so they depend on the library.
  EXPECT_EQ(Read(text).problem,
            text + ": the feed is neither a folder nor a zip file (Not a zip archive)");
}

TEST(TodsWeek, AFeedFileThatIsNotARegularFileIsAProblem) {
  struct Case {
    const char* what;
    // The lambdas capture nothing and so convert to this plain function pointer.
    void (*make)(const fs::path&);
    const char* why;
  };
  // Opening a pipe without a writer can block, and /dev/zero never ends, so the reader has to find
  // out the kind of file before it reads the contents. The last link points to its own name, and
  // its reason is the system's text for that error.
  const Case cases[] = {
      {"pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       "it is not a regular file but a pipe, a device or a socket"},
      {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "it is not a regular file but a pipe, a device or a socket"},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, "it is a folder"},
      {"dangling link", [](const fs::path& p) { fs::create_symlink("nowhere.txt", p); },
       "it is a link to nothing"},
      {"looping link", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
       "Too many levels of symbolic links"},
  };
  // Both an optional file and the required one are tried. Even calendar.txt, which a feed may
  // lack, is a problem when its name exists but cannot be read; a dangling link does not count as
  // an absent file.
  for (const Case& c : cases)
    for (const char* file : {"calendar.txt", "run_events.txt"}) {
      FeedCopy feed;
      // The name must be free first, since creating a pipe, link or folder fails where a file
      // already stands.
      fs::remove(feed.dir / file);
      c.make(feed.dir / file);
      const TodsOutcome o = Read(feed.dir.string());
      EXPECT_EQ(o.problem, (feed.dir / file).string() + ": the file cannot be read (" + c.why + ")")
          << c.what;
      EXPECT_EQ(Totals(o.week), std::vector<std::int32_t>(7, 0));
    }
}

TEST(TodsWeek, HostileValuesAreQuotedCutAndEscaped) {
  FeedCopy feed;
  feed.Edit("calendar.txt", "20260101,20261231,WKND",
            "\x1B]0;owned\x07" + std::string(10'000, '1') + ",20261231,WKND");
  // The value is cut after 40 characters, counted before escaping: the escape character, the 8 of
  // "]0;owned", the bell character and 30 digits. Control characters are shown as \x1B and \x07,
  // so a terminal that prints the message does not act on them.
  EXPECT_EQ(Read(feed.dir.string()).problem,
            feed.dir.string() + "/calendar.txt, line 3, field start_date: \"\\x1B]0;owned\\x07" +
                std::string(30, '1') + "...\" is not a date (YYYYMMDD)");
}

class FailingFeed : public FeedFiles {
 public:
  std::string Name(std::string_view file) const override { return "mem:" + std::string(file); }
  // The first file the reader asks for already fails, which tests the path for lack of memory
  // without using up any.
  std::unique_ptr<ByteSource> Open(std::string_view, std::string&) override {
    throw std::bad_alloc();
  }
};

TEST(TodsWeek, RunningOutOfMemoryIsAProblem) {
  FailingFeed feed;
  // This overload takes open feed files, so "mem" is never looked for on disk and appears only as
  // the feed's name in the message. The exception must not leave ReadTodsWeek; it comes back as an
  // ordinary problem.
  const TodsOutcome o = ReadTodsWeek(feed, {"mem", "2026-03-04", {}, {}}, kDayNames);
  EXPECT_EQ(o.problem, "mem: there is not enough memory to read the feed");
}

}  // namespace
}  // namespace quorvel
