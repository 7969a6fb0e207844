// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test helper for reading back what the tests' PDF print queue produced: is there a default
// queue that writes PDF files, where do they go, and the text of the one a test printed.
// The queues are those of the tests' own print server (scripts/start-cups.sh, started by
// ctest and named by CUPS_SERVER); without it every print test skips, so that no test prints
// on, or changes, the system's printers. Header-only and Qt-free, so any test binary can
// include it.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "reports/page_geometry.hpp"

namespace quorvel::testing {

// The standard output of a shell command, or nothing when it could not run or failed.
inline std::optional<std::string> CommandOutput(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string out;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  if (pclose(pipe) != 0) return std::nullopt;
  return out;
}

// The text with every run of blanks made one blank and blanks at line ends removed:
// pdftotext places words by their position on the page, not by counting blanks.
inline std::string SqueezeBlanks(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ' || out.back() == '\n')) continue;
    if ((c == '\n' || c == '\f') && !out.empty() && out.back() == ' ') out.pop_back();
    out += c;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// True when CUPS_SERVER names the socket of a running print server of the tests' own (a
// path, not a host: the system's server is reached by a host name or by default).
inline bool TestPrintServer() {
  const char* server = std::getenv("CUPS_SERVER");
  struct stat info {};
  return server != nullptr && server[0] == '/' && stat(server, &info) == 0 &&
         S_ISSOCK(info.st_mode);
}

// The tests' print server has this queue.
inline bool TestPrintQueue(const std::string& name) {
  return TestPrintServer() && CommandOutput("lpstat -v '" + name + "' >/dev/null 2>&1");
}

// True when the tests' print server's default queue is the cups-pdf queue, so printed
// documents can be read back from its output directory.
inline bool CupsPdfQueueIsDefault() {
  if (!TestPrintServer()) return false;
  const auto dest = CommandOutput("lpstat -d 2>/dev/null");
  if (!dest || dest->find("system default destination: ") == std::string::npos) return false;
  const std::string name =
      dest->substr(dest->find(": ") + 2, dest->find('\n') - dest->find(": ") - 2);
  const auto device = CommandOutput("lpstat -v '" + name + "' 2>/dev/null");
  return device && device->find("cups-pdf:/") != std::string::npos;
}

// The directory cups-pdf writes this user's documents to ("Out" of its configuration,
// with ${HOME} the user's home directory from the password database).
inline std::filesystem::path CupsPdfOutputDirectory() {
  std::string out = "${HOME}/PDF";
  std::ifstream conf("/etc/cups/cups-pdf.conf");
  for (std::string line; std::getline(conf, line);) {
    if (line.rfind("Out ", 0) == 0) out = line.substr(4);
  }
  const passwd* user = getpwuid(getuid());
  const std::string home = user != nullptr ? user->pw_dir : "/root";
  if (const auto at = out.find("${HOME}"); at != std::string::npos) out.replace(at, 7, home);
  return out;
}

// cups-pdf names a file after the document name with every character outside letters and
// digits turned into "_", cuts long names and may add text of its own after that.
inline std::string CupsPdfFilePrefix(const std::string& documentName) {
  std::string prefix = documentName.substr(0, 40);
  for (char& c : prefix) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!plain) c = '_';
  }
  return prefix;
}

// Removes earlier output for this document name, so the next file is the new one.
inline void RemoveCupsPdfOutput(const std::string& documentName) {
  std::error_code ec;
  const std::string prefix = CupsPdfFilePrefix(documentName);
  for (const auto& entry : std::filesystem::directory_iterator(CupsPdfOutputDirectory(), ec)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) std::filesystem::remove(entry, ec);
  }
}

// The path in single quotes for the shell; a quote inside is closed, escaped and reopened.
inline std::string ShellQuoted(const std::filesystem::path& path) {
  std::string quoted(1, '\'');
  for (char c : path.string()) {
    if (c == '\'')
      quoted.append("'\\''");
    else
      quoted.push_back(c);
  }
  quoted.push_back('\'');
  return quoted;
}

// Waits (up to `limit`) for the PDF of the document to be complete (pdfinfo accepts it) and
// returns its path; nothing when none appeared.
inline std::optional<std::filesystem::path> WaitForCupsPdf(
    const std::string& documentName, std::chrono::seconds limit = std::chrono::seconds(60)) {
  const std::string prefix = CupsPdfFilePrefix(documentName);
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(CupsPdfOutputDirectory(), ec)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) != 0 || entry.path().extension() != ".pdf") continue;
      if (CommandOutput("pdfinfo " + ShellQuoted(entry.path()) + " >/dev/null 2>&1"))
        return entry.path();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return std::nullopt;
}

// The text of the document's PDF as `pdftotext -layout` gives it: pages separated by form
// feeds. Nothing when none appeared.
inline std::optional<std::string> WaitForCupsPdfText(
    const std::string& documentName, std::chrono::seconds limit = std::chrono::seconds(60)) {
  const auto pdf = WaitForCupsPdf(documentName, limit);
  if (!pdf) return std::nullopt;
  return CommandOutput("pdftotext -layout " + ShellQuoted(*pdf) + " - 2>/dev/null");
}

// The pages of a PDF as lines of text, each word put back at the line and the column its
// position on the page gives by the report page geometry (a column is the fixed-pitch font's
// advance, 0.6 of its size); lines without blanks at their ends, no empty lines after the last.
// Nothing when pdftotext rejects the file.
inline std::optional<std::vector<std::vector<std::string>>> PdfLinesByPosition(
    const std::filesystem::path& pdf) {
  const auto tsv = CommandOutput("pdftotext -tsv " + ShellQuoted(pdf) + " - 2>/dev/null");
  if (!tsv) return std::nullopt;
  using Geometry = PageGeometry;
  constexpr double kColumn = 0.60205 * Geometry::kFontPoints;
  std::vector<std::vector<std::string>> pages;
  std::size_t start = tsv->find('\n') + 1;  // after the heading
  for (std::size_t end; (end = tsv->find('\n', start)) != std::string::npos; start = end + 1) {
    std::vector<std::string> fields;
    for (std::size_t at = start, tab; at <= end; at = tab + 1) {
      tab = std::min(tsv->find('\t', at), end);
      fields.push_back(tsv->substr(at, tab - at));
    }
    if (fields.size() < 12) continue;
    if (fields[0] == "1") pages.emplace_back();
    if (fields[0] != "5" || pages.empty()) continue;
    // A word's box starts at its font's ascent above the baseline: about as far as the
    // baseline is below the top of the line.
    const double top = std::stod(fields[7]) - Geometry::kTopMarginPoints;
    const double left = std::stod(fields[6]) - Geometry::kLeftMarginPoints;
    const auto line =
        static_cast<std::size_t>(std::max(0L, std::lround(top / Geometry::kLinePitchPoints)));
    const auto column = static_cast<std::size_t>(std::max(0L, std::lround(left / kColumn)));
    std::vector<std::string>& page = pages.back();
    if (page.size() <= line) page.resize(line + 1);
    std::string& text = page[line];
    // Columns count characters: a line's text so far may hold several bytes to a character.
    std::size_t characters = 0;
    for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
    if (characters < column)
      text.append(column - characters, ' ');
    else if (!text.empty())
      text += ' ';
    text += fields[11];
  }
  return pages;
}

// How many item lines each page of a CSV report or an assignment list holds: a CSV line of a
// combination or an extra (a quoted number, or X and a number), or an assignment line (an ASCII
// label filled to seven columns, a colon and a blank). Titles, rules, headers and empty lines
// are not items.
inline std::vector<int> ItemLinesOnEachPage(const std::vector<std::vector<std::string>>& pages) {
  std::vector<int> counts;
  for (const auto& page : pages) {
    int items = 0;
    for (const std::string& line : page) {
      const bool csv = line.size() > 1 && line[0] == '"' &&
                       (line[1] == 'X' || (line[1] >= '0' && line[1] <= '9'));
      const bool assignment = line.size() > 8 && line.compare(7, 2, ": ") == 0;
      items += csv || assignment;
    }
    counts.push_back(items);
  }
  return counts;
}

// The item lines of each page by the rule of the CSV report and the assignment list: a page of
// its own before every 55th.
inline std::vector<int> RuledItemLines(int itemLines) {
  std::vector<int> counts;
  for (int left = itemLines; left > 0; left -= PageGeometry::kItemLinesPerPage)
    counts.push_back(std::min(left, PageGeometry::kItemLinesPerPage));
  return counts;
}

}  // namespace quorvel::testing
