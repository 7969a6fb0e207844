// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the lines of a report go on a printed page: one definition for the print queue and
// the PDF file, so both break pages at the same lines whatever paper either is set to. A page
// holds the tallest page any report asks for, on Letter and on A4 alike. No Qt; drawing is the
// caller's.
#include <string_view>
#include <vector>

namespace quorvel {

struct PageGeometry {
  // The CSV report and the assignment list start a page of their own before every 55th item
  // line (titles and empty lines not counted).
  static constexpr int kItemLinesPerPage = 55;
  // The tallest page a report puts on paper, so that no page is ever cut short of the break the
  // report asks for: an assignment list page with its 55 item lines, the header line and every
  // weekday's title (two lines) and closing empty line. The other reports' pages are shorter:
  // the CSV report's 57 (header, title line, items), the worksheet's 55, the signup sheet's 48.
  static constexpr int kLinesPerPage = 1 + 7 * (2 + 1) + kItemLinesPerPage;

  // Half-inch margins; the lines share what is left of the shorter paper, Letter (792 points
  // high; A4 is 841.89).
  static constexpr double kLeftMarginPoints = 36.0;
  static constexpr double kTopMarginPoints = 36.0;
  static constexpr double kShorterPaperPoints = 792.0;
  static constexpr double kLinePitchPoints =
      (kShorterPaperPoints - 2 * kTopMarginPoints) / kLinesPerPage;
  // The fixed-pitch family and the largest whole size whose lines do not overlap at that pitch
  // (its ascent and descent together are 1.164 of its size); 75 columns, the widest report
  // line, take 361 points.
  static constexpr std::string_view kFontFamily = "monospace";
  static constexpr double kFontPoints = 8.0;
  // From the top of a line's box to its baseline: the font's ascent (0.928 of its size), the
  // line's spare room shared above and below.
  static constexpr double kBaselinePoints =
      (kLinePitchPoints - 1.164 * kFontPoints) / 2 + 0.928 * kFontPoints;

  // The baseline of the line at `lineOnPage` (0 the first), in points from the top of the page.
  static constexpr double Baseline(int lineOnPage) {
    return kTopMarginPoints + lineOnPage * kLinePitchPoints + kBaselinePoints;
  }
};

static_assert(PageGeometry::kLinesPerPage == 77);
static_assert(PageGeometry::kFontPoints * 1.164 <= PageGeometry::kLinePitchPoints);

// The line count of the page being filled: when a line needs a new page first, and when a
// page break the report asks for has nothing to do (the page is still empty).
class PageLines {
 public:
  // Before placing a line: the page is full and the line goes on a new one.
  bool Full() const { return m_line >= PageGeometry::kLinesPerPage; }
  // Nothing is on the current page yet: a page break asked for now starts no page.
  bool Empty() const { return m_line == 0; }
  // The line being placed now, counted from 0 at the top.
  int Current() const { return m_line; }
  void Placed() { ++m_line; }
  void NewPage() { m_line = 0; }

 private:
  int m_line = 0;
};

// The lines of a text, split at CR LF, a lone LF or a lone CR; an empty text is one line.
inline std::vector<std::string_view> SplitTextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

}  // namespace quorvel
