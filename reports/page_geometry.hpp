#pragma once
// Where the lines of a report go on a printed page: one definition for the print queue and
// the PDF file, so both break pages at the same lines whatever paper either is set to. The
// page holds as many lines as fit on Letter and on A4 alike. No Qt; drawing is the caller's.
#include <string_view>
#include <vector>

namespace quorvel {

struct PageGeometry {
  // The fixed-pitch family and its size; lines 12 points apart (six to the inch).
  static constexpr std::string_view kFontFamily = "monospace";
  static constexpr double kFontPoints = 10.0;
  static constexpr double kLinePitchPoints = 12.0;
  static constexpr double kLeftMarginPoints = 36.0;
  static constexpr double kTopMarginPoints = 36.0;
  // From the top of a line's box to its baseline.
  static constexpr double kBaselinePoints = 9.5;
  static constexpr int kLinesPerPage = 60;

  // The baseline of the line at `lineOnPage` (0 the first), in points from the top of the page.
  static constexpr double Baseline(int lineOnPage) {
    return kTopMarginPoints + lineOnPage * kLinePitchPoints + kBaselinePoints;
  }
};

// 60 lines and the margins fit on Letter (792 points high), the shorter of the two.
static_assert(PageGeometry::kTopMarginPoints * 2 +
                  PageGeometry::kLinesPerPage * PageGeometry::kLinePitchPoints <=
              792.0);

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
