// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook module: a report's sheets written with libxlsxwriter in its constant-memory
// mode (each row goes to a temporary file as it is written, so memory stays flat however long
// the report), then the finished workbook copied into the byte destination. Nothing reaches
// the destination before the workbook is complete, and a workbook that cannot be completed
// takes back what it wrote there. No Qt.
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reports/workbook_output.hpp"

namespace quorvel {
namespace {

constexpr std::size_t kCopyBytes = 128 * 1024;
constexpr lxw_row_t kLastRow = 1048575;  // a sheet's rows are numbered from 0 to this
constexpr double kMaxColumnWidth = 80;

// How many characters a UTF-8 text shows: every byte that does not continue a sequence.
std::size_t Characters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The text with every byte that is not part of valid UTF-8 shown as U+FFFD, one character for
// one byte as everywhere else in the program; a workbook holds only valid UTF-8. Null when the
// text is valid as it stands.
const std::string* ValidUtf8(std::string_view text, std::string& scratch) {
  auto sequence = [&](std::size_t at) -> std::size_t {  // length of a valid sequence, or 0
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char c = b(at);
    std::size_t n = c < 0x80                 ? 1
                    : c >= 0xC2 && c <= 0xDF ? 2
                    : c >= 0xE0 && c <= 0xEF ? 3
                    : c >= 0xF0 && c <= 0xF4 ? 4
                                             : 0;
    if (n == 0 || at + n > text.size()) return 0;
    for (std::size_t i = 1; i < n; ++i)
      if ((b(at + i) & 0xC0) != 0x80) return 0;
    if (n == 3 && ((c == 0xE0 && b(at + 1) < 0xA0) || (c == 0xED && b(at + 1) > 0x9F))) return 0;
    if (n == 4 && ((c == 0xF0 && b(at + 1) < 0x90) || (c == 0xF4 && b(at + 1) > 0x8F))) return 0;
    return n;
  };
  std::size_t at = 0;
  while (at < text.size() && sequence(at) != 0) at += sequence(at);
  if (at == text.size()) return nullptr;
  scratch.assign(text.substr(0, at));
  while (at < text.size()) {
    if (const std::size_t n = sequence(at); n != 0) {
      scratch.append(text.substr(at, n));
      at += n;
    } else {
      scratch.append("\xEF\xBF\xBD");
      ++at;
    }
  }
  return &scratch;
}

// A sheet name as the format allows it: at most 31 characters, none of []:*?/\, not empty,
// and not one the workbook has already.
std::string SheetName(std::string_view wanted, const std::vector<std::string>& taken) {
  std::string base;
  std::string scratch;
  const std::string* valid = ValidUtf8(wanted, scratch);
  for (char c : valid ? std::string_view(*valid) : wanted) {
    if (std::string_view("[]:*?/\\").find(c) != std::string_view::npos) c = '_';
    base += c;
  }
  if (base.empty() || base.front() == '\'' || base.back() == '\'') base = "Sheet" + base;
  auto cut = [](std::string text, std::size_t characters) {
    std::size_t count = 0, at = 0;
    for (; at < text.size(); ++at) {
      if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && ++count > characters) break;
    }
    text.resize(at);
    return text;
  };
  std::string name = cut(base, 31);
  for (int n = 2; std::find(taken.begin(), taken.end(), name) != taken.end(); ++n) {
    const std::string suffix = " (" + std::to_string(n) + ")";
    name = cut(base, 31 - suffix.size()) + suffix;
  }
  return name;
}

// A header or footer text: an ampersand starts a code there, so a literal one is doubled.
std::string HeaderText(std::string_view code, std::string_view text) {
  std::string out(code);
  for (char c : text) {
    if (c == '&') out += '&';
    out += c;
  }
  return out;
}

class XlsxOutput : public WorkbookOutput {
 public:
  XlsxOutput(ReportOutput& bytes, std::string title, std::string header)
      : m_bytes(bytes), m_title(std::move(title)), m_header(std::move(header)) {}
  // A workbook never ended is dropped, with its temporary file.
  ~XlsxOutput() override {
    if (m_book != nullptr) {
      m_discard = true;
      (void)Close();
    }
    if (!m_path.empty()) std::remove(m_path.c_str());
  }
  XlsxOutput(const XlsxOutput&) = delete;
  XlsxOutput& operator=(const XlsxOutput&) = delete;

  OutputFault Begin() override {
    if (m_book != nullptr || m_fault != OutputFault::None) return m_fault;
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp");
    path += "/quorvel-workbook-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0) return m_fault = OutputFault::SaveFailed;
    close(fd);
    m_path = path;
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    m_book = workbook_new_opt(m_path.c_str(), &options);
    if (m_book == nullptr) return m_fault = OutputFault::SaveFailed;
    lxw_doc_properties properties = {};
    properties.title = m_title.data();
    std::string scratch;
    if (const std::string* valid = ValidUtf8(m_header, scratch)) m_header = *valid;
    properties.subject = m_header.data();
    workbook_set_properties(m_book, &properties);
    m_bold = workbook_add_format(m_book);
    format_set_bold(m_bold);
    return m_fault;
  }

  OutputFault BeginSheet(std::string_view name, std::span<const std::string_view> header) override {
    if (m_fault != OutputFault::None) return m_fault;
    if (m_book == nullptr) return m_fault = OutputFault::SaveFailed;
    FinishSheet();
    const std::string sheetName = SheetName(name, m_names);
    m_names.push_back(sheetName);
    m_sheet = workbook_add_worksheet(m_book, sheetName.c_str());
    if (m_sheet == nullptr) return m_fault = OutputFault::SaveFailed;
    m_columns = static_cast<lxw_col_t>(std::max<std::size_t>(header.size(), 1));
    m_widths.assign(m_columns, 0);
    m_row = 0;
    for (lxw_col_t c = 0; c < header.size(); ++c) Put(c, WorkbookCell::Text(header[c]), m_bold);
    worksheet_freeze_panes(m_sheet, 1, 0);
    worksheet_repeat_rows(m_sheet, 0, 0);
    worksheet_fit_to_pages(m_sheet, 1, 0);
    const std::string top = HeaderText("&L", m_header) + HeaderText("&C", m_title);
    // The format allows 255 bytes; a long header gives way to the report's name.
    worksheet_set_header(m_sheet,
                         top.size() <= 255 ? top.c_str() : HeaderText("&C", m_title).c_str());
    worksheet_set_footer(m_sheet, "&CPage &P of &N");
    return m_fault;
  }

  OutputFault WriteRow(std::span<const WorkbookCell> cells) override {
    if (m_fault != OutputFault::None) return m_fault;
    if (m_sheet == nullptr || m_row == kLastRow) return m_fault = OutputFault::SaveFailed;
    ++m_row;
    for (lxw_col_t c = 0; c < cells.size(); ++c) Put(c, cells[c], nullptr);
    return m_fault;
  }

  // Completes the workbook (a stopped report's too: the file is a complete workbook) and
  // copies it out; a workbook that cannot be completed is taken back from the destination.
  OutputFault End() override {
    if (m_book == nullptr) return m_fault;
    const OutputFault closed = Close();
    if (m_fault == OutputFault::None) m_fault = closed;
    if (m_fault == OutputFault::None) m_fault = CopyOut();
    std::remove(m_path.c_str());
    m_path.clear();
    if (m_fault != OutputFault::None) {
      m_bytes.Discard();
      return m_fault;
    }
    return m_fault = m_bytes.End();
  }

 private:
  void Put(lxw_col_t column, const WorkbookCell& cell, lxw_format* format) {
    if (column >= m_widths.size()) m_widths.resize(column + 1, 0);
    lxw_error error = LXW_NO_ERROR;
    std::size_t width = 0;
    switch (cell.kind) {
      case WorkbookCell::Kind::Empty:
        return;
      case WorkbookCell::Kind::Number: {
        error = worksheet_write_number(m_sheet, m_row, column, cell.number, format);
        width = std::to_string(static_cast<long long>(cell.number)).size();
        break;
      }
      case WorkbookCell::Kind::Text: {
        const std::string* valid = ValidUtf8(cell.text, m_scratch);
        if (valid == nullptr) {
          m_text.assign(cell.text);
          valid = &m_text;
        }
        error = worksheet_write_string(m_sheet, m_row, column, valid->c_str(), format);
        width = Characters(*valid);
        break;
      }
    }
    if (error != LXW_NO_ERROR) m_fault = OutputFault::SaveFailed;
    m_widths[column] = std::max(m_widths[column], width);
  }

  // The autofilter over the sheet's table and the columns' widths, once its rows are known.
  void FinishSheet() {
    if (m_sheet == nullptr) return;
    const lxw_col_t last = static_cast<lxw_col_t>(m_widths.size() - 1);
    worksheet_autofilter(m_sheet, 0, 0, m_row, last);
    for (lxw_col_t c = 0; c <= last; ++c) {
      // Room for the autofilter's button beside the header's text.
      const double width = std::min(kMaxColumnWidth, static_cast<double>(m_widths[c]) + 3);
      worksheet_set_column(m_sheet, c, c, width, nullptr);
    }
    m_sheet = nullptr;
  }

  // Writes the workbook into its temporary file.
  OutputFault Close() {
    if (m_book == nullptr) return OutputFault::None;
    if (m_discard) {
      // The library has no way to drop a workbook; it writes one nobody reads.
      workbook_close(m_book);
      m_book = nullptr;
      return OutputFault::None;
    }
    FinishSheet();
    if (m_names.empty()) workbook_add_worksheet(m_book, nullptr);
    errno = 0;
    const lxw_error error = workbook_close(m_book);
    m_book = nullptr;
    if (error == LXW_NO_ERROR) return OutputFault::None;
    return errno == ENOSPC ? OutputFault::DiskFull : OutputFault::SaveFailed;
  }

  OutputFault CopyOut() {
    std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(m_path.c_str(), "rb"), &std::fclose);
    if (!in) return OutputFault::SaveFailed;
    std::vector<char> block(kCopyBytes);
    for (;;) {
      const std::size_t got = std::fread(block.data(), 1, block.size(), in.get());
      if (got > 0) {
        if (OutputFault f = m_bytes.WriteText(std::string_view(block.data(), got));
            f != OutputFault::None)
          return f;
      }
      if (got < block.size())
        return std::ferror(in.get()) ? OutputFault::SaveFailed : OutputFault::None;
    }
  }

  ReportOutput& m_bytes;
  std::string m_title;
  std::string m_header;
  std::string m_path;  // the temporary file the library writes
  lxw_workbook* m_book = nullptr;
  lxw_worksheet* m_sheet = nullptr;
  lxw_format* m_bold = nullptr;
  std::vector<std::string> m_names;
  std::vector<std::size_t> m_widths;  // the widest cell of each column, in characters
  lxw_col_t m_columns = 0;
  lxw_row_t m_row = 0;
  std::string m_scratch, m_text;
  OutputFault m_fault = OutputFault::None;
  bool m_discard = false;
};

}  // namespace
}  // namespace quorvel

extern "C" __attribute__((visibility("default"))) quorvel::WorkbookOutput*
QuorvelMakeWorkbookOutput(quorvel::ReportOutput* bytes, const char* title, const char* header) {
  return new quorvel::XlsxOutput(*bytes, title, header);
}
