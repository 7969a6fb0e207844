// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The topic table: its shape, its limits, and the texts whose wording is fixed.
#include "help/help_topics.hpp"

#include <gtest/gtest.h>

#include <string>

#include "text/maker_notice.hpp"

namespace quorvel {
namespace {

// Characters, not bytes: a multi-byte UTF-8 sequence (the middle dot) is one character.
std::size_t CharacterCount(std::string_view line) {
  std::size_t count = 0;
  // UTF-8 continuation bytes have 10 as their top two bits, so masking with 0xC0 leaves 0x80 and
  // they are not counted. The middle dot is the bytes C2 B7: the first counts, the second does
  // not, and "·  CSV" comes to 6 characters from 7 bytes.
  for (unsigned char c : line) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// The expected text with LF line ends turned into CR LF.
std::string WithCrLf(std::string_view text) {
  std::string out;
  for (char c : text) {
    // The raw literals below hold bare LF, while HelpTopicText joins with CR LF. "a\nb" grows from
    // 3 to 4 bytes. The input must not contain CR LF already, or it would get a second CR.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TEST(HelpTopics, NamesAndTitlesInListOrder) {
  // A second copy of the list, independent of kNames, so that an accidental reordering or
  // rewording there shows up. An intended change has to be made in both places.
  const std::array<std::pair<std::string_view, std::string_view>, kHelpTopicCount> expected = {{
      {"Help basics", "Help basics"},
      {"Program basics", "Program basics"},
      {"Glossary", "Glossary"},
      {"About us", "About us"},
      {"Inputs", "Main screen inputs"},
      {"Commands", "Main screen commands"},
      {"Shortcut entry", "Shortcut entry of run totals"},
      {"Workweek lengths", "Workweek lengths"},
      {"Extra days", "Extra-day priority"},
      {"Report basics", "Report basics"},
      {"Report inputs", "Reports screen inputs"},
      {"Report commands", "Reports screen commands"},
      {"CSV format", "CSV report format"},
      {"Signup format", "Signup sheet report format"},
      {"Summary format", "Summary report format"},
      {"Worksheet format", "Worksheet template report format"},
      {"Assignment format", "Assignment list report format"},
      {"File names", "File name extensions"},
      {"Info files", "Information files"},
  }};
  for (int i = 0; i < kHelpTopicCount; ++i) {
    const HelpTopicEntry& topic = HelpTopics()[static_cast<std::size_t>(i)];
    EXPECT_EQ(topic.Name, expected[static_cast<std::size_t>(i)].first) << i;
    EXPECT_EQ(topic.HelpTopicTitle, expected[static_cast<std::size_t>(i)].second) << i;
    // FindHelpTopic returns the first match, so getting i back for every row also proves that no
    // two topics share a list name.
    EXPECT_EQ(FindHelpTopic(topic.Name), i);
  }
  // The lookup is exact: a trailing blank is enough to miss, and an empty name matches nothing
  // because no topic has an empty one.
  EXPECT_EQ(FindHelpTopic("Glossary "), -1);
  EXPECT_EQ(FindHelpTopic(""), -1);
}

TEST(HelpTopics, EveryTextFitsTheTextArea) {
  for (int i = 0; i < kHelpTopicCount; ++i) {
    const auto& lines = HelpTopics()[static_cast<std::size_t>(i)].Lines;
    // Catches an index that neither text function knows, since its span would be empty.
    EXPECT_GE(lines.size(), 1u) << i;
    EXPECT_LE(lines.size(), static_cast<std::size_t>(kHelpMaxLines)) << i;
    for (std::string_view line : lines) {
      // Counted in characters because the bulleted topics contain two-byte dots; a byte count
      // would charge those lines for a column they do not use.
      EXPECT_LE(CharacterCount(line), static_cast<std::size_t>(kHelpMaxLineLength))
          << "topic " << i << ": " << line;
      // A break inside an element would show as two lines while counting as one, which would
      // defeat the line limit above.
      EXPECT_EQ(line.find_first_of("\r\n"), std::string_view::npos) << i;
      // The test for an empty line comes first because back() on an empty view is undefined.
      EXPECT_TRUE(line.empty() || line.back() != ' ') << "trailing blank in topic " << i;
    }
  }
}

TEST(HelpTopics, TextJoinsLinesWithCrLfAndNoBreakAfterTheLast) {
  // The first line has 44 characters, and the two breaks around the empty second line add 4, which
  // gives the 48 compared here.
  EXPECT_EQ(HelpTopicText(17).substr(0, 48),
            "Default file name extensions are as follows:\r\n\r\n");
  for (int i = 0; i < kHelpTopicCount; ++i) {
    const std::string text = HelpTopicText(i);
    std::size_t breaks = 0;
    // Resumes two bytes past each match, beyond the CR LF just found. A topic of n lines must have
    // n - 1 breaks, so a topic of 19 lines yields 18.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2))
      ++breaks;
    EXPECT_EQ(breaks + 1, HelpTopics()[static_cast<std::size_t>(i)].Lines.size()) << i;
    // Also fails for a topic whose last element is empty, as its text would end in the break
    // before that element.
    EXPECT_FALSE(text.ends_with("\r\n")) << i;
  }
  // One step outside the valid range at either end gives an empty text, not a crash.
  EXPECT_EQ(HelpTopicText(-1), "");
  EXPECT_EQ(HelpTopicText(kHelpTopicCount), "");
  EXPECT_EQ(HelpCaption("Glossary"), "Calculator help:  Glossary");
}

// The prose topics open with their fixed first line and have their fixed length.
TEST(HelpTopics, ProseTopicsOpenWithTheirFirstLine) {
  struct Case {
    int topic;
    std::string_view firstLine;
    std::size_t lines;
  };
  // Covers the topics that ProseTopicLines supplies, with just the opening line and the length
  // fixed, so the wording between can change freely. Adding or removing a line there means
  // changing the count here. Topic 0 is counted after the guide's path has been put in.
  const Case cases[] = {
      {0, "To use the help system, click on the topic of your", 19},
      {1, "The calculator allocates crew members throughout the", 17},
      {4, "Main screen inputs and what they do:", 19},
      {5, "Main screen commands and what they do:", 16},
      {6, "You can speed data entry using these keys:", 19},
      {7, "The calculator works with 4-, 5-, or 6-day workweeks.", 13},
      {8, "The calculator tries to assign any needed extra runs", 19},
      {9, "The calculator can produce any of 5 reports:", 17},
      {10, "Reports screen inputs and what they do:", 19},
      {11, "Reports screen commands and what they do:", 18},
      {18, "Before the calculator can prepare a signup sheet or an", 19},
  };
  for (const Case& c : cases) {
    const auto& lines = HelpTopics()[static_cast<std::size_t>(c.topic)].Lines;
    // ASSERT, not EXPECT, because lines[0] below is undefined on an empty span. A failure ends the
    // whole test, and the cases after it are not checked.
    ASSERT_EQ(lines.size(), c.lines) << c.topic;
    EXPECT_EQ(lines[0], c.firstLine) << c.topic;
  }
}

// On the reports screen Enter keeps to its own round of boxes while Tab goes through all of
// them, so the topic must not say the two keys do the same.
TEST(HelpTopics, ReportInputsTellEnterAndTabApart) {
  const std::string text = HelpTopicText(10);
  EXPECT_EQ(text.find("Enter or Tab"), std::string::npos);
  EXPECT_EQ(text.find("Tab or Enter"), std::string::npos);
  // The blank after each key name makes this look for the key used in a sentence, as in "Enter
  // goes round" and "Tab visits".
  EXPECT_NE(text.find("Enter "), std::string::npos);
  EXPECT_NE(text.find("Tab "), std::string::npos);
}

// "Help basics" names the guide where this program finds it (beside an installed program),
// else where this build installs it; a test program finds none beside it.
TEST(HelpTopics, HelpBasicsNamesWhereTheGuideIs) {
  // Passes as long as no guide lies at the matching place relative to the test program, so that
  // GuideFile falls back to the path compiled in.
  EXPECT_EQ(GuideFile(), QUORVEL_GUIDE_FILE);
  const auto& lines = HelpTopics()[0].Lines;
  std::string named;
  // Finds the sentence that introduces the guide, then the ++at in the condition steps past it
  // before anything is appended. Lines are joined without a separator until an empty one or the
  // end, because WithGuideFile cuts a path without dropping a character. If the sentence is
  // reworded, named stays empty and the check below fails.
  for (auto at = std::find(lines.begin(), lines.end(),
                           "Complete instructions are in the User's "
                           "Guide, the file");
       at != lines.end() && ++at != lines.end() && !at->empty();)
    named += *at;
  EXPECT_EQ(named, QUORVEL_GUIDE_FILE);
}

// What a user looks for where they look: the PDF where reports are saved and named, the best
// possible where Maximize consecutive is, the statistics column, a feed's runs.
TEST(HelpTopics, TopicsSayWhatTheirReaderNeeds) {
  const struct {
    int topic;
    const char* says;
  } cases[] = {
      {9, ".pdf"},       {10, ".pdf"},     {4, "Best possible"}, {7, "Best possible"},
      {1, "Statistics"}, {4, "TODS feed"}, {18, "TODS feed"},
  };
  for (const auto& c : cases) {
    std::string text;  // the topic's lines joined by blanks
    // Dropping CR and turning LF into a blank lets a phrase match across a line break: "Best" at
    // the end of one line and "possible" at the start of the next become "Best possible". An
    // indented next line would add its own blanks and prevent the match.
    for (char ch : HelpTopicText(c.topic))
      if (ch != '\r') text += ch == '\n' ? ' ' : ch;
    EXPECT_NE(text.find(c.says), std::string::npos) << c.topic << ": " << c.says;
  }
  // These two wordings must stay out of the report topics.
  EXPECT_EQ(HelpTopicText(9).find("ASCII"), std::string::npos);
  EXPECT_EQ(HelpTopicText(10).find("Any legal file name"), std::string::npos);
}

TEST(HelpTopics, AboutUsIsTheMakersNotice) {
  const auto& lines = HelpTopics()[3].Lines;
  // The lengths must agree before the loop indexes kMakerNotice with positions taken from lines.
  ASSERT_EQ(lines.size(), kMakerNotice.size());
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], kMakerNotice[i]);
}

// Leading blanks and double blanks are part of these texts.
TEST(HelpTopics, FixedTextsAreVerbatim) {
  struct Case {
    int topic;
    std::string_view text;
  };
  // Raw literals need no escapes for the quotes in the CSV sample and keep leading blanks as
  // typed, so indenting these lines to suit the code would break the comparison. The closing
  // parenthesis stands right after the last character, because a line break there would add an
  // ending that HelpTopicText does not produce. The cases are the seven topics FixedTopicLines
  // supplies.
  const Case cases[] = {
      {2, R"(Though the calculator is useful for any crew-scheduling
application, it is designed first for the public
transit industry, and it uses transit-specific
terminology.  The following terms are defined as used
by the calculator:

Combination:  A group of 4, 5, or 6 runs, one each on
   4, 5, or 6 different days of the week, that together
   comprise an operator's workweek.
Extra:  A run on a given day of the week that cannot be
   grouped into a 4-, 5-, or 6-day combination.  Such
   runs will have to be worked on the given day each
   week by the extra board, part-timers, regular
   operators on a day off, etc.
Extra board:  A group of floating substitute operators.
Operator:  A crew member; a person who works a run, or
   has a day off, each day.
Run:  A daily work shift.)"},
      {12, R"(This format is condensed to fit this help screen.

"","Mo","Tu","We","Th","Fr","Sa","Su"
"1","","","","","","OFF","OFF"
"2","OFF","OFF","","","","",""
"X1","","XX","XX","XX","XX","XX","XX"

If you have specified a name list file, the calculator
will show a name with each combination (except extras).)"},
      {13, R"(This format is condensed to fit this help screen.

=======================================================
Combination #1:
Mo: OFF
Tu: (32) 44a 532A 1023A  53b 315P 600P  Hrs 736 Pay 824
We: (32) 44a 532A 1023A  53b 315P 600P  Hrs 736 Pay 824
Th: (32) 44a 532A 1023A  53b 315P 600P  Hrs 736 Pay 824
Fr: (32) 44a 532A 1023A  53b 315P 600P  Hrs 736 Pay 824
Sa: (75) 88a 737A  354P                 Hrs 817 Pay 827
Su: OFF
-------------------------------------------------------
Name:
=======================================================

Page 1 of 3

If you have specified a name list file, the calculator
will show a name with each combination (except extras).)"},
      {14, R"(This format is condensed to fit this help screen.

Runs per day:
Mo: 30
Su: 5
Total runs per week: 100

5-day combinations by days off:
Mo/Tu: 3
Sa/Su: 10
Total 5-day combinations: 19

Extra runs:
Mo: 3
Fr: 1
Total extras: 5

Extra-day priority:   3241567
Calculation strategy: Maximize)"},
      {15, R"(This format is condensed to fit this help screen.

       Mo    Tu    We    Th    Fr    Sa    Su
     -------------------------------------------
     !     !     !     !     !     !     !     !
  1  !     !     !     !     !     ! OFF ! OFF !
     !     !     !     !     !     !     !     !
     -------------------------------------------
     !     !     !     !     !     !     !     !
  X1 !     ! XXX ! XXX ! XXX ! XXX ! XXX ! XXX !
     !     !     !     !     !     !     !     !
     -------------------------------------------

Page 1 of 3

If you have specified a name list file, the calculator
will show a name with each combination (except extras).)"},
      {16, R"(This format is condensed to fit this help screen.

Assignments for Mo:
-------------------------------------------------------
1:  (32) 44a 532A 1023A  53b 315P 600P  Hrs 736 Pay 824
2:  OFF
X1: (75) 88a 737A  354P                 Hrs 817 Pay 827

Assignments for Tu:
-------------------------------------------------------
1:  (32) 44a 532A 1023A  53b 315P 600P  Hrs 736 Pay 824
2:  (75) 88a 737A  354P                 Hrs 817 Pay 827

If you have specified a name list file, the calculator
will show a name instead of a number with each run
(except extras).)"},
      {17, R"(Default file name extensions are as follows:

·  CSV files:         .CSV
·  Summary files:     .RSS
·  Worksheet files:   .RSW
·  Signup sheets:     .SUS
·  Assignment lists:  .ASG

To override a default, specify the extension of
your choice.  If you want your file not to have an
extension, type a period (.) at the end of the name.

A name ending in .pdf (or .PDF) saves the report as
a PDF file of the pages printing would give, and one
ending in .xlsx (or .XLSX) as a spreadsheet workbook.)"},
  };
  // Compares the whole text at once, so line order, empty lines and blanks all count; the topic
  // number in the message tells which one differs.
  for (const Case& c : cases) EXPECT_EQ(HelpTopicText(c.topic), WithCrLf(c.text)) << c.topic;
}

}  // namespace
}  // namespace quorvel
