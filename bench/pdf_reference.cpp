// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the PDF benchmark: a text report (form feeds between pages, CR LF line
// ends) drawn as a PDF in the plainest fast way cairo allows, for comparing the report
// writer's PDF with it. The same font (fontconfig's fixed-pitch family, unhinted), the same
// page geometry, each distinct character's glyph looked up once, one glyph run a line at
// column times advance; characters outside the font are not looked for elsewhere.
//   pdf_reference REPORT.txt OUT.pdf [WIDTH HEIGHT]   (paper in points, default A4)
#include <cairo-pdf.h>
#include <cairo.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "reports/page_geometry.hpp"

namespace {

using quorvel::PageGeometry;

class GlyphCache {
 public:
  explicit GlyphCache(cairo_scaled_font_t* font) : m_font(font) { m_ascii.fill(kUnknown); }
  unsigned long Of(const char* utf8, int length, unsigned int codePoint) {
    if (codePoint < 128) {
      unsigned long& g = m_ascii[codePoint];
      if (g == kUnknown) g = Lookup(utf8, length);
      return g;
    }
    auto [it, added] = m_others.try_emplace(codePoint);
    if (added) it->second = Lookup(utf8, length);
    return it->second;
  }

 private:
  static constexpr unsigned long kUnknown = ~0UL;
  unsigned long Lookup(const char* utf8, int length) {
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    unsigned long index = 0;
    if (cairo_scaled_font_text_to_glyphs(m_font, 0, 0, utf8, length, &glyphs, &count, nullptr,
                                         nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count > 0)
      index = glyphs[0].index;
    cairo_glyph_free(glyphs);
    return index;
  }
  cairo_scaled_font_t* m_font;
  std::array<unsigned long, 128> m_ascii{};
  std::unordered_map<unsigned int, unsigned long> m_others;
};

// The length of the UTF-8 sequence starting with `lead` and its code point; a stray byte is one.
int Decode(const unsigned char* s, std::size_t left, unsigned int& codePoint) {
  const unsigned char lead = s[0];
  const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (static_cast<std::size_t>(length) > left || length == 1) {
    codePoint = lead < 0x80 ? lead : 0xFFFD;
    return 1;
  }
  codePoint = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) codePoint = (codePoint << 6) | (s[i] & 0x3F);
  return length;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: %s REPORT.txt OUT.pdf [WIDTH HEIGHT]\n", argv[0]);
    return 2;
  }
  FILE* in = std::fopen(argv[1], "rb");
  if (in == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const double width = argc == 5 ? std::atof(argv[3]) : 595.276;
  const double height = argc == 5 ? std::atof(argv[4]) : 841.89;
  cairo_surface_t* surface = cairo_pdf_surface_create(argv[2], width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, std::string(PageGeometry::kFontFamily).c_str(),
                         CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, PageGeometry::kFontPoints);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  GlyphCache cache(font);
  cairo_text_extents_t zero;
  cairo_scaled_font_text_extents(font, "0", &zero);
  const double advance = zero.x_advance;

  std::vector<cairo_glyph_t> glyphs;
  char* line = nullptr;
  std::size_t capacity = 0;
  int onPage = 0;
  bool pageHasLines = false;
  for (ssize_t got; (got = getline(&line, &capacity, in)) >= 0;) {
    auto n = static_cast<std::size_t>(got);
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) --n;
    std::size_t start = 0;
    if (n > 0 && line[0] == '\f') {
      cairo_show_page(cr);
      onPage = 0;
      start = 1;
    } else if (onPage == PageGeometry::kLinesPerPage) {
      cairo_show_page(cr);
      onPage = 0;
    }
    const double y = PageGeometry::Baseline(onPage++);
    pageHasLines = true;
    glyphs.clear();
    if (std::string_view(line + start, n - start).find_first_not_of(' ') == std::string_view::npos)
      continue;  // nothing to see
    int column = 0;
    const auto* text = reinterpret_cast<const unsigned char*>(line);
    for (std::size_t at = start; at < n; ++column) {
      unsigned int codePoint = 0;
      const int length = Decode(text + at, n - at, codePoint);
      const double x = PageGeometry::kLeftMarginPoints + column * advance;
      glyphs.push_back({cache.Of(line + at, length, codePoint), x, y});
      at += static_cast<std::size_t>(length);
    }
    if (!glyphs.empty()) cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
  }
  if (pageHasLines) cairo_show_page(cr);
  std::free(line);
  std::fclose(in);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok ? 0 : 1;
}
