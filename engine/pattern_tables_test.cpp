// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pattern classes and the four exchange tables.
#include "pattern_tables.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace quorvel {
namespace {

// Checks the pattern classes by how many codes each accepts, and the exchange tables by properties
// their rows must have and by rows spelled out as text. Row writes a rule in the given->received
// form that failures print and listed rows are compared with, while SortedDigits and
// ConsecutiveCount measure the two sides of a rule. The tables are constant and only read here, so
// the tests do not depend on each other's order.
std::string Row(const ExchangeRule& r) {
  std::ostringstream s;
  s << r.given[0] << '+' << r.given[1];
  if (r.given[2]) s << '+' << r.given[2];
  s << "->" << r.received[0] << '+' << r.received[1];
  if (r.received[2]) s << '+' << r.received[2];
  return s.str();
}

// Equal strings for both sides of a rule mean each weekday is off equally often: 124+137 and
// 127+134 both give 112347.
std::string SortedDigits(const std::array<PatternCode, 3>& codes) {
  std::string s;
  for (PatternCode c : codes)
    if (c) s += std::to_string(c);
  std::sort(s.begin(), s.end());
  return s;
}

int ConsecutiveCount(const std::array<PatternCode, 3>& codes) {
  return static_cast<int>(std::count_if(codes.begin(), codes.end(),
                                        [](PatternCode c) { return c && IsConsecutive(c); }));
}

TEST(PatternClasses, MatchTheirTables) {
  const auto count = [](int w, bool (*pred)(int)) {
    const auto set = PatternSet(w);
    return std::count_if(set.begin(), set.end(), [pred](PatternCode c) { return pred(c); });
  };
  EXPECT_EQ(PatternSet(4).size(), 35u);
  EXPECT_EQ(PatternSet(5).size(), 21u);
  EXPECT_EQ(PatternSet(6).size(), 7u);
  // The three classes split the set without overlap: 7 + 21 + 7 = 35.
  EXPECT_EQ(count(4, IsConsecutive), 7);
  EXPECT_EQ(count(4, Is21Split), 21);
  EXPECT_EQ(count(4, Is111Split), 7);
  EXPECT_EQ(count(5, IsConsecutive), 7);
  // Ten pairs lie within Monday to Friday and four of them are adjacent, which leaves 6.
  EXPECT_EQ(count(5, IsSplitWeekdays), 6);
  EXPECT_EQ(count(6, IsConsecutive), 0);
  for (int c : {17, 127, 167}) EXPECT_TRUE(IsConsecutive(c)) << c;
  EXPECT_TRUE(IsSplitWeekdays(15));
  EXPECT_FALSE(IsConsecutive(16));
  EXPECT_FALSE(IsSplitWeekdays(16));
  EXPECT_TRUE(IsPatternOfSize(567, 3));
  EXPECT_FALSE(IsPatternOfSize(576, 3));
  EXPECT_FALSE(IsPatternOfSize(11, 2));
}

TEST(ExchangeTables, EveryRowConservesDaysAndGainsConsecutive) {
  const ExchangeTables& t = GetExchangeTables();
  auto check = [](std::span<const ExchangeRule> rows, const char* name) {
    for (const ExchangeRule& r : rows) {
      SCOPED_TRACE(testing::Message() << name << " " << Row(r));
      EXPECT_EQ(SortedDigits(r.given), SortedDigits(r.received));
      // A row that gained nothing could be undone by another, and the engine's loop over the rows
      // might then not end.
      EXPECT_GT(ConsecutiveCount(r.received), ConsecutiveCount(r.given));
      // The engine subtracts the smaller count from both given patterns; the same pattern twice
      // would lose double its count and go negative.
      EXPECT_NE(r.given[0], r.given[1]);
      for (PatternCode g : r.given) {
        if (g) {
          EXPECT_EQ(std::count(r.received.begin(), r.received.end(), g), 0);
        }
      }
    }
  };
  check(t.PairExchangeTable4, "pair4");
  check(t.PairExchangeTable5, "pair5");
  check(t.TripleExchangeTable4, "triple4");
  check(t.TripleExchangeTable5, "triple5");
}

TEST(ExchangeTables, PairTablesHaveTheirRowsInOrder) {
  const ExchangeTables& t = GetExchangeTables();
  // Order matters as much as content: the engine applies rows in table order, and later rows see
  // the moves of earlier ones.
  auto sorted = [](std::span<const ExchangeRule> rows) {
    return std::is_sorted(
        rows.begin(), rows.end(), [](const ExchangeRule& a, const ExchangeRule& b) {
          return std::pair(a.given[0], a.given[1]) < std::pair(b.given[0], b.given[1]);
        });
  };
  EXPECT_TRUE(sorted(t.PairExchangeTable4));
  EXPECT_TRUE(sorted(t.PairExchangeTable5));
  // The number found must equal the array size: fewer would leave zero rows at the end, more would
  // have been dropped.
  EXPECT_EQ(t.pairRowsFound4, 203u);
  EXPECT_EQ(t.pairRowsFound5, 56u);
  EXPECT_EQ(t.unsettledTies, 0);
  const auto& p4 = t.PairExchangeTable4;
  const auto& p5 = t.PairExchangeTable5;
  // Both patterns have Tuesday off; sharing out days 1, 3, 4 and 7 gives two consecutive patterns
  // where only 123 was one before.
  EXPECT_EQ(Row(p4[0]), "123+247->127+234");
  EXPECT_EQ(Row(p4[1]), "123+457->127+345");
  EXPECT_EQ(Row(p4[2]), "123+467->167+234");
  EXPECT_EQ(Row(p4[3]), "124+135->123+145");
  EXPECT_EQ(Row(p4[201]), "357+467->347+567");
  EXPECT_EQ(Row(p4[202]), "367+457->347+567");
  EXPECT_EQ(Row(p5[0]), "12+37->17+23");
  EXPECT_EQ(Row(p5[1]), "13+24->12+34");
  EXPECT_EQ(Row(p5[2]), "13+25->12+35");
  EXPECT_EQ(Row(p5[54]), "46+57->45+67");
  EXPECT_EQ(Row(p5[55]), "47+56->45+67");
  for (const auto& r : p4) EXPECT_NE(r.given[0], 0);
  for (const auto& r : p5) EXPECT_NE(r.given[0], 0);
}

TEST(ExchangeTables, ListedRowsAndTiesAreChosenAsFixed) {
  const ExchangeTables& t = GetExchangeTables();
  auto find = [](std::span<const ExchangeRule> rows, int p1, int p2) -> std::string {
    for (const auto& r : rows)
      if (r.given[0] == p1 && r.given[1] == p2) return Row(r);
    return "none";
  };
  // The last two rows are not in the tie list: 123+456 is the one division of days 1 to 6 with two
  // consecutive patterns.
  const char* rows4[] = {
      "124+137->127+134", "124+235->123+245", "124+236->123+246", "125+137->127+135",
      "125+237->127+235", "126+147->124+167", "126+157->125+167", "126+237->127+236",
      "134+236->123+346", "134+237->123+347", "134+245->124+345", "137+267->167+237",
      "145+346->134+456", "145+356->135+456", "147+267->167+247", "156+267->126+567",
      "156+367->136+567", "156+457->145+567", "157+367->137+567", "157+467->147+567",
      "235+346->236+345", "235+347->237+345", "245+347->247+345", "245+356->235+456",
      "256+457->245+567", "256+467->246+567", "346+457->347+456", "356+467->346+567",
      "124+356->123+456", "135+246->123+456"};
  for (const char* want : rows4) {
    // stoi stops at the plus sign or the arrow; offset 4 skips three digits and the plus.
    const int p1 = std::stoi(want), p2 = std::stoi(std::string(want).substr(4));
    EXPECT_EQ(find(t.PairExchangeTable4, p1, p2), want);
  }
  // 135 and 136 share two days, so the only division gives the same two patterns back and no row
  // exists.
  EXPECT_EQ(find(t.PairExchangeTable4, 135, 136), "none");
  const char* rows5[] = {"13+25->12+35", "13+26->12+36", "14+27->17+24", "14+35->13+45",
                         "15+27->17+25", "15+46->14+56", "16+37->13+67", "16+47->14+67",
                         "24+36->26+34", "24+37->27+34", "25+46->24+56", "26+57->25+67",
                         "35+47->37+45", "36+57->35+67"};
  for (const char* want : rows5) {
    const int p1 = std::stoi(want), p2 = std::stoi(std::string(want).substr(3));
    EXPECT_EQ(find(t.PairExchangeTable5, p1, p2), want);
  }
  EXPECT_EQ(Row(t.TripleExchangeTable4[0]), "125+167+234->123+127+456");
  EXPECT_EQ(Row(t.TripleExchangeTable5[6]), "27+34+56->23+45+67");
}

}  // namespace
}  // namespace quorvel
