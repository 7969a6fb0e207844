// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One CSV file of a feed, read as a stream row by row (RFC 4180: quoted fields, doubled
// quotes, CR LF, LF or a lone CR, an optional UTF-8 byte-order mark; blanks around an unquoted
// field or a quoted one are not part of it). Only the columns a reader names are kept, each
// up to a bounded length, so memory does not grow with the file. Every problem is a text
// naming the file, the line and the field. No Qt.
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// Where a file's bytes come from: a regular file, a member of a zip archive, memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes into `buffer`: how many (0 at the end), or nothing after a read error,
  // which `Error()` then says.
  virtual std::optional<std::size_t> Read(char* buffer, std::size_t size) = 0;
  virtual std::string Error() const = 0;
};

// The longest field a reader keeps, in bytes; a longer one is a problem.
inline constexpr std::size_t kMaxCsvField = 64 * 1024;

// A value as messages quote it: cut to a few dozen characters, control characters and bytes
// that are not UTF-8 shown as \xNN, so a hostile value can neither flood nor steer a terminal.
std::string ShownValue(std::string_view value);

// Reads one file. `columns` names the columns the caller wants; rows give their fields in
// that order (empty for a column the header lacks).
class CsvReader {
 public:
  CsvReader(ByteSource& source, std::string file, std::span<const std::string_view> columns);
  ~CsvReader();
  CsvReader(const CsvReader&) = delete;
  CsvReader& operator=(const CsvReader&) = delete;

  // Reads the header row: a problem for a missing header or a column named twice.
  std::optional<std::string> ReadHeader();
  // Whether the header names the wanted column `name`.
  bool Has(std::string_view name) const;
  // "FILE, line 1: the required column NAME is missing" for the first of `names` the header
  // lacks.
  std::optional<std::string> Require(std::span<const std::string_view> names) const;

  // The next data row; false at the end of the file or after a problem (then `problem()`).
  // Empty lines (and lines of blanks only) between rows are passed over.
  bool Next();
  const std::optional<std::string>& problem() const { return m_problem; }

  std::string_view Field(std::size_t k) const { return m_views[k]; }
  std::size_t Line() const { return m_rowLine; }  // the line the row starts on
  const std::string& File() const { return m_file; }

  // "FILE, line N, field COLUMN: what" for the current row.
  std::string Problem(std::string_view column, std::string_view what) const;
  // "FILE, line N: what".
  std::string RowProblem(std::string_view what) const;
  // "...: "VALUE" is not what" (the value as ShownValue gives it), or "...: the field is
  // empty".
  std::string NotA(std::string_view column, std::string_view value, std::string_view what) const;
  std::string Empty(std::string_view column) const { return Problem(column, "the field is empty"); }

 private:
  class Parser;
  std::unique_ptr<Parser> m_parser;
  std::string m_file;
  std::span<const std::string_view> m_columns;
  std::unique_ptr<std::vector<std::string>> m_header;
  std::vector<std::string> m_fields;
  std::vector<std::string_view> m_views;  // the fields of the row, into m_fields or the buffer
  std::vector<bool> m_present;
  std::size_t m_rowLine = 1;
  std::optional<std::string> m_problem;
};

// A field quoted as RFC 4180 asks when it holds a comma, a quote or a line break.
std::string CsvField(std::string_view text);

}  // namespace quorvel
