// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV reader on small texts: each case read whole and one byte at a time, so that every
// state of the reader meets a buffer's end.
#include "tods/csv_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorvel {
namespace {

// Runs the CSV reader and the two text helpers on literal inputs and compares exact results. An
// in-memory byte source hands the text out in slices of a chosen size, and a helper drives the
// reader in the order it needs: header, rows until there are no more, then the problem. The
// outcome is flattened to strings, so one comparison checks line numbers, field values and message
// texts together.
class TextSource : public ByteSource {
 public:
  TextSource(std::string text, std::size_t step) : m_text(std::move(text)), m_step(step) {}
  std::optional<std::size_t> Read(char* buffer, std::size_t size) override {
    // The smallest of the buffer, the step and what is left; once the text is used up this is 0,
    // which signals the end. With a step of 1, "b\n7\n" takes four reads of one byte and a fifth
    // of 0.
    const std::size_t n = std::min({size, m_step, m_text.size() - m_at});
    std::copy_n(m_text.data() + m_at, n, buffer);
    m_at += n;
    return n;
  }
  std::string Error() const override { return {}; }

 private:
  std::string m_text;
  std::size_t m_step, m_at = 0;
};

constexpr std::array<std::string_view, 2> kColumns{"a", "b"};

// Each row as "LINE:a|b", or the problem.
std::vector<std::string> Rows(const std::string& text, std::size_t step) {
  TextSource source(text, step);
  CsvReader reader(source, "f.txt", kColumns);
  if (auto p = reader.ReadHeader()) return {*p};
  std::vector<std::string> rows;
  // Fields are views that the next row may overwrite, so each is copied into a string before the
  // reader moves on.
  while (reader.Next())
    rows.push_back(std::to_string(reader.Line()) + ":" + std::string(reader.Field(0)) + "|" +
                   std::string(reader.Field(1)));
  // Next() is false both at the end and after a problem, so good rows come first and the problem
  // last.
  if (reader.problem()) rows.push_back(*reader.problem());
  return rows;
}

struct Case {
  const char* what;
  std::string text;
  std::vector<std::string> rows;
};

TEST(CsvReader, ReadsFieldsLinesAndProblems) {
  const std::string bigField(3 * kMaxCsvField, 'x');
  const Case cases[] = {
      {"blanks around fields and header names", "x, b ,\ta\n 1 , 2\t,z\n", {"2:z|2"}},
      {"blanks in quotes kept, around them not", "a,b\n \" 1 \" ,\"\"\n", {"2: 1 |"}},
      {"doubled quotes and line breaks in quotes",
       "a,b\n\"say \"\"hi\"\"\",\"x\r\ny\nz\"\n3,4\n",
       {"2:say \"hi\"|x\r\ny\nz", "5:3|4"}},
      {"a CR and an LF apart in quotes are two lines",
       "a,b\n\"x\ry\nz\",1\n3,4\n",
       {"2:x\ry\nz|1", "5:3|4"}},
      {"lone CRs end lines, CR LF is one",
       "a,b\r1,2\r\r\n3,4\r\n\r5,6",
       {"2:1|2", "4:3|4", "6:5|6"}},
      {"empty and blank lines are passed over", "\n\na,b\n\n  \n1,2\n\t\n", {"6:1|2"}},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "a,b\n1,2\n",
       {"2:1|2"}},
      {"a column the header lacks is empty", "b\n7\n", {"2:|7"}},
      {"an empty field after one read byte by byte",
       "a,b\n1,22\n3,\n, \n",
       {"2:1|22", "3:3|", "4:|"}},
      {"a long field of another column is passed over", "a,c,b\n1," + bigField + ",2\n", {"2:1|2"}},
      {"a long field of a wanted column",
       "a,b\n1," + bigField + "\n",
       {"f.txt, line 2, field b: the value is longer than 65536 bytes"}},
      {"column named twice",
       "a,b, a\n",
       {"f.txt, line 1: the column a is named twice (fields 1 and 3)"}},
      {"no header", "\n\r\n", {"f.txt, line 1: the header row is missing"}},
      {"field count", "a,b\n1,2,3\n", {"f.txt, line 2: 3 fields where the header row has 2"}},
      {"text after a closing quote",
       "a,b\n\"1\"x,2\n",
       {"f.txt, line 2, field a: a quote stands where it cannot (a field with quotes is quoted "
        "whole, and a quote inside it is doubled)"}},
      {"quote inside an unquoted field",
       "a,b\r1,2\r3,x\"y\r",
       {"2:1|2",
        "f.txt, line 3, field b: a quote stands where it cannot (a field with quotes "
        "is quoted whole, and a quote inside it is doubled)"}},
      {"unclosed quote",
       "a,b\n1,\"2\n\n",
       {"f.txt, line 2, field b: the quoted field is not closed before the end of the file"}},
  };
  // The large step exceeds every text here, so only the reader's buffer limits a read.
  for (const Case& c : cases)
    for (std::size_t step : {std::size_t{1}, std::size_t{1} << 30})
      EXPECT_EQ(Rows(c.text, step), c.rows) << c.what << ", " << step << " bytes a read";
}

TEST(CsvReader, ShownValuesAreCutAndEscaped) {
  EXPECT_EQ(ShownValue("NORTH GARAGE"), "NORTH GARAGE");
  EXPECT_EQ(ShownValue("\x1B]0;owned\x07"), "\\x1B]0;owned\\x07");
  // C2 9B is valid UTF-8 but encodes a control character, so it is escaped like the invalid FF,
  // while the accented letter stays.
  EXPECT_EQ(ShownValue("caf\xC3\xA9 \xC2\x9B \xFF"), "caf\xC3\xA9 \\xC2\\x9B \\xFF");
  EXPECT_EQ(ShownValue(std::string(10'000'000, '9')), std::string(40, '9') + "...");
  // A cut never splits a character.
  std::string accents;
  // Fifty letters of two bytes: the cut keeps 40 characters, which are 80 bytes.
  for (int i = 0; i < 50; ++i) accents += "\xC3\xA9";
  EXPECT_EQ(ShownValue(accents), accents.substr(0, 80) + "...");
}

TEST(CsvField, QuotesOnlyWhatNeedsIt) {
  EXPECT_EQ(CsvField("NORTH GARAGE"), "NORTH GARAGE");
  EXPECT_EQ(CsvField("MAIN ST, NORTH"), "\"MAIN ST, NORTH\"");
  EXPECT_EQ(CsvField("SAID \"THE\""), "\"SAID \"\"THE\"\"\"");
  EXPECT_EQ(CsvField("TWO\r\nLINES"), "\"TWO\r\nLINES\"");
  // Four quotes: the opening one, the doubled one, the closing one.
  EXPECT_EQ(CsvField("\""), "\"\"\"\"");
  EXPECT_EQ(CsvField(""), "");
}

}  // namespace
}  // namespace quorvel
