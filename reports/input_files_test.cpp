// Reading run information and name list lines: line ends, cuts, huge lines, shared files.
#include "reports/input_files.hpp"

#include "reports/report_test_support.hpp"

namespace quorvel::testing {
namespace {

using InputFilesTest = ReportTest;

std::vector<std::string> ReadLines(const std::filesystem::path& p, std::size_t characters) {
  LineReader reader;
  EXPECT_TRUE(reader.Open(p.string()));
  std::vector<std::string> lines;
  while (auto line = reader.ReadLine(characters)) lines.emplace_back(*line);
  return lines;
}

TEST_F(InputFilesTest, LinesEndInLfOrCrLfAndAreCut) {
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
      {"a\rb\n", 7, {"a\rb"}},  // a lone CR is text
      {"a\r\nb\r", 7, {"a", "b"}},  // but a CR ending the file ends its last line
  };
  for (const Case& c : cases) {
    WriteAll(File("in.txt"), c.bytes);
    EXPECT_EQ(ReadLines(File("in.txt"), c.characters), c.lines) << c.bytes;
  }
}

TEST_F(InputFilesTest, AHugeLineIsCutAndTheRestSkipped) {
  std::string bytes(3 * 1024 * 1024, 'z');  // longer than any buffer
  bytes += "\r\nsecond\r\n";
  WriteAll(File("huge.txt"), bytes);
  EXPECT_EQ(ReadLines(File("huge.txt"), 66),
            (std::vector<std::string>{std::string(66, 'z'), "second"}));
}

TEST_F(InputFilesTest, WeekdaysNamingOneFileReadItEachFromTheStart) {
  WriteAll(File("week.txt"), "r1\r\nr2\r\n");
  ReportInputFiles inputs;
  ASSERT_TRUE(inputs.OpenRunInfo(1, File("week.txt").string()));
  ASSERT_TRUE(inputs.OpenRunInfo(2, File("week.txt").string()));
  EXPECT_EQ(*inputs.ReadRunLine(1), "r1");
  EXPECT_EQ(*inputs.ReadRunLine(1), "r2");
  EXPECT_EQ(*inputs.ReadRunLine(2), "r1");
  EXPECT_FALSE(inputs.ReadRunLine(1));
  EXPECT_FALSE(inputs.OpenRunInfo(3, ""));
  EXPECT_FALSE(inputs.OpenRunInfo(3, dir.string()));  // a directory is no file
  EXPECT_FALSE(inputs.OpenNameList(File("missing.txt").string()));
}

}  // namespace
}  // namespace quorvel::testing
