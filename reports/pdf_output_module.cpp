// The PDF module: a report's lines drawn with pango on a cairo PDF surface, placed by the
// page geometry the printer uses, on the paper libpaper names. Cairo writes each page as it is
// ended, so memory stays flat however long the report; its bytes go to the byte destination,
// whose failure ends the report like any file failure. No Qt.
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <paper.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "reports/page_geometry.hpp"
#include "reports/pdf_output.hpp"

namespace quorvel {
namespace {

struct PaperSize {
  double width = 595.276;  // A4, when the system names no paper libpaper knows
  double height = 841.89;
};

// The system's paper (PAPERSIZE, then the paper configuration file), in points.
PaperSize SystemPaper() {
  PaperSize size;
  paperinit();
  if (char* name = systempapername(); name != nullptr) {
    if (const struct paper* p = paperinfo(name); p != nullptr) {
      size.width = paperpswidth(p);
      size.height = paperpsheight(p);
    }
    std::free(name);
  }
  paperdone();
  return size;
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
        if (valid != nullptr) {
          pango_layout_set_text(m_layout, valid, static_cast<int>(m_scratch.size()));
        } else {
          pango_layout_set_text(m_layout, line.data(), static_cast<int>(line.size()));
        }
        cairo_move_to(m_cr, PageGeometry::kLeftMarginPoints,
                      PageGeometry::Baseline(m_lines.Current()));
        pango_cairo_show_layout_line(m_cr, pango_layout_get_line_readonly(m_layout, 0));
      }
      m_lines.Placed();
    }
    return Status();
  }

  void Close() {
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
