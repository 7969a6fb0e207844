// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The signup sheet: four boxes a page, one per combination or extra, with the run each working
// day will drive, dealt from the weekday's run information stream in item order.
#include <string>

#include "reports/item_sequence.hpp"
#include "reports/paged_items.hpp"
#include "reports/report_channel.hpp"
#include "reports/report_text.hpp"
#include "reports/report_writers.hpp"

namespace quorvel {
namespace {

constexpr int kItemsPerPage = 4;
constexpr std::string_view kEqualsRule =
    "    ======================================================================";
constexpr std::string_view kDashRule =
    "    ----------------------------------------------------------------------";
constexpr std::string_view kComboLabel = "    Combination #";
// The number and a colon follow the label: "    Combination #12:", while an extra keeps the X, as
// in "    Extra #X3:".
constexpr std::string_view kExtraLabel = "    Extra #X";
constexpr std::string_view kExtraNameLine =
    "    Name:  XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";

}  // namespace

void WriteSignupSheet(ReportChannel& ch) {
  const ReportRequest& s = ch.Request();
  const ScheduleEngine& e = ch.Engine();
  const std::string pageHeader = "        " + s.ReportHeader;
  // Kept outside the box so that the number's text counts on in place from one box to the next.
  ItemNumberText numbers;
  auto opening = [&] { return ch.WriteReportLine(pageHeader); };
  auto box = [&](const ReportItem& item) {
    if (!ch.WriteReportLine(kEqualsRule) ||
        !ch.WriteLineOf(item.extra ? kExtraLabel : kComboLabel, numbers.Of(item.number), ":"))
      return false;

    for (Weekday d = 1; d <= 7; ++d) {
      // Three cases: a combination's day off reads OFF, an extra's other days stay blank, and a
      // working day starts blank until NextRunLine fills it.
      std::string_view run = !item.extra && !item.Works(d) ? "OFF" : "";
      // The weekday's stream is read only for an item that works that day; reading it on a day off
      // would use up a run and shift the later boxes.
      if (item.Works(d) && !ch.NextRunLine(d, run)) return false;
      if (!ch.WriteLineOf("    ", e.DayName[d], ": ", run)) return false;
    }
    if (!ch.WriteReportLine(kDashRule)) return false;

    if (item.extra) {
      if (!ch.WriteReportLine(kExtraNameLine)) return false;
    } else if (s.UseNameList) {
      // Names are taken for combinations alone, so an extra uses none up.
      std::string_view name;
      if (!ch.NextName(name) || !ch.WriteLineOf("    Name: ", name)) return false;
    } else if (!ch.WriteReportLine("    Name:")) {
      return false;
    }
    return true;
  };
  // The two lambdas refer to this function's locals, so they must not be kept past this call.
  FormPagedItems(ch, kItemsPerPage, ch.Result().SignupPageCount, kEqualsRule, opening, box);
}

}  // namespace quorvel
