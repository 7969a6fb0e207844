// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading run information and name list lines: line ends, cuts, huge lines, shared files.
#include "reports/input_files.hpp"

#include <unistd.h>

#include <thread>

#include "tests/support/report_test_support.hpp"

namespace quorvel::testing {
namespace {

using InputFilesTest = ReportTest;

std::vector<std::string> ReadLines(const std::string& name, std::size_t characters) {
  LineReader reader;
  EXPECT_TRUE(reader.Open(name));
  std::vector<std::string> lines;
  for (std::string_view line; reader.Next(characters, line);) lines.emplace_back(line);
  return lines;
}
std::vector<std::string> ReadLines(const std::filesystem::path& p, std::size_t characters) {
  return ReadLines(p.string(), characters);
}

// The lines of bytes read through a pipe, which hands them over in pieces of its own.
std::vector<std::string> ReadLinesThroughPipe(const std::string& bytes, std::size_t characters) {
  int ends[2];
  EXPECT_EQ(::pipe(ends), 0);
  std::thread feeder([&] {
    for (std::size_t at = 0; at < bytes.size();) {
      const ssize_t n = ::write(ends[1], bytes.data() + at, bytes.size() - at);
      if (n <= 0) break;
      at += static_cast<std::size_t>(n);
    }
    ::close(ends[1]);
  });
  std::vector<std::string> lines = ReadLines("/dev/fd/" + std::to_string(ends[0]), characters);
  feeder.join();
  ::close(ends[0]);
  return lines;
}

TEST_F(InputFilesTest, LinesEndInLfCrLfOrALoneCrAndAreCut) {
  struct Case {
    std::string bytes;
    std::size_t characters;
    std::vector<std::string> lines;
  };
  const std::string eighty(80, 'r');
  const Case cases[] = {
      {"a\r\nb\r\n", 7, {"a", "b"}},
      {"a\nb\n", 7, {"a", "b"}},
      {"a\r\nb", 7, {"a", "b"}},  // the last line needs no line end
      {"\r\n\n", 7, {"", ""}},
      {"", 7, {}},
      {"Alexandria\r\nBo\r\n", 7, {"Alexand", "Bo"}},
      {eighty + "\r\nnext\r\n", 66, {std::string(66, 'r'), "next"}},
      {std::string(66, 'q') + "\r\n", 66, {std::string(66, 'q')}},
      {"M\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBCller\n", 7, {"M\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBCll"}},
      {"a\rb\n", 7, {"a", "b"}},  // a lone CR ends a line too
      {"a\rb\rc", 7, {"a", "b", "c"}},
      {"a\r\r\nb\n\r", 7, {"a", "", "b", ""}},
      {"a\r\nb\r", 7, {"a", "b"}},
      {eighty + "\rnext\r", 66, {std::string(66, 'r'), "next"}},
      {std::string("a\0\xFF\rb", 5), 7, {std::string("a\0\xFF", 3), "b"}},  // other bytes stay
  };
  for (const Case& c : cases) {
    WriteAll(File("in.txt"), c.bytes);
    EXPECT_EQ(ReadLines(File("in.txt"), c.characters), c.lines) << c.bytes;
    EXPECT_EQ(ReadLinesThroughPipe(c.bytes, c.characters), c.lines) << c.bytes;
  }
}

TEST_F(InputFilesTest, LinesAcrossTheReadBuffersComeWhole) {
  // Lines of growing length, so that line ends of each kind fall at every place around the
  // edges of the read buffer (a CR LF split across two), from a file and from a pipe; the last
  // one has no line end.
  std::string bytes;
  std::vector<std::string> expected;
  for (int i = 0; bytes.size() < 3 * kInputBufferBytes; ++i) {
    std::string line = std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), 'w');
    bytes += line + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    expected.push_back(line.substr(0, 66));
  }
  bytes += "last";
  expected.emplace_back("last");
  WriteAll(File("windows.txt"), bytes);
  EXPECT_EQ(ReadLines(File("windows.txt"), 66), expected);
  EXPECT_EQ(ReadLinesThroughPipe(bytes, 66), expected);
}

TEST_F(InputFilesTest, AHugeLineIsCutAndTheRestSkipped) {
  std::string bytes(3 * 1024 * 1024, 'z');  // longer than any buffer
  bytes += "\r\nsecond\r\n";
  WriteAll(File("huge.txt"), bytes);
  const std::vector<std::string> expected{std::string(66, 'z'), "second"};
  EXPECT_EQ(ReadLines(File("huge.txt"), 66), expected);
  EXPECT_EQ(ReadLinesThroughPipe(bytes, 66), expected);
}

TEST_F(InputFilesTest, WeekdaysNamingOneFileReadItEachFromTheStart) {
  WriteAll(File("week.txt"), "r1\r\nr2\r\n");
  ReportInputFiles inputs;
  ASSERT_TRUE(inputs.OpenRunInfo(1, File("week.txt").string()));
  ASSERT_TRUE(inputs.OpenRunInfo(2, File("week.txt").string()));
  std::string_view line;
  ASSERT_TRUE(inputs.NextRunLine(1, line));
  EXPECT_EQ(line, "r1");
  ASSERT_TRUE(inputs.NextRunLine(1, line));
  EXPECT_EQ(line, "r2");
  ASSERT_TRUE(inputs.NextRunLine(2, line));
  EXPECT_EQ(line, "r1");
  EXPECT_FALSE(inputs.NextRunLine(1, line));
  EXPECT_FALSE(inputs.OpenRunInfo(3, ""));
  EXPECT_FALSE(inputs.OpenRunInfo(3, dir.string()));  // a directory is no file
  EXPECT_FALSE(inputs.OpenNameList(File("missing.txt").string()));
}

TEST_F(InputFilesTest, AFileRefusedAsADirectoryIsNotLeftOpen) {
  auto openFiles = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator{});
  };
  const auto before = openFiles();
  LineReader reader;
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(reader.Open(dir.string()));
  EXPECT_EQ(openFiles(), before);
}

}  // namespace
}  // namespace quorvel::testing
