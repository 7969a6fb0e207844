// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The PDF module: a report's lines drawn on a cairo PDF surface, from glyphs shaped once per
// character where it can and laid out with pango elsewhere, placed by the page geometry the
// printer uses, on the paper the system names. Cairo writes each page as it is ended, so memory
// stays flat however long the report; its bytes go to the byte destination, whose failure ends
// the report like any file failure. No Qt.
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "reports/page_geometry.hpp"
#include "reports/pdf_output.hpp"

namespace quorvel {
namespace {

struct PaperSize {
  double width = 595.276;  // A4, when the system names no paper known here
  double height = 841.89;
};

// The papers a system may name, in points (ISO sizes from their millimetres).
struct NamedPaper {
  std::string_view name;
  PaperSize size;
};
constexpr NamedPaper kPapers[] = {
    {"a3", {841.89, 1190.55}},  {"a4", {595.276, 841.89}},  {"a5", {419.528, 595.276}},
    {"b4", {708.661, 1000.63}}, {"b5", {498.898, 708.661}}, {"letter", {612, 792}},
    {"legal", {612, 1008}},     {"executive", {522, 756}},  {"tabloid", {792, 1224}},
    {"ledger", {1224, 792}},    {"11x17", {792, 1224}},     {"statement", {396, 612}},
    {"halfletter", {396, 612}},
};

// The first word of the paper configuration file that is not a comment.
std::string ConfiguredPaperName() {
  const char* file = std::getenv("PAPERCONF");
  std::ifstream in(file != nullptr && *file != '\0' ? file : "/etc/papersize");
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string word;
    if (words >> word && word.front() != '#') return word;
  }
  return {};
}

// The system's paper as the paper configuration gives it: PAPERSIZE names it, else the paper
// configuration file (PAPERCONF, else /etc/papersize); names in any case. Read here rather than
// through libpaper, whose licence (GPL version 2 only) does not combine with this program's.
PaperSize SystemPaper() {
  const char* variable = std::getenv("PAPERSIZE");
  std::string name = variable != nullptr && *variable != '\0' ? variable : ConfiguredPaperName();
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const NamedPaper& paper : kPapers)
    if (paper.name == name) return paper.size;
  return {};
}

// QUORVEL_PDF_LAYOUT=1 lays out every line, for comparing the two ways of drawing.
bool LayoutOnly() {
  const char* value = std::getenv("QUORVEL_PDF_LAYOUT");
  return value != nullptr && std::string_view(value) == "1";
}

// The text with every byte that is not part of valid UTF-8 shown as U+FFFD, one character for
// one byte as everywhere else in the program; pango takes only valid UTF-8.
const char* ValidUtf8(std::string_view text, std::string& scratch) {
  const char* end = nullptr;
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), &end)) return nullptr;
  scratch.clear();
  while (!text.empty()) {
    g_utf8_validate(text.data(), static_cast<gssize>(text.size()), &end);
    const auto good = static_cast<std::size_t>(end - text.data());
    scratch.append(text.substr(0, good));
    if (good == text.size()) break;
    scratch.append("\xEF\xBF\xBD");
    text.remove_prefix(good + 1);
  }
  return scratch.c_str();
}

// The fixed-pitch fast path. Report lines are fixed-pitch text, nearly always ASCII, and laying
// each one out in full (itemising, bidi, shaping, line breaking) took 25 µs a line: 43 s for
// the biggest signup sheet (1.68 million lines), where a plain cairo program with a glyph cache
// takes 13 s. Here each distinct character is shaped once, through the same layout and so the
// same fonts and fallback fonts, and its glyph kept by code point; a page's lines of such
// characters go to cairo as one glyph run for each font, each glyph at its column times the
// advance, exactly where the layout puts it: 6.4 µs a line, 11 s. A line with any character
// that does not take one cell on its own (a mark, right-to-left or wide text, a script that
// shapes by context, a control, a glyph the fonts lack) is laid out, after what came before it.
class CellGlyphs {
 public:
  explicit CellGlyphs(PangoLayout* layout) : m_layout(layout) {
    m_ascii.fill(Glyph{});
    const Glyph zero = Shape('0');
    m_cell = zero.font >= 0 ? m_width : 0;
  }
  ~CellGlyphs() {
    for (const Font& f : m_fonts) g_object_unref(f.font);
  }
  CellGlyphs(const CellGlyphs&) = delete;
  CellGlyphs& operator=(const CellGlyphs&) = delete;

  // Adds the valid UTF-8 `line` from (x, y), its baseline, to the glyphs to draw; false, having
  // added nothing, when a character of it must be laid out.
  bool Add(cairo_t* cr, std::string_view line, double x, double y) {
    if (m_cell == 0) return false;
    // From where the layout starts: cairo's current point, which keeps 1/256 of a point.
    cairo_move_to(cr, x, y);
    cairo_get_current_point(cr, &x, &y);
    cairo_new_path(cr);
    const std::size_t glyphsBefore = m_glyphs.size(), runsBefore = m_runs.size();
    int column = 0;
    for (std::size_t at = 0; at < line.size(); ++column) {
      const auto byte = static_cast<unsigned char>(line[at]);
      Glyph g;
      if (byte < 0x80) {
        Glyph& cached = m_ascii[byte];
        if (cached.font == kNotShaped) cached = Shape(byte);
        g = cached;
        ++at;
      } else {
        const gunichar c = g_utf8_get_char(line.data() + at);
        at = static_cast<std::size_t>(g_utf8_next_char(line.data() + at) - line.data());
        auto [it, added] = m_others.try_emplace(c);
        if (added) it->second = Shape(c);
        g = it->second;
      }
      if (g.font < 0) {
        m_glyphs.resize(glyphsBefore);
        m_runs.resize(runsBefore);
        return false;
      }
      if (m_runs.empty() || m_runs.back().font != g.font)
        m_runs.push_back({g.font, static_cast<int>(m_glyphs.size())});
      m_glyphs.push_back({g.index, x + static_cast<double>(column * m_cell) / PANGO_SCALE, y});
    }
    return true;
  }

  // Draws the glyphs added since the last time: one glyph run for each font in turn.
  void Draw(cairo_t* cr) {
    if (m_glyphs.empty()) return;
    m_runs.push_back({kLaidOut, static_cast<int>(m_glyphs.size())});
    for (std::size_t r = 0; r + 1 < m_runs.size(); ++r) {
      cairo_set_scaled_font(cr, m_fonts[static_cast<std::size_t>(m_runs[r].font)].scaled);
      cairo_show_glyphs(cr, m_glyphs.data() + m_runs[r].first,
                        m_runs[r + 1].first - m_runs[r].first);
    }
    m_glyphs.clear();
    m_runs.clear();
  }

 private:
  static constexpr int kNotShaped = -2, kLaidOut = -1;
  struct Glyph {
    unsigned long index = 0;
    int font = kNotShaped;  // into m_fonts; or kNotShaped, or kLaidOut
  };
  struct Font {
    PangoFont* font;
    cairo_scaled_font_t* scaled;  // owned by the font
  };
  struct Run {
    int font, first;
  };

  // Scripts whose characters look the same alone and in any neighbourhood.
  static bool PlainScript(gunichar c) {
    switch (g_unichar_get_script(c)) {
      case G_UNICODE_SCRIPT_COMMON:
      case G_UNICODE_SCRIPT_LATIN:
      case G_UNICODE_SCRIPT_GREEK:
      case G_UNICODE_SCRIPT_CYRILLIC:
        return true;
      default:
        return false;
    }
  }

  // The character laid out alone: one glyph one cell wide, left to right, from a font that has
  // it, or kLaidOut.
  Glyph Shape(gunichar c) {
    Glyph g{0, kLaidOut};
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || !PlainScript(c) || g_unichar_ismark(c) ||
        g_unichar_iszerowidth(c) || g_unichar_iswide(c))
      return g;
    char utf8[6];
    const int length = g_unichar_to_utf8(c, utf8);
    pango_layout_set_text(m_layout, utf8, length);
    const PangoLayoutLine* line = pango_layout_get_line_readonly(m_layout, 0);
    if (line == nullptr || line->runs == nullptr || line->runs->next != nullptr) return g;
    const auto* run = static_cast<const PangoGlyphItem*>(line->runs->data);
    if (run->glyphs->num_glyphs != 1 || run->item->analysis.level % 2 != 0) return g;
    const PangoGlyphInfo& info = run->glyphs->glyphs[0];
    if ((info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0 || info.glyph == PANGO_GLYPH_EMPTY ||
        info.geometry.x_offset != 0 || info.geometry.y_offset != 0)
      return g;
    m_width = info.geometry.width;
    if (m_cell != 0 && m_width != m_cell) return g;
    PangoFont* font = run->item->analysis.font;
    std::size_t f = 0;
    while (f < m_fonts.size() && m_fonts[f].font != font) ++f;
    if (f == m_fonts.size()) {
      cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
      if (scaled == nullptr) return g;
      m_fonts.push_back({PANGO_FONT(g_object_ref(font)), scaled});
    }
    return {info.glyph, static_cast<int>(f)};
  }

  PangoLayout* m_layout;
  int m_cell = 0;   // the advance of a cell, in pango units
  int m_width = 0;  // the advance of the glyph shaped last
  std::array<Glyph, 128> m_ascii;
  std::unordered_map<gunichar, Glyph> m_others;
  std::vector<Font> m_fonts;
  std::vector<cairo_glyph_t> m_glyphs;  // the line being drawn, and where each font starts
  std::vector<Run> m_runs;
};

class PdfOutput : public ReportOutput {
 public:
  PdfOutput(ReportOutput& bytes, std::string title) : m_bytes(bytes), m_title(std::move(title)) {}
  // A document never ended is dropped: its bytes no longer go anywhere.
  ~PdfOutput() override {
    m_discard = true;
    Close();
  }
  PdfOutput(const PdfOutput&) = delete;
  PdfOutput& operator=(const PdfOutput&) = delete;

  bool Paged() const override { return true; }

  OutputFault Begin() override {
    if (m_surface != nullptr) return m_fault;
    const PaperSize paper = SystemPaper();
    m_surface =
        cairo_pdf_surface_create_for_stream(&PdfOutput::Write, this, paper.width, paper.height);
    cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_TITLE, m_title.c_str());
    cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_CREATOR, "Quorvel");
    m_cr = cairo_create(m_surface);
    // A font map of the document's own: its fonts and caches go when the document ends.
    m_fonts = pango_cairo_font_map_new();
    PangoContext* context = pango_font_map_create_context(m_fonts);
    // One unit a point, and advances as the font gives them, so columns line up.
    pango_cairo_context_set_resolution(context, 72.0);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // Glyphs where their advances put them, not rounded to whole points: a column is 4.8
    // points at 8 points, and rounding would move the 75th column by 13 points.
    pango_context_set_round_glyph_positions(context, FALSE);
    pango_cairo_update_context(m_cr, context);
    m_layout = pango_layout_new(context);
    g_object_unref(context);  // the layout holds it
    PangoFontDescription* font = pango_font_description_new();
    const std::string family(PageGeometry::kFontFamily);
    pango_font_description_set_family(font, family.c_str());
    pango_font_description_set_absolute_size(font, PageGeometry::kFontPoints * PANGO_SCALE);
    pango_layout_set_font_description(m_layout, font);
    pango_font_description_free(font);
    pango_layout_context_changed(m_layout);
    if (!LayoutOnly()) m_cells = std::make_unique<CellGlyphs>(m_layout);
    cairo_set_source_rgb(m_cr, 0, 0, 0);
    return Status();
  }

  OutputFault WriteLine(std::string_view text) override {
    if (m_fault != OutputFault::None) return m_fault;
    if (!m_pending.empty()) {
      m_pending.append(text);
      const std::string line = std::move(m_pending);
      m_pending.clear();
      return DrawLines(line);
    }
    return DrawLines(text);
  }

  OutputFault WriteText(std::string_view text) override {
    if (m_fault != OutputFault::None) return m_fault;
    m_pending.append(text);
    return OutputFault::None;
  }

  OutputFault BreakPage() override {
    if (m_fault != OutputFault::None) return m_fault;
    if (!m_pending.empty()) {
      const std::string line = std::move(m_pending);
      m_pending.clear();
      if (OutputFault f = DrawLines(line); f != OutputFault::None) return f;
    }
    if (m_lines.Empty()) return OutputFault::None;  // already at the top of a fresh page
    return ShowPage();
  }

  // Ends the document (a stopped report's too: the file is a complete PDF) and writes it out.
  OutputFault End() override {
    if (m_surface == nullptr) return m_fault;
    if (!m_pending.empty() && m_fault == OutputFault::None) {
      const std::string line = std::move(m_pending);
      m_pending.clear();
      (void)DrawLines(line);
    }
    // The last page goes out even when only blank lines are on it, as on the printer.
    if (!m_lines.Empty() && m_fault == OutputFault::None) (void)ShowPage();
    Close();
    if (m_fault != OutputFault::None) return m_fault;
    return m_fault = m_bytes.End();
  }

 private:
  static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<PdfOutput*>(closure);
    if (self->m_discard) return CAIRO_STATUS_WRITE_ERROR;
    if (self->m_fault == OutputFault::None)
      self->m_fault =
          self->m_bytes.WriteText(std::string_view(reinterpret_cast<const char*>(data), length));
    return self->m_fault == OutputFault::None ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
  }

  // The destination's fault, or one of cairo's own (a file it could not form) as a save error.
  OutputFault Status() {
    if (m_fault == OutputFault::None && m_surface != nullptr &&
        cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS)
      m_fault = OutputFault::SaveFailed;
    return m_fault;
  }

  OutputFault ShowPage() {
    if (m_cells) m_cells->Draw(m_cr);
    cairo_show_page(m_cr);
    m_lines.NewPage();
    return Status();
  }

  OutputFault DrawLines(std::string_view text) {
    if (m_surface == nullptr) return OutputFault::SaveFailed;
    for (std::string_view line : SplitTextLines(text)) {
      if (m_lines.Full() && ShowPage() != OutputFault::None) return m_fault;
      if (line.find_first_not_of(' ') != std::string_view::npos) {
        const char* valid = ValidUtf8(line, m_scratch);
        const std::string_view text = valid != nullptr ? std::string_view(m_scratch) : line;
        const double x = PageGeometry::kLeftMarginPoints;
        const double y = PageGeometry::Baseline(m_lines.Current());
        if (!m_cells || !m_cells->Add(m_cr, text, x, y)) {
          if (m_cells) m_cells->Draw(m_cr);  // what is on the page so far goes first
          pango_layout_set_text(m_layout, text.data(), static_cast<int>(text.size()));
          cairo_move_to(m_cr, x, y);
          pango_cairo_show_layout_line(m_cr, pango_layout_get_line_readonly(m_layout, 0));
        }
      }
      m_lines.Placed();
    }
    return Status();
  }

  void Close() {
    m_cells.reset();
    if (m_layout != nullptr) g_object_unref(m_layout);
    if (m_fonts != nullptr) g_object_unref(m_fonts);
    if (m_cr != nullptr) cairo_destroy(m_cr);
    if (m_surface != nullptr) {
      cairo_surface_finish(m_surface);  // writes the fonts, the page tree and the trailer
      (void)Status();
      cairo_surface_destroy(m_surface);
    }
    m_layout = nullptr;
    m_fonts = nullptr;
    m_cr = nullptr;
    m_surface = nullptr;
  }

  ReportOutput& m_bytes;
  std::string m_title;
  cairo_surface_t* m_surface = nullptr;
  cairo_t* m_cr = nullptr;
  PangoFontMap* m_fonts = nullptr;
  PangoLayout* m_layout = nullptr;
  std::unique_ptr<CellGlyphs> m_cells;  // none when every line is laid out
  PageLines m_lines;
  std::string m_pending;  // text written without a line break, drawn with the next line
  std::string m_scratch;
  OutputFault m_fault = OutputFault::None;
  bool m_discard = false;
};

}  // namespace
}  // namespace quorvel

extern "C" __attribute__((visibility("default"))) quorvel::ReportOutput* QuorvelMakePdfOutput(
    quorvel::ReportOutput* bytes, const char* title) {
  return new quorvel::PdfOutput(*bytes, title);
}
