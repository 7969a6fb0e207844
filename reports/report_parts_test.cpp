// A report formed in parts on worker threads has exactly the bytes, the outcome and the
// messages of the same report formed line by line, whatever the part size, also when an input
// runs out inside a part.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "reports/report_test_support.hpp"

namespace quorvel::testing {
namespace {

struct Produced {
  ReportOutcome outcome;
  std::string bytes;
  std::vector<std::string> messages;
  int events;
};

class PartsTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    // Weekday lines of every kind a reader meets: CR LF and LF ends, lines to cut at 66
    // characters with multi-byte characters around the cut, an empty line, a very long line.
    std::string weekdays, weekend, names;
    for (int i = 1; i <= 60; ++i) {
      std::string line = "run " + std::to_string(i) + " d\u00E9p\u00F4t";
      if (i % 5 == 0) line.resize(62, 'z'), line.append("\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9");
      if (i % 3 == 0) line.append(70, 'x').append("\u20AC\u20AC");
      if (i == 17) line.clear();
      if (i == 23) line.append(200000, 'y');
      weekdays.append(line).append(i % 2 ? "\r\n" : "\n");
      weekend.append("weekend " + std::to_string(i) + "\r\n");
    }
    for (int i = 1; i <= 120; ++i)
      names.append(i % 7 ? "Op\u00E9r" + std::to_string(i) : "\"Q\" " + std::to_string(i))
          .append(i % 4 ? "\r\n" : "\n");
    WriteAll(File("wk.txt"), weekdays);
    WriteAll(File("we.txt"), weekend);
    WriteAll(File("names.txt"), names);
    for (Weekday d = 1; d <= 7; ++d)
      host.weekdayBox[d] = File(d <= 5 ? "wk.txt" : "we.txt").string();
  }

  Produced Run(int kind, int workers, std::int32_t items, int destination = kToFile) {
    partWorkers = workers;
    partItems = items;
    host.messages.clear();
    host.eventsRun = 0;
    host.clipboard.text.clear();
    std::filesystem::remove(File("OUT.TXT"));
    const ReportOutcome outcome = Produce(kind, destination);
    return {outcome, destination == kToClipboard ? host.clipboard.text : ReadAll(File("OUT.TXT")),
            Messages(), host.eventsRun};
  }

  // The report formed in parts of `items` items by three workers against the same report
  // formed line by line; the parts were really used (events run once a part, not once an item,
  // so with more than an item a part they run less often).
  void ExpectSameInParts(int kind, std::int32_t items) {
    const Produced whole = Run(kind, 0, 0);
    const Produced parts = Run(kind, 3, items);
    EXPECT_EQ(parts.outcome, whole.outcome);
    EXPECT_EQ(parts.messages, whole.messages);
    EXPECT_TRUE(parts.bytes == whole.bytes)
        << "parts " << parts.bytes.size() << " bytes, whole " << whole.bytes.size();
    if (items > 1) {
      EXPECT_LT(parts.events, whole.events);
    }
  }
};

constexpr int kItemReports[] = {kWorksheetReport, kCsvReport, kSignupReport, kAssignmentReport};

TEST_F(PartsTest, EveryItemReportIsTheSameFormedInParts) {
  for (const auto& [runs, workweek] : {std::tuple{std::vector<int>{37, 41, 29, 33, 45, 12, 7}, 5},
                                       std::tuple{std::vector<int>{20, 0, 31, 31, 9, 44, 3}, 4}}) {
    Calculate(runs, workweek);
    for (int kind : kItemReports) {
      for (bool named : {false, true}) {
        for (const auto& [firstCombo, firstExtra] : {std::pair{1, 1}, std::pair{0, 100}}) {
          for (std::int32_t items : {1, 5, 13, 40}) {
            SCOPED_TRACE(::testing::Message()
                         << "kind " << kind << " workweek " << workweek << " names " << named
                         << " first " << firstCombo << "/" << firstExtra << " items " << items);
            settings.SetNameListFile(named ? File("names.txt").string() : "");
            settings.FirstComboNumber = firstCombo;
            settings.FirstExtraNumber = firstExtra;
            settings.ReportHeader = "Parts \"test\"";
            host.header = settings.ReportHeader;
            ExpectSameInParts(kind, items);
          }
        }
      }
    }
  }
}

TEST_F(PartsTest, AnInputThatRunsOutInsideAPartEndsTheReportAtTheSameLine) {
  Calculate({37, 41, 29, 33, 45, 12, 7});
  std::string shortRuns;
  for (int i = 1; i <= 20; ++i) shortRuns += "short " + std::to_string(i) + "\r\n";
  WriteAll(File("short.txt"), shortRuns);
  WriteAll(File("fewnames.txt"), "Ann\r\nBo\r\nCy\r\n");
  struct Case {
    int kind;
    std::string names;  // name list file, or none
    Weekday shortDay;   // a weekday reading short.txt, or 0
  };
  const std::vector<Case> cases = {
      {kSignupReport, "", 2},
      {kAssignmentReport, "", 2},
      {kAssignmentReport, "", 5},
      {kSignupReport, "fewnames.txt", 0},
      {kAssignmentReport, "fewnames.txt", 0},
      {kWorksheetReport, "fewnames.txt", 0},
      {kCsvReport, "fewnames.txt", 0},
      {kWorksheetReport, "/dev/null", 0},  // not a file that can be read again: line by line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "kind " << c.kind << " names " << c.names << " day " << c.shortDay);
    settings.SetNameListFile(c.names.empty() || c.names[0] == '/' ? c.names
                                                                  : File(c.names).string());
    for (Weekday d = 1; d <= 7; ++d)
      host.weekdayBox[d] = File(d == c.shortDay ? "short.txt" : d <= 5 ? "wk.txt" : "we.txt");
    const Produced whole = Run(c.kind, 0, 0);
    const Produced parts = Run(c.kind, 3, 4);
    EXPECT_EQ(whole.outcome, ReportOutcome::Failed);
    EXPECT_EQ(parts.outcome, whole.outcome);
    ASSERT_EQ(whole.messages.size(), 1u);
    EXPECT_EQ(parts.messages, whole.messages);
    EXPECT_TRUE(parts.bytes == whole.bytes)
        << "parts " << parts.bytes.size() << " bytes, whole " << whole.bytes.size();
  }
}

TEST_F(PartsTest, OnTheClipboardAReportInPartsIsTheSameUpToTheLastLineThatFits) {
  Calculate({37, 41, 29, 33, 45, 12, 7});
  settings.SetNameListFile(File("names.txt").string());
  for (int kind : kItemReports) {
    // Room for all of it, then for a third and for about half of it: the report ends with the
    // last whole line (or page break) that fits, with its message.
    clipboardCapacity = kClipboardCapacity;
    const std::size_t size = Run(kind, 0, 0, kToClipboard).bytes.size();
    for (std::size_t capacity : {kClipboardCapacity, size / 3, size / 2 + 7}) {
      SCOPED_TRACE(::testing::Message() << "kind " << kind << " capacity " << capacity);
      clipboardCapacity = capacity;
      const Produced whole = Run(kind, 0, 0, kToClipboard);
      const Produced parts = Run(kind, 3, 5, kToClipboard);
      EXPECT_EQ(parts.outcome, whole.outcome);
      EXPECT_EQ(parts.messages, whole.messages);
      EXPECT_TRUE(parts.bytes == whole.bytes)
          << "parts " << parts.bytes.size() << " bytes, whole " << whole.bytes.size();
      if (capacity < size) {
        EXPECT_EQ(whole.messages, std::vector<std::string>{std::string(kClipboardFullMessage)});
      }
      EXPECT_LT(parts.events, whole.events);
    }
  }
}

TEST_F(PartsTest, AFullDiskEndsAReportInPartsWithItsMessage) {
  Calculate({37, 41, 29, 33, 45, 12, 7});
  std::filesystem::create_symlink("/dev/full", File("FULL.TXT"));
  host.fileName = File("FULL.TXT").string();
  for (int kind : kItemReports) {
    partWorkers = 3;
    partItems = 4;
    host.messages.clear();
    EXPECT_EQ(Produce(kind), ReportOutcome::Failed);
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string(kDiskFullMessage)});
  }
}

}  // namespace
}  // namespace quorvel::testing
