#pragma once
// One CSV file of a feed, read row by row through libcsv (RFC 4180: quoted fields, doubled
// quotes, CR LF or LF, an optional UTF-8 byte-order mark). The header row names the columns;
// every problem is a text naming the file, the line and the field. No Qt.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// The column names of a file's header row.
class CsvHeader {
 public:
  std::vector<std::string> names;
  // The index of a column, or -1 when the file has none of that name.
  int Column(std::string_view name) const;
};

// One data row: its fields by column index, and the line of the file it starts on.
class CsvRow {
 public:
  CsvRow(const std::string& file, const CsvHeader& header, const std::vector<std::string>& fields,
         std::size_t line)
      : line(line), m_file(file), m_header(header), m_fields(fields) {}

  const std::size_t line;

  // The field of a column; empty for a column the file does not have (index -1).
  std::string_view operator[](int column) const {
    return column < 0 ? std::string_view()
                      : std::string_view(m_fields[static_cast<std::size_t>(column)]);
  }
  // "FILE, line N, field NAME: what".
  std::string Problem(int column, std::string_view what) const;
  // "FILE, line N, field NAME: "VALUE" is not what", or "...: the field is empty".
  std::string NotA(int column, std::string_view what) const;
  // "FILE, line N, field NAME: the field is empty".
  std::string Empty(int column) const { return Problem(column, "the field is empty"); }

 private:
  const std::string& m_file;
  const CsvHeader& m_header;
  const std::vector<std::string>& m_fields;
};

// What a step makes of the header or a row: a problem text, or nothing when all is well.
using CsvHeaderStep = std::function<std::optional<std::string>(const CsvHeader&)>;
using CsvRowStep = std::function<std::optional<std::string>(const CsvRow&)>;

// The file `path`, shown in messages as `path` too. Reads the header, then every data row;
// empty lines between rows are passed over. The first problem ends the reading.
std::optional<std::string> ReadCsvFile(const std::string& path, const CsvHeaderStep& header,
                                       const CsvRowStep& row);

// "FILE, line 1: the required column NAME is missing" for the first of `names` the header
// lacks; the columns found go to `columns` in the same order.
std::optional<std::string> RequireColumns(const std::string& file, const CsvHeader& header,
                                          std::initializer_list<std::string_view> names,
                                          std::vector<int>& columns);

// A field quoted as RFC 4180 asks when it holds a comma, a quote or a line break.
std::string CsvField(std::string_view text);

}  // namespace quorvel
