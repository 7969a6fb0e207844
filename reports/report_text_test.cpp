// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The line pieces and the input scanning, each against the plain way of doing the same.
#include "reports/report_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "text/utf8_text.hpp"

namespace quorvel {
namespace {

// Texts of every length a piece takes one way or another (short, each fixed-size move,
// several sixteen-byte moves), each byte telling where it is.
std::vector<std::string> TextsOfEveryLength() {
  std::vector<std::string> texts;
  for (std::size_t n = 0; n <= 40; ++n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += static_cast<char>('A' + (i % 26));
    texts.push_back(text);
  }
  return texts;
}

// The plain CSV cell.
std::string PlainCsvCell(std::string_view text) {
  std::string cell = "\"";
  for (const char c : text) {
    if (c == '"') cell += '"';
    cell += c;
  }
  return cell + '"';
}

// Forms the line in place, between guard bytes that must stay, and appends it; both must be
// `expected`.
template <typename... Pieces>
void ExpectLine(const std::string& expected, const Pieces&... pieces) {
  const std::size_t size = LineSize(pieces...);
  ASSERT_EQ(size, expected.size()) << expected;
  std::string block(size + 32, '#');
  char* end = PutLine(block.data() + 16, pieces...);
  EXPECT_EQ(end, block.data() + 16 + size) << expected;
  EXPECT_EQ(block, std::string(16, '#') + expected + std::string(16, '#'));
  std::string appended = "<";
  AppendLine(appended, pieces...);
  EXPECT_EQ(appended, "<" + expected);
}

TEST(LinePieces, FormEveryLengthAsThePlainConcatenation) {
  for (const std::string& text : TextsOfEveryLength()) {
    ExpectLine(text, text);
    ExpectLine(std::string(text.size(), ' '), Blanks{text.size()});
    ExpectLine("[" + text + "]" + std::string(text.size(), ' ') + "|", "[", text, "]",
               Blanks{text.size()}, "|");
    for (const std::size_t width : {std::size_t{0}, std::size_t{7}, std::size_t{13}})
      ExpectLine(text + std::string(width - std::min(width, text.size()), ' ') + ":",
                 PaddedText(text, width), ":");
    for (const std::size_t width : {std::size_t{0}, std::size_t{6}, std::size_t{7}})
      ExpectLine(text + std::string(width - std::min(width, text.size()), ' '),
                 PaddedNumber(text, width));
    ExpectLine(PlainCsvCell(text), CsvCell(text));
  }
  ExpectLine("", std::string_view());
}

TEST(LinePieces, PadByCharactersAndDoubleTheQuotesOfACsvCell) {
  struct Case {
    std::string text;
    std::size_t width;
    std::string padded;
  };
  const Case pads[] = {
      {"Ren\xC3\xA9", 7, "Ren\xC3\xA9   "},  // a two-byte letter is one character
      {"\xE2\x82\xAC\xE2\x82\xAC", 3, "\xE2\x82\xAC\xE2\x82\xAC "},
      {"\xFF\xFE", 3, "\xFF\xFE "},  // invalid bytes count one each
      {"12345678", 7, "12345678"},   // wider than the width: no cut, no blanks
  };
  for (const Case& c : pads) ExpectLine(c.padded, PaddedText(c.text, c.width));

  // A quote at every place of a text as long as a name and longer.
  std::vector<std::string> quoted = {"\"\"", "Bo \"B\"", "ab\"cd\"ef\"gh\"ij\"kl\"mn\"op"};
  for (std::size_t n = 1; n <= 12; ++n)
    for (std::size_t at = 0; at < n; ++at) {
      std::string text(n, 'a');
      text[at] = '"';
      quoted.push_back(text);
    }
  for (const std::string& text : quoted) {
    ExpectLine(PlainCsvCell(text), CsvCell(text));
    ExpectLine(std::string("1,").append(PlainCsvCell(text)).append(",\"\""), "1,", CsvCell(text),
               ",\"\"");
  }
  EXPECT_EQ(LineSize(CsvCell("a\"b")), 6u);
}

TEST(ItemNumberText, CountsUpInPlaceAndStartsAfreshAfterAGap) {
  ItemNumberText number;
  for (std::int64_t n = 0; n <= 100000; ++n) ASSERT_EQ(number.Of(n), std::to_string(n));
  for (std::int64_t n :
       {std::int64_t{100000}, std::int64_t{7}, std::int64_t{8}, std::int64_t{1999999},
        std::int64_t{2000000}, std::int64_t{-3}, std::int64_t{-2}, std::int64_t{-1},
        std::int64_t{0}, std::int64_t{999999999999}, std::int64_t{1000000000000}, INT64_MIN,
        INT64_MAX, std::int64_t{5}})
    EXPECT_EQ(number.Of(n), std::to_string(n)) << n;
}

TEST(FindLineEnd, FindsTheFirstCrOrLfWhereThePlainSearchDoes) {
  auto plain = [](const std::string& bytes) -> std::ptrdiff_t {
    const auto at =
        std::find_if(bytes.begin(), bytes.end(), [](char c) { return c == '\n' || c == '\r'; });
    return at == bytes.end() ? -1 : at - bytes.begin();
  };
  // Every size up to three sixteen-byte words and a bit, with no line end, or one (or two) at
  // every place, and a byte that is not ASCII before it, after it or nowhere. The byte after
  // `size` is a line end the search must not see.
  for (std::size_t size = 0; size <= 50; ++size) {
    for (std::size_t at = 0; at <= size; ++at) {
      for (const std::string end : {"", "\n", "\r", "\r\n", "\n\r"}) {
        for (const std::ptrdiff_t odd :
             {std::ptrdiff_t{-1}, std::ptrdiff_t{0}, static_cast<std::ptrdiff_t>(at) - 1,
              static_cast<std::ptrdiff_t>(at) + 2}) {
          std::string line(size, 'x');
          line.replace(at, std::min(end.size(), size - at), end.substr(0, size - at));
          if (odd >= 0 && static_cast<std::size_t>(odd) < size && line[odd] == 'x')
            line[odd] = '\xC3';
          const std::string buffer = line + "\n";
          bool ascii = false;
          const char* found = FindLineEnd(buffer.data(), size, ascii);
          const std::ptrdiff_t expected = plain(line);
          ASSERT_EQ(found ? found - buffer.data() : -1, expected) << size << " " << at;
          const std::string before = line.substr(0, expected < 0 ? size : expected);
          const bool plainAscii = std::all_of(before.begin(), before.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x80;
          });
          // Never ASCII when a byte before the end is not; always when no byte is.
          if (!plainAscii) {
            ASSERT_FALSE(ascii) << size << " " << at << " " << odd;
          }
          if (line.find('\xC3') == std::string::npos) {
            ASSERT_TRUE(ascii) << size << " " << at;
          }
        }
      }
    }
  }
}

TEST(CutToCharacters, CutsAndCountsAsThePlainUtf8Functions) {
  std::vector<std::string> texts = TextsOfEveryLength();
  // A letter of two, three and four bytes, an invalid byte and a cut-off sequence at every
  // place of a line as long as a run line, and of one as long as a name.
  for (const std::size_t length : {std::size_t{9}, std::size_t{70}}) {
    for (const std::string odd :
         {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x9A\x8C", "\xFF", "\xE2\x82"}) {
      for (std::size_t at = 0; at <= length; ++at) {
        std::string text(length, 'a');
        text.insert(at, odd);
        texts.push_back(text);
      }
    }
  }
  for (const std::string& text : texts) {
    ASSERT_EQ(CountCharacters(text), CharacterCount(text)) << text;
    for (std::size_t count = 0; count <= 72; ++count)
      ASSERT_EQ(CutToCharacters(text, count), FirstCharacters(text, count)) << text << " " << count;
  }
}

}  // namespace
}  // namespace quorvel
