// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file reader: format, conversions, refusals and the shipped file.
#include "settings_file.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/schedule_engine.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/test_files.hpp"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Checks the settings reader and the copying of its result into the engine, mostly by damaging a
// good file in one place. The data lines of the shipped file are the base: a test changes, cuts or
// extends them, writes them to a scratch folder, reads that file back and compares the fields or
// the exact refusal text. A line's index in the list is the data line number used in the messages,
// so comments and blanks must be dropped first. Reads that could hang or take too much memory run
// in a forked child, which keeps the test process itself out of trouble.
std::vector<std::string> ShippedDataLines() {
  std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/QRVLWIN.INI", std::ios::binary);
  std::vector<std::string> data;
  for (std::string line; std::getline(in, line);) {
    // The CR goes before the test for an empty line; otherwise a blank line ending in CR LF would
    // count as data and shift every later index.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() != '"') data.push_back(line);
  }
  return data;
}

// The refusal of a file that is there but cannot be used.
std::string CorruptFile(const std::string& fullPath) {
  return "Cannot start.  The settings file\r\n" + fullPath +
         "\r\nis corrupt.  Replace it with a clean copy of QRVLWIN.INI,\r\n"
         "and start the calculator again.";
}

// Each test gets its own scratch folder, removed afterwards. Write always uses the same name in
// it, so a second Write replaces the first file, and outcomes must be taken in between.
class SettingsFile : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override { dir = testing::FreshScratchDirectory("quorvel_settings"); }
  void TearDown() override { fs::remove_all(dir); }

  // Ends every line, the last one too, with `eol`. The stream is binary so that the bytes on disk
  // are exactly those given, and it closes on return, so the caller can read the file at once.
  fs::path Write(const std::vector<std::string>& lines, const std::string& eol = "\r\n") {
    const fs::path p = dir / "QRVLWIN.INI";
    std::ofstream out(p, std::ios::binary);
    for (const auto& l : lines) out << l << eol;
    return p;
  }
  // Swaps one data line of the shipped file and reads the result, so a refusal can be traced to
  // that line. `dataLine` counts from 0 and must lie within the shipped data lines, as the index
  // is not checked.
  SettingsOutcome ReadWith(int dataLine, const std::string& text) {
    auto lines = ShippedDataLines();
    lines[static_cast<std::size_t>(dataLine)] = text;
    return ReadSettingsFile(Write(lines));
  }
};

TEST_F(SettingsFile, ShippedFileIsCompleteAndSensible) {
  const SettingsOutcome s = ReadSettingsFile(std::string(QUORVEL_SOURCE_DIR) + "/QRVLWIN.INI");
  ASSERT_TRUE(s.ok) << s.message;
  const SettingsData& d = s.data;
  EXPECT_EQ(d.FirstComboNumber, 1);
  EXPECT_EQ(d.FirstComboDefaultText, "1");
  EXPECT_EQ(d.FirstExtraNumber, 1);
  EXPECT_EQ(d.DefaultHeader, "");
  EXPECT_EQ(d.ReportDestination, 2);
  EXPECT_EQ(d.WorkweekLength, 5);
  EXPECT_EQ(d.MaximizeConsecutive, 0);
  EXPECT_EQ(d.SoundOn, 1);
  EXPECT_EQ(d.ConsecutiveStrategy, 0);
  EXPECT_EQ(d.DayName, (std::array<std::string, 8>{"", "Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"}));
  // The index is the workweek length itself, so the loop runs over 4, 5 and 6 and leaves 0..3
  // alone.
  for (int w = 4; w <= 6; ++w) EXPECT_EQ(d.DefaultExtraDayPriority[w], "3241567");
  // Weekends off come first, then the other consecutive groups, then the splits.
  EXPECT_EQ(d.PatternOrder5[0], 67);
  EXPECT_EQ(d.PatternOrder4[0], 567);
  EXPECT_EQ(d.PatternOrder6[0], 7);
  // A week has seven runs of a given length once a run may pass from Su to Mo, so the first seven
  // places of both rankings must hold runs.
  for (int i = 0; i < 7; ++i) {
    EXPECT_TRUE(IsConsecutive(d.PatternOrder4[i]));
    EXPECT_TRUE(IsConsecutive(d.PatternOrder5[i]));
  }
  // Places 7..20 are the other 14 of the 21 pairs of days off. In the 4-day ranking of 35 codes,
  // the last seven, 28..34, must be the 1-1-1 splits.
  for (int i = 7; i < 21; ++i) EXPECT_FALSE(IsConsecutive(d.PatternOrder5[i]));
  for (int i = 28; i < 35; ++i) EXPECT_TRUE(Is111Split(d.PatternOrder4[i]));
}

TEST_F(SettingsFile, CommentsBlankLinesAndTrailingLinesAreSkipped) {
  auto data = ShippedDataLines();
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < data.size(); ++i) {
    lines.push_back("\" comment before data line " + std::to_string(i));
    lines.push_back("");
    lines.push_back(i == 0 ? "\xff anything at all \"~~~\"" : data[i]);
  }
  lines.push_back("garbage after the last data line");
  lines.push_back("99999999999999");
  const SettingsOutcome s = ReadSettingsFile(Write(lines));
  ASSERT_TRUE(s.ok) << s.message;
  EXPECT_EQ(s.data.PatternOrder6[6], 3);
  EXPECT_EQ(s.data.SoundOn, 1);
  // LF line ends are read the same.
  const SettingsOutcome lf = ReadSettingsFile(Write(data, "\n"));
  ASSERT_TRUE(lf.ok) << lf.message;
  EXPECT_EQ(lf.data.DayName[7], "Su");
}

TEST_F(SettingsFile, EightyDataLinesOrNoFileCannotStart) {
  auto lines = ShippedDataLines();
  lines.resize(80);
  // Found but refused, the file is named by its full path, wherever it is.
  const std::string file = (dir / "QRVLWIN.INI").string();
  const SettingsOutcome s = ReadSettingsFile(Write(lines));
  ASSERT_FALSE(s.ok);
  EXPECT_EQ(s.message, CorruptFile(file));
  // Missing: only a file missing from the current directory sends the user there.
  EXPECT_EQ(ReadSettingsFile(dir / "missing" / "QRVLWIN.INI").message,
            "Cannot start.  The settings file\r\n" + (dir / "missing/QRVLWIN.INI").string() +
                "\r\ndoes not exist.");
  // The next reads depend on the current directory, which belongs to the whole process. The
  // results are gathered first and the directory is put back before the checks, and before
  // TearDown removes the folder.
  const fs::path cwd = fs::current_path();
  fs::current_path(dir.parent_path());
  const std::string missingHere = ReadSettingsFile("QRVLWIN.INI").message;
  const std::string corruptHere = ReadSettingsFile(dir.filename() / "QRVLWIN.INI").message;
  fs::current_path(dir);
  // The short file written above is still in `dir`, so a bare name that does exist must give the
  // corrupt text, not the one about the current directory.
  const std::string corruptByBareName = ReadSettingsFile("QRVLWIN.INI").message;
  fs::current_path(cwd);
  // The parent folder is not this test's own. If a settings file happens to stand there, the read
  // above found it, and the text for a missing file cannot be expected.
  if (!fs::exists(dir.parent_path() / "QRVLWIN.INI")) {
    EXPECT_EQ(missingHere, CannotStartMessage(dir.parent_path().string()));
    EXPECT_NE(missingHere.find("\r\nmissing from the current directory, which is:\r\n" +
                               dir.parent_path().string() + "\r\n\r\n"),
              std::string::npos);
  }
  EXPECT_EQ(corruptHere, CorruptFile(file)) << "a relative name is made full";
  EXPECT_EQ(corruptByBareName, CorruptFile(file));
}

TEST_F(SettingsFile, Conversions) {
  EXPECT_EQ(ReadWith(3, "~~~").data.DefaultHeader, "");
  // Only a line that is exactly "~~~" means the empty header; within a longer text the marks stay,
  // and so do the leading blanks.
  EXPECT_EQ(ReadWith(3, "  Week 12 ~~~").data.DefaultHeader, "  Week 12 ~~~");
  EXPECT_EQ(ReadWith(5, "  4 days").data.WorkweekLength, 4);
  // Numbers are read from the front of the line and rounded: "5.6" gives 6, while "4.5" lies
  // halfway and goes to the even 4. Leading blanks and trailing words do not matter.
  EXPECT_EQ(ReadWith(5, "5.6").data.WorkweekLength, 6);
  EXPECT_EQ(ReadWith(5, "4.5").data.WorkweekLength, 4) << "halves round to even";
  EXPECT_EQ(ReadWith(6, "1").data.MaximizeConsecutive, 1);
  EXPECT_EQ(ReadWith(80, "0").data.SoundOn, 0);
  EXPECT_EQ(ReadWith(81, "1").data.ConsecutiveStrategy, 1);
  EXPECT_EQ(ReadWith(81, "0 tables").data.ConsecutiveStrategy, 0);
  // One line fills two fields. Text without a number gives 0 for the number and is kept whole as
  // the default text, and this is no refusal.
  const SettingsOutcome text = ReadWith(1, "abc");
  ASSERT_TRUE(text.ok);
  EXPECT_EQ(text.data.FirstComboNumber, 0);
  EXPECT_EQ(text.data.FirstComboDefaultText, "abc");
  // Far beyond 16 bits but below the 32-bit limit of 2147483647, so it must arrive unchanged.
  const SettingsOutcome big = ReadWith(2, "2000000000");
  ASSERT_TRUE(big.ok);
  EXPECT_EQ(big.data.FirstExtraNumber, 2000000000);
}

TEST_F(SettingsFile, ValuesOutsideTheirTypesOrTheModelAreRefused) {
  struct Bad {
    int line;
    const char* text;
    const char* says;  // part of the message; empty for the plain Cannot start text
  };
  const Bad cases[] = {
      {1, "3000000000", ""},
      {4, "70000", ""},
      {4, "0", "data line 4 (report destination)\r\nholds \"0\", but it must be 1 (printer)"},
      {5, "7", "data line 5 (workweek length)\r\nholds \"7\", but it must be 4, 5 or 6."},
      {5, "x", "data line 5"},
      {6, "2", "data line 6 (maximize consecutive)"},
      {14, "123",
       "data line 18 (4-day days-off ranking)\r\nholds \"123\", but it must be a code not "
       "already listed"},
      {14, "321", "data line 14"},
      {49, "66", "data line 49 (5-day days-off ranking)"},
      {70, "8", "data line 70 (6-day days-off ranking)"},
      {77, "324156", "data line 77 (4-day extra-day priority)"},
      {78, "1234560", "data line 78"},
      {79, "12345677", "data line 79"},
      {80, "-1", "data line 80 (sound)"},
      {81, "2",
       "data line 81 (consecutive strategy)\r\nholds \"2\", but it must be 0 (exchange tables) or "
       "1 (best possible)."},
      {81, "99999", ""},
  };
  for (const Bad& b : cases) {
    SCOPED_TRACE(::testing::Message() << b.line << " = " << b.text);
    const SettingsOutcome s = ReadWith(b.line, b.text);
    ASSERT_FALSE(s.ok);
    if (*b.says == '\0') {
      EXPECT_EQ(s.message, CorruptFile((dir / "QRVLWIN.INI").string()));
      continue;
    }
    EXPECT_NE(s.message.find(b.says), std::string::npos) << s.message;
    // Four whole lines: the file by its full path, the data line, then what it holds and
    // what it must be.
    const std::string head = "Cannot start.  In the settings file\r\n" +
                             (dir / "QRVLWIN.INI").string() + "\r\ndata line ";
    // Searching backwards from position 0 can only match at the start, so this tests that the
    // message begins with `head`.
    ASSERT_EQ(s.message.rfind(head, 0), 0u) << s.message;
    const std::string rest = s.message.substr(head.size());
    const std::size_t end = rest.find("\r\n");
    ASSERT_NE(end, std::string::npos) << s.message;
    // For workweek "7", `first` is "5 (workweek length)" and `second` is the sentence from "holds"
    // to the full stop. A further line break in `second` would mean an extra line in the message.
    const std::string first = rest.substr(0, end), second = rest.substr(end + 2);
    EXPECT_EQ(first.back(), ')') << first;
    EXPECT_EQ(second.rfind("holds \"", 0), 0u) << second;
    EXPECT_EQ(second.find("\r\n"), std::string::npos) << second;
    EXPECT_EQ(second.back(), '.') << second;
  }
  EXPECT_EQ(ReadWith(5, "7").message, "Cannot start.  In the settings file\r\n" +
                                          (dir / "QRVLWIN.INI").string() +
                                          "\r\ndata line 5 (workweek length)\r\n"
                                          "holds \"7\", but it must be 4, 5 or 6.");
}

TEST_F(SettingsFile, WithoutTheStrategyLineTheTablesAreUsed) {
  auto lines = ShippedDataLines();
  lines.resize(81);
  const SettingsOutcome s = ReadSettingsFile(Write(lines));
  ASSERT_TRUE(s.ok) << s.message;
  EXPECT_EQ(s.data.ConsecutiveStrategy, 0);
  // With it, only that one more line is read.
  lines.push_back("1");
  lines.push_back("garbage after the strategy");
  const SettingsOutcome best = ReadSettingsFile(Write(lines));
  ASSERT_TRUE(best.ok) << best.message;
  EXPECT_EQ(best.data.ConsecutiveStrategy, 1);
}

TEST_F(SettingsFile, ALineTooLongForItsItemIsRefusedDataLineZeroToo) {
  // Exactly the longest line allowed. The limit counts bytes without the line end, so 1024 pass
  // and one more is refused.
  const std::string most(1024, 'h');
  struct Long {
    int line;
    std::string text;
    std::string says;  // empty: the file is read
  };
  const Long cases[] = {
      {0, most, ""},
      {0, std::string(3 << 20, 'x'),
       "data line 0 (title, not used)\r\nholds \"" + std::string(40, 'x') +
           "...\", but it must be at most 1024 bytes long."},
      {3, most, ""},  // and the CR of its CR LF
      {7, std::string("M\0n", 3), ""},
      {3, most + "h",
       "data line 3 (report header)\r\nholds \"" + std::string(40, 'h') +
           "...\", but it must be at most 1024 bytes long."},
      {7, std::string(1 << 20, 'M'), "data line 7 (name of weekday 1)\r\nholds \"MMMM"},
      {50, "12" + std::string(2000, ' '), "data line 50 (5-day days-off ranking)"},
      // Cut where a character starts: 13 three-byte characters, not 40 bytes.
      {79, "\u20AC" + std::string(1100, 'a'),
       "(6-day extra-day priority)\r\nholds \"\u20AC" + std::string(37, 'a') + "...\""},
  };
  for (const Long& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.line << ", " << c.text.size() << " bytes");
    const SettingsOutcome s = ReadWith(c.line, c.text);
    if (c.says.empty()) {
      ASSERT_TRUE(s.ok) << s.message;
      if (c.line == 7) {
        EXPECT_EQ(s.data.DayName[1], c.text);
      } else if (c.line == 3) {
        EXPECT_EQ(s.data.DefaultHeader, most);
      }
    } else {
      ASSERT_FALSE(s.ok);
      EXPECT_NE(s.message.find(c.says), std::string::npos) << s.message;
    }
  }
  // Seen before any value: the first line too long, even before a bad value.
  auto lines = ShippedDataLines();
  lines[5] = "9";
  lines[60] = std::string(5000, '6');
  lines[70] = std::string(5000, '7');
  EXPECT_NE(ReadSettingsFile(Write(lines)).message.find("data line 60"), std::string::npos);
}

#if defined(__SANITIZE_ADDRESS__)
// One compiler family defines a macro for the sanitizer, another answers through __has_feature.
// That query sits in an #if of its own, because a preprocessor without it could not parse the
// expression.
#define QUORVEL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVEL_ASAN 1
#endif
#endif

TEST_F(SettingsFile, AHugeLineIsReadInLittleMemory) {
#ifdef QUORVEL_ASAN
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#else
  // Tens of megabytes in a comment and in a day name, read by a child process that may take
  // only 16 MB more address space than it already has.
  auto lines = ShippedDataLines();
  lines.insert(lines.begin() + 1, '"' + std::string(40 << 20, '0'));
  lines[8] = std::string(40 << 20, '7');
  const fs::path file = Write(lines);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    // The first number in statm is the address space in pages, which already includes the big
    // strings copied by fork. With 16 MB on top, a reader that holds one whole 40 MB line runs
    // out.
    const rlim_t limit = static_cast<rlim_t>(pages * ::sysconf(_SC_PAGESIZE)) + (16 << 20);
    const rlimit space{limit, limit};
    // Set in the child only, as the lowered hard limit would otherwise stay with the later tests.
    // Exit code 3 means the limit could not be set, 2 a wrong outcome and 0 the expected refusal.
    if (::setrlimit(RLIMIT_AS, &space) != 0) ::_exit(3);
    const SettingsOutcome s = ReadSettingsFile(file);
    const bool refused =
        !s.ok && s.message.find("data line 7 (name of weekday 1)") != std::string::npos;
    ::_exit(refused ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Running out of memory can end the child by a signal, in which case there is no exit code to
  // read.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

// What ReadSettingsFile makes of `path` in a child process that has ten seconds: the message,
// "ok", or "hangs".
std::string ReadInAChild(const fs::path& path, const fs::path& result) {
  // A read that blocks would stop the whole test run, so it happens in a child that can be given
  // up on. The child's outcome comes back through the file `result`, since its memory is not
  // shared.
  const pid_t child = ::fork();
  if (child == 0) {
    const SettingsOutcome s = ReadSettingsFile(path);
    testing::WriteAll(result, s.ok ? "ok" : s.message);
    ::_exit(0);
  }
  if (testing::WaitForExit(child, std::chrono::seconds(10)) == -1) return "hangs";
  return testing::ReadAll(result);
}

// A settings file is opened without waiting and read without spinning: a FIFO that no process
// writes and a device are refused with the message; a FIFO with a writer, and a pipe a shell
// hands over as <(...), are read.
TEST_F(SettingsFile, FifosAndDevicesNeverHang) {
  const std::string shipped = testing::ReadAll(QUORVEL_SOURCE_DIR "/QRVLWIN.INI");
  const fs::path fifo = dir / "fifo.ini", result = dir / "result";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string cannotBeRead = "\r\ncannot be read.";
  EXPECT_EQ(ReadInAChild(fifo, result),
            "Cannot start.  The settings file\r\n" + fifo.string() + cannotBeRead);
  EXPECT_EQ(ReadInAChild("/dev/zero", result),
            "Cannot start.  The settings file\r\n/dev/zero" + cannotBeRead);

  // A writer that stays: the reading ends with data line 81, before the end of the file.
  const int writer = ::open(fifo.c_str(), O_RDWR);
  ASSERT_GE(writer, 0);
  const std::string withLine81 = shipped + "0\r\n";
  // Nobody reads yet when the data is written, so a write larger than the FIFO holds would block
  // this process for good.
  ASSERT_LT(withLine81.size(), 65536u);  // all of it fits in the FIFO
  ASSERT_EQ(::write(writer, withLine81.data(), withLine81.size()),
            static_cast<ssize_t>(withLine81.size()));
  EXPECT_EQ(ReadInAChild(fifo, result), "ok");
  ::close(writer);

  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // The write end is closed before the fork; the child would otherwise inherit it. The child does
  // inherit the read end, under the same number, so the /dev/fd path works there.
  ASSERT_EQ(::write(ends[1], shipped.data(), shipped.size()), static_cast<ssize_t>(shipped.size()));
  ::close(ends[1]);
  EXPECT_EQ(ReadInAChild("/dev/fd/" + std::to_string(ends[0]), result), "ok");
  ::close(ends[0]);
}

TEST(ApplySettings, CopiesTheEngineInputs) {
  SettingsData d;
  d.WorkweekLength = 4;
  d.MaximizeConsecutive = 1;
  d.ConsecutiveStrategy = 1;
  d.DayName[1] = "Mon";
  d.PatternOrder4[0] = 567;
  // The three sequences differ in their first digit, so the check on PriorityDigits shows which
  // was picked: workweek 4 gives 7, where 5 would give 3 and 6 would give 1. The engine's digits
  // count from 1.
  d.DefaultExtraDayPriority = {"", "", "", "", "7654321", "3241567", "1234567"};
  ScheduleEngine e;
  ApplySettings(d, e);
  EXPECT_EQ(e.WorkweekLength, 4);
  EXPECT_EQ(e.MaximizeConsecutive, 1);
  EXPECT_EQ(e.ConsecutiveStrategy, 1);
  EXPECT_EQ(e.DayName[1], "Mon");
  EXPECT_EQ(e.PatternOrder4[0], 567);
  EXPECT_EQ(e.PriorityDigits[1], 7);
  EXPECT_EQ(e.PrioritiesValid, 1);
}

}  // namespace
}  // namespace quorvel
