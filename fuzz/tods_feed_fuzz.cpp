// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the feed reader. Every file is read with the CSV reader and checked against a plain
// reference reading of the whole text (rows, fields by header name, line numbers, and whether
// the file has a problem); then the whole feed is read into a week, which must either hold
// runs and no problem or a problem and no runs.
//
// Input: one byte choosing how many bytes each read hands over (so that rows and fields lie
// across refills), then the five files calendar.txt, calendar_dates.txt,
// calendar_supplement.txt, calendar_dates_supplement.txt and run_events.txt separated by NUL
// bytes; a file left out (fewer parts) is absent from the feed.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.hpp"
#include "tods/csv_file.hpp"
#include "tods/feed_files.hpp"
#include "tods/tods_feed.hpp"

namespace quorvel::fuzz {
namespace {

constexpr std::array<std::string_view, 5> kFiles{"calendar.txt", "calendar_dates.txt",
                                                 "calendar_supplement.txt",
                                                 "calendar_dates_supplement.txt", "run_events.txt"};
// Every column the feed reader reads, and one it does not.
constexpr std::array<std::string_view, 18> kColumns{
    "service_id",     "monday", "tuesday",        "wednesday",      "thursday",    "friday",
    "saturday",       "sunday", "start_date",     "end_date",       "TODS_delete", "date",
    "exception_type", "run_id", "event_sequence", "start_location", "start_time",  "job_type"};

class MemorySource : public ByteSource {
 public:
  MemorySource(std::string_view text, std::size_t step) : m_text(text), m_step(step) {}
  std::optional<std::size_t> Read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min({size, m_step, m_text.size()});
    std::copy_n(m_text.data(), n, buffer);
    m_text.remove_prefix(n);
    return n;
  }
  std::string Error() const override { return {}; }

 private:
  std::string_view m_text;
  std::size_t m_step;
};

class MemoryFeed : public FeedFiles {
 public:
  MemoryFeed(const std::map<std::string, std::string_view>& files, std::size_t step)
      : m_files(files), m_step(step) {}
  std::string Name(std::string_view file) const override { return "feed/" + std::string(file); }
  std::unique_ptr<ByteSource> Open(std::string_view file, std::string&) override {
    const auto at = m_files.find(std::string(file));
    if (at == m_files.end()) return nullptr;
    return std::make_unique<MemorySource>(at->second, m_step);
  }

 private:
  const std::map<std::string, std::string_view>& m_files;
  std::size_t m_step;
};

struct Reading {
  std::vector<std::string> rows;  // "LINE|field|field..." over kColumns
  bool problem = false;
  bool operator==(const Reading&) const = default;
};

// The reference: the rules of the reader's format, spelled out over the whole text.
Reading ReferenceReading(std::string_view text) {
  Reading r;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::size_t i = 0, line = 1;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  // Takes one byte, counting a line for a CR, and for an LF that no CR comes right before.
  auto take = [&]() {
    const char c = text[i];
    if (c == '\r' || (c == '\n' && (i == 0 || text[i - 1] != '\r'))) ++line;
    ++i;
    return c;
  };
  std::vector<std::string> header;
  std::vector<int> slots;
  bool haveHeader = false;
  for (;;) {
    while (i < text.size() && (blank(text[i]) || text[i] == '\r' || text[i] == '\n')) take();
    if (i >= text.size()) break;
    const std::size_t rowLine = line;
    std::vector<std::string> fields;
    for (bool rowEnded = false; !rowEnded;) {
      while (i < text.size() && blank(text[i])) take();
      std::string value;
      if (i < text.size() && text[i] == '"') {
        take();
        for (;;) {
          if (i >= text.size()) {
            r.problem = true;
            return r;
          }
          const char c = take();
          if (c != '"') {
            value += c;
          } else if (i < text.size() && text[i] == '"') {
            value += take();
          } else {
            break;
          }
        }
        while (i < text.size() && blank(text[i])) take();
        if (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
          r.problem = true;
          return r;
        }
      } else {
        while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
          if (text[i] == '"') {
            r.problem = true;
            return r;
          }
          value += take();
        }
        while (!value.empty() && blank(value.back())) value.pop_back();
      }
      if (haveHeader && fields.size() < slots.size() && slots[fields.size()] >= 0 &&
          value.size() > kMaxCsvField) {
        r.problem = true;
        return r;
      }
      fields.push_back(value);
      if (i >= text.size() || text[i] != ',')
        rowEnded = true;
      else
        take();
      if (rowEnded && i < text.size()) take();  // the CR or LF
    }
    if (!haveHeader) {
      haveHeader = true;
      for (std::string& name : fields) {
        if (name.size() > 256) name.resize(256);
        int slot = -1;
        for (std::size_t k = 0; k < kColumns.size(); ++k)
          if (kColumns[k] == name) slot = static_cast<int>(k);
        for (const std::string& before : header)
          if (!name.empty() && before == name) {
            r.problem = true;
            return r;
          }
        header.push_back(name);
        slots.push_back(slot);
      }
      continue;
    }
    if (fields.size() != header.size()) {
      r.problem = true;
      return r;
    }
    std::vector<std::string> wanted(kColumns.size());
    for (std::size_t c = 0; c < fields.size(); ++c)
      if (slots[c] >= 0) wanted[static_cast<std::size_t>(slots[c])] = fields[c];
    std::string row = std::to_string(rowLine);
    for (const std::string& w : wanted) row += "|" + w;
    r.rows.push_back(row);
  }
  if (!haveHeader) r.problem = true;
  return r;
}

Reading ReaderReading(std::string_view text, std::size_t step) {
  Reading r;
  MemorySource source(text, step);
  CsvReader reader(source, "f", kColumns);
  if (reader.ReadHeader()) {
    r.problem = true;
    return r;
  }
  while (reader.Next()) {
    std::string row = std::to_string(reader.Line());
    for (std::size_t k = 0; k < kColumns.size(); ++k) row.append("|").append(reader.Field(k));
    r.rows.push_back(row);
  }
  r.problem = reader.problem().has_value();
  return r;
}

}  // namespace
}  // namespace quorvel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel;
  using namespace quorvel::fuzz;
  InputBytes input(data, size);
  const unsigned choice = input.Byte();
  const std::size_t step = choice == 0 ? std::size_t{1} << 30 : choice;
  std::map<std::string, std::string_view> files;
  for (std::size_t f = 0; f < kFiles.size() && !input.Rest().empty(); ++f)
    files[std::string(kFiles[f])] = input.Until('\0');

  for (const auto& [name, text] : files) {
    const Reading expected = ReferenceReading(text), got = ReaderReading(text, step);
    QUORVEL_FUZZ_CHECK(got.problem == expected.problem);
    // Before a problem the reader may have passed rows the reference gave up before.
    if (!expected.problem) QUORVEL_FUZZ_CHECK(got.rows == expected.rows);
  }

  MemoryFeed feed(files, step);
  static const std::array<std::string, 8> kDayNames{"", "Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
  for (const auto& job : {std::optional<std::string>(), std::optional<std::string>("Operator")}) {
    const TodsOutcome outcome = ReadTodsWeek(feed, {"feed", "2026-03-04", job, {}}, kDayNames);
    const auto totals = outcome.week.RunTotals();
    if (outcome.ok()) {
      for (int d = 1; d <= 7; ++d) {
        QUORVEL_FUZZ_CHECK(totals[static_cast<std::size_t>(d)] <= 99999);
        for (const TodsRun& run : outcome.week.runs[static_cast<std::size_t>(d)])
          QUORVEL_FUZZ_CHECK(run.line.find_first_of("\r\n") == std::string::npos);
      }
    } else {
      QUORVEL_FUZZ_CHECK(outcome.warnings.empty());
      for (int d = 1; d <= 7; ++d) QUORVEL_FUZZ_CHECK(totals[static_cast<std::size_t>(d)] == 0);
    }
  }
  return 0;
}
