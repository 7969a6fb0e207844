// Reading through libcsv. The file is handed to the parser one line at a time, so that every
// row knows the line it starts on (a quoted field may hold line breaks, and libcsv itself
// passes over empty lines without a word).
#include "tods/csv_file.hpp"

#include <csv.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace quorvel {
namespace {

// The UTF-8 mark is taken off before parsing; left in, it would become part of the first column's
// name and Column would not find that name.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Blanks are part of a field (RFC 4180): libcsv would trim them from unquoted fields.
int NoSpace(unsigned char) {
  // Zero for every byte tells libcsv that no character counts as a blank.
  return 0;
}

// Receives libcsv's callbacks: OnField gathers the fields, RowEnded passes the first row to the
// header step and each later one to the row step. The first problem is kept and silences the
// callbacks after it. The file name and both steps are held by reference and must outlive the
// object.
class Parse {
 public:
  explicit Parse(const std::string& file, const CsvHeaderStep& header, const CsvRowStep& row)
      : m_file(file), m_headerStep(header), m_rowStep(row) {}

  // Static because libcsv takes plain C callbacks; self carries the object. Slots are reused and
  // never removed, so m_count, not the vector's size, says how many fields the current row has.
  static void OnField(void* bytes, std::size_t size, void* self) {
    auto& p = *static_cast<Parse*>(self);
    if (p.problem) return;
    if (p.m_count == p.m_fields.size()) p.m_fields.emplace_back();
    p.m_fields[p.m_count++].assign(static_cast<const char*>(bytes), size);
  }
  static void OnRowEnd(int, void* self) { static_cast<Parse*>(self)->RowEnded(); }

  // Called before a line goes to the parser: a line that is not empty and comes between rows
  // starts the next row.
  void LineComing(std::size_t line, std::string_view text) {
    if (m_betweenRows && text.find_first_not_of("\r\n") != std::string_view::npos) {
      m_rowLine = line;
      m_betweenRows = false;
    }
  }

  // The field being read when the parser stopped, named by the header where it can be.
  std::string FieldAt(std::size_t line) const {
    std::string where = m_file + ", line " + std::to_string(line) + ", field ";
    // m_count counts finished fields, so it is also the index of the unfinished one: after two
    // fields this names the third column, or says 3 without a header.
    if (m_haveHeader && m_count < m_header.names.size()) return where + m_header.names[m_count];
    return where + std::to_string(m_count + 1);
  }

  bool HaveHeader() const { return m_haveHeader; }
  std::size_t RowLine() const { return m_rowLine; }
  bool InRow() const { return !m_betweenRows; }

  std::optional<std::string> problem;

 private:
  void RowEnded() {
    const std::size_t count = m_count;
    // Reset before any return, so that the next row fills the slots from the start.
    m_count = 0;
    m_betweenRows = true;
    if (problem) return;
    if (!m_haveHeader) {
      m_header.names.assign(m_fields.begin(), m_fields.begin() + static_cast<long>(count));
      m_haveHeader = true;
      problem = m_headerStep(m_header);
      return;
    }
    // This also guards the reused slots: a short row would otherwise show the row step text left
    // over from an earlier one.
    if (count != m_header.names.size()) {
      problem = m_file + ", line " + std::to_string(m_rowLine) + ": " + std::to_string(count) +
                (count == 1 ? " field" : " fields") + " where the header row has " +
                std::to_string(m_header.names.size());
      return;
    }
    problem = m_rowStep(CsvRow(m_file, m_header, m_fields, m_rowLine));
  }

  const std::string& m_file;
  const CsvHeaderStep& m_headerStep;
  const CsvRowStep& m_rowStep;
  CsvHeader m_header;
  bool m_haveHeader = false;
  std::vector<std::string> m_fields;  // kept from row to row, so their buffers are reused
  std::size_t m_count = 0;
  bool m_betweenRows = true;
  std::size_t m_rowLine = 1;
};

class Parser {
 public:
  // CSV_STRICT makes a misplaced quote an error, and CSV_STRICT_FINI makes csv_fini fail on a
  // quoted field still open at the end.
  Parser() { m_ok = csv_init(&m_parser, CSV_STRICT | CSV_STRICT_FINI) == 0; }
  ~Parser() { csv_free(&m_parser); }
  // A copy would share the parser's buffer, and both destructors would free it.
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
  csv_parser* operator->() { return &m_parser; }
  csv_parser* get() { return &m_parser; }
  bool ok() const { return m_ok; }

 private:
  csv_parser m_parser{};
  bool m_ok = false;
};

}  // namespace

// The match is exact, including case. When a name occurs twice the first column wins; -1 means
// there is none.
int CsvHeader::Column(std::string_view name) const {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

std::string CsvRow::Problem(int column, std::string_view what) const {
  std::string text = m_file + ", line " + std::to_string(line);
  // A negative column leaves the field out, for problems of the row as a whole; others must be
  // valid header indexes.
  if (column >= 0) text += ", field " + m_header.names[static_cast<std::size_t>(column)];
  return text.append(": ").append(what);
}

std::string CsvRow::NotA(int column, std::string_view what) const {
  const std::string_view value = (*this)[column];
  // An empty value gets the message for a missing value instead of one quoting nothing.
  if (value.empty()) return Empty(column);
  std::string text = "\"";
  text.append(value).append("\" is not ").append(what);
  return Problem(column, text);
}

std::optional<std::string> ReadCsvFile(const std::string& path, const CsvHeaderStep& header,
                                       const CsvRowStep& row) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return path + ": the file cannot be read (" + std::strerror(errno) + ")";
  // The pieces parsed below are views into this string, so it has to stay unchanged until parsing
  // ends.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return path + ": the file cannot be read";

  Parser parser;
  if (!parser.ok()) return path + ": out of memory";
  csv_set_space_func(parser.get(), NoSpace);
  Parse parse(path, header, row);
  std::string_view text = bytes;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

  for (std::size_t line = 1; !text.empty() && !parse.problem; ++line) {
    const std::size_t lf = text.find('\n');
    // A piece keeps its line feed, which the parser needs to end the row; the last one may have
    // none. "a,b\n1,2" is handed over as "a,b\n" and "1,2".
    const std::string_view piece =
        text.substr(0, lf == std::string_view::npos ? text.size() : lf + 1);
    text.remove_prefix(piece.size());
    parse.LineComing(line, piece);
    // A count below the piece's size means libcsv stopped on an error of its own. A problem set by
    // a step does not stop it; that ends the loop through the loop's condition.
    if (csv_parse(parser.get(), piece.data(), piece.size(), Parse::OnField, Parse::OnRowEnd,
                  &parse) != piece.size() &&
        !parse.problem) {
      if (csv_error(parser.get()) != CSV_EPARSE) return path + ": out of memory";
      return parse.FieldAt(line) +
             ": a quote stands where it cannot (a field with quotes is quoted whole, and a quote "
             "inside it is doubled)";
    }
  }
  if (parse.problem) return parse.problem;
  // A last row without a line break is delivered only here, so the steps can still report a
  // problem. An unclosed quote is reported at the line its row starts on, since the rest of the
  // file was swallowed into the field.
  if (csv_fini(parser.get(), Parse::OnField, Parse::OnRowEnd, &parse) != 0 && !parse.problem)
    return parse.FieldAt(parse.RowLine()) +
           ": the quoted field is not closed before the end of the file";
  if (parse.problem) return parse.problem;
  // Reached by an empty file or one of empty lines only, for which RowEnded never ran.
  if (!parse.HaveHeader()) return path + ", line 1: the header row is missing";
  return std::nullopt;
}

std::optional<std::string> RequireColumns(const std::string& file, const CsvHeader& header,
                                          std::initializer_list<std::string_view> names,
                                          std::vector<int>& columns) {
  // On success columns[i] belongs to the i-th required name, whatever the order in the file. On
  // failure it holds just those found before the missing one.
  columns.clear();
  for (std::string_view name : names) {
    const int column = header.Column(name);
    if (column < 0)
      return file + ", line 1: the required column " + std::string(name) + " is missing";
    columns.push_back(column);
  }
  return std::nullopt;
}

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  // The worst case is a text of quotes only, each doubled, plus the two around it. For a"b the
  // buffer is 8 bytes; csv_write reports 6 and the rest is cut off.
  std::string quoted(text.size() * 2 + 2, '\0');
  quoted.resize(csv_write(quoted.data(), quoted.size(), text.data(), text.size()));
  return quoted;
}

}  // namespace quorvel
