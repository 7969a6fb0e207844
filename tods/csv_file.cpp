// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV reader: a byte-at-a-time state machine that takes plain stretches of a field in one
// step. It holds one buffer of the file, the header's names and the wanted fields of one
// row, so a huge field or file costs time in proportion to its size and no more memory.
#include "tods/csv_file.hpp"

#include <cstdio>
#include <unordered_map>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quorvel {
namespace {

constexpr std::size_t kBufferSize = 256 * 1024;
constexpr std::size_t kMaxHeaderName = 256;  // longer names are cut: no wanted name is as long
constexpr std::size_t kMaxColumns = 10000;
constexpr std::size_t kShownCharacters = 40;

// Where the bytes that end a stretch of plain field bytes are (a quote, a line break, and for
// an unquoted field a comma), found 64 bytes at a time as bit masks. The next one from a
// position is then a shift and a count of trailing zeros on a mask at hand: a loop that
// looked at the bytes from each field's start would wait on every field's end before it could
// look for the next.
class EndFinder {
 public:
  static constexpr std::size_t kBlock = 64;

  // The bytes [begin, end); up to kBlock bytes after `end` must be readable.
  void Reset(const char* begin, const char* end) {
    m_begin = begin;
    m_end = end;
    m_base = nullptr;
  }

  // The first end at or after `p`, or the end of the bytes.
  template <bool kQuoted>
  const char* From(const char* p) {
    while (p < m_end) {
      const char* base = m_begin + ((p - m_begin) & ~static_cast<std::ptrdiff_t>(kBlock - 1));
      if (base != m_base) Load(base);
      const std::uint64_t ends = (kQuoted ? m_breaksAndQuotes : m_breaksAndQuotes | m_commas) &
                                 (~std::uint64_t{0} << (p - base));
      if (ends) return base + __builtin_ctzll(ends);
      p = base + kBlock;
    }
    return m_end;
  }

 private:
  void Load(const char* base) {
    m_base = base;
    std::uint64_t commas = 0, others = 0;
#ifdef __SSE2__
    const __m128i quote = _mm_set1_epi8('"'), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'),
                  comma = _mm_set1_epi8(',');
    for (unsigned k = 0; k < kBlock / 16; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + 16 * k));
      const auto c = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, comma)));
      const auto o = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_or_si128(
          _mm_cmpeq_epi8(v, quote), _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)))));
      commas |= std::uint64_t{c} << (16 * k);
      others |= std::uint64_t{o} << (16 * k);
    }
#else
    for (unsigned k = 0; k < kBlock; ++k) {
      const char c = base[k];
      commas |= std::uint64_t{c == ','} << k;
      others |= std::uint64_t{c == '"' || c == '\r' || c == '\n'} << k;
    }
#endif
    if (m_end - base < static_cast<std::ptrdiff_t>(kBlock)) {
      const std::uint64_t inside = (std::uint64_t{1} << (m_end - base)) - 1;
      commas &= inside;
      others &= inside;
    }
    m_commas = commas;
    m_breaksAndQuotes = others;
  }

  const char* m_begin = nullptr;
  const char* m_end = nullptr;
  const char* m_base = nullptr;
  std::uint64_t m_commas = 0, m_breaksAndQuotes = 0;
};

bool Blank(char c) {
  return c == ' ' || c == '\t';
}

// Bytes of the well-formed UTF-8 sequence at text[at] (shortest form, no surrogates, at most
// U+10FFFF), or 0.
std::size_t Utf8Sequence(std::string_view text, std::size_t at, std::uint32_t& point) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    point = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    point = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    point = lead & 0x07u;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[at + i]);
    if ((c & 0xC0) != 0x80) return 0;
    point = point << 6 | (c & 0x3Fu);
  }
  constexpr std::uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < kShortest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
    return 0;
  return length;
}

}  // namespace

std::string ShownValue(std::string_view value) {
  std::string shown;
  std::size_t at = 0;
  for (std::size_t characters = 0; at < value.size() && characters < kShownCharacters;
       ++characters) {
    const auto b = static_cast<unsigned char>(value[at]);
    std::uint32_t point = 0;
    const std::size_t length = b < 0x80 ? 1 : Utf8Sequence(value, at, point);
    // Control characters (C0, DEL and C1) and stray bytes are shown, not sent.
    if (length == 0 || b < 0x20 || b == 0x7F || (point >= 0x80 && point <= 0x9F)) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
      shown += escaped;
      ++at;
      continue;
    }
    shown.append(value.substr(at, length));
    at += length;
  }
  if (at < value.size()) shown += "...";
  return shown;
}

class CsvReader::Parser {
 public:
  Parser(ByteSource& source, const std::string& file) : m_source(source), m_file(file) {}

  enum class Outcome { kRow, kEnd, kProblem };

  // Reads the next row: every field into `header` when it is given, otherwise the wanted
  // fields into `fields` by `slots`. Counts the row's fields.
  // A wanted field is a view of the buffer where it lies whole within it as it stands, and
  // otherwise of its string in `fields`; a refill in the middle of a row first copies the
  // views of the fields read so far into their strings.
  Outcome Row(std::vector<std::string>* header, std::vector<std::string>& fields,
              std::vector<std::string_view>& views, std::optional<std::string>& problem);

  std::vector<int> slots;  // per header column, the wanted column it holds or -1
  std::size_t rowLine = 1, fieldCount = 0;
  const std::vector<std::string>* names = nullptr;  // the header's, once read

 private:
  enum class State { kFieldStart, kUnquoted, kQuoted, kQuoteSeen, kAfterQuote };

  bool Fill(std::optional<std::string>& problem);
  // A data row that lies whole in the buffer, with no blank line ahead of it, no line break
  // or doubled quote inside quotes and nothing wrong, read in one go; false leaves everything
  // as it was for the byte-by-byte reading, which then reads the same row.
  bool WholeRow();
  void LineBreak(char c) {
    if (c == '\r' || !m_previousCr) ++m_line;
    m_previousCr = c == '\r';
  }
  void StartField(std::vector<std::string>* header) {
    m_target = nullptr;
    m_view = nullptr;
    m_viewSet = false;
    m_filled = false;
    m_tooLong = false;
    if (header) {
      m_target = &m_name;
      m_limit = kMaxHeaderName;
    } else if (fieldCount < m_targets.size()) {
      m_target = m_targets[fieldCount];
      m_view = m_views[fieldCount];
      m_limit = kMaxCsvField;
    }
  }
  // Where a field's bytes go when it is read byte by byte.
  void StartSlowField() {
    if (m_target) m_target->clear();
    m_filled = true;
  }
  void Bind(std::vector<std::string>& fields, std::vector<std::string_view>& views) {
    if (m_targets.size() == slots.size()) return;
    m_targets.clear();
    m_views.clear();
    for (int slot : slots) {
      const auto k = static_cast<std::size_t>(slot);
      m_targets.push_back(slot < 0 ? nullptr : &fields[k]);
      m_views.push_back(slot < 0 ? nullptr : &views[k]);
    }
  }
  void Append(const char* from, std::size_t size) {
    if (!m_target || size == 0) return;
    if (m_target->size() + size > m_limit) {
      size = m_limit - m_target->size();
      m_tooLong = true;
    }
    m_target->append(from, size);
  }
  // The whole field at once: a view of the buffer, or a header name.
  void Take(const char* from, const char* to) {
    if (m_view) {
      *m_view = std::string_view(from, static_cast<std::size_t>(to - from));
      m_viewSet = true;
    } else if (m_target) {
      m_target->assign(from, to);
      m_filled = true;
    }
  }
  void TrimEnd() {
    if (!m_target) return;
    while (!m_target->empty() && Blank(m_target->back())) m_target->pop_back();
  }
  std::string FieldName() const {
    std::string where = m_file + ", line " + std::to_string(m_line) + ", field ";
    if (names && fieldCount < names->size()) return where + ShownValue((*names)[fieldCount]);
    return where + std::to_string(fieldCount + 1);
  }

  ByteSource& m_source;
  const std::string& m_file;
  // Read into the first kBufferSize bytes; the finder may look at a block past them.
  std::vector<char> m_buffer = std::vector<char>(kBufferSize + EndFinder::kBlock);
  EndFinder m_finder;
  const char* m_pos = nullptr;
  const char* m_end = nullptr;
  bool m_started = false, m_atEnd = false, m_markChecked = false, m_previousCr = false,
       m_tooLong = false;
  std::size_t m_line = 1, m_limit = 0;
  std::string* m_target = nullptr;
  std::string m_name;                   // the header name being read
  std::vector<std::string*> m_targets;  // per header column, its wanted field or nothing
  std::vector<std::string_view*> m_views;
  std::string_view* m_view = nullptr;  // the field being read, when it is wanted
  bool m_viewSet = false;              // it was taken as a view of the buffer
  bool m_filled = false;               // its string holds it (else it is empty)
};

bool CsvReader::Parser::Fill(std::optional<std::string>& problem) {
  while (!m_atEnd) {
    std::size_t have = 0;
    // The first fill takes at least the byte-order mark's three bytes, where the file has
    // them.
    do {
      const auto got = m_source.Read(m_buffer.data() + have, kBufferSize - have);
      if (!got) {
        problem = m_file + ": the file cannot be read (" + m_source.Error() + ")";
        m_atEnd = true;
        return false;
      }
      if (*got == 0) break;
      have += *got;
    } while (!m_markChecked && have < 3);
    m_pos = m_buffer.data();
    m_end = m_pos + have;
    m_finder.Reset(m_pos, m_end);
    if (!m_markChecked && std::string_view(m_pos, have).starts_with("\xEF\xBB\xBF")) m_pos += 3;
    m_markChecked = true;
    if (have == 0) m_atEnd = true;
    if (m_pos < m_end) return true;
  }
  return false;
}

bool CsvReader::Parser::WholeRow() {
  const char* p = m_pos;
  const char* const end = m_end;
  if (m_previousCr && *p == '\n') ++p;  // the rest of the line break that ended the last row
  std::size_t column = 0;
  for (;;) {
    while (p < end && Blank(*p)) ++p;
    if (p == end || (column == 0 && (*p == '\r' || *p == '\n'))) return false;
    const char* from;
    const char* to;
    if (*p == '"') {
      const char* quote = m_finder.From<true>(p + 1);
      if (quote + 1 >= end || *quote != '"' || quote[1] == '"') return false;
      from = p + 1;
      to = quote;
      p = quote + 1;
      while (p < end && Blank(*p)) ++p;
      if (p == end || (*p != ',' && *p != '\r' && *p != '\n')) return false;
    } else {
      from = p;
      p = m_finder.From<false>(p);
      if (p == end || *p == '"') return false;
      to = p;
      while (to > from && Blank(to[-1])) --to;
    }
    if (static_cast<std::size_t>(to - from) > kMaxCsvField) return false;
    if (column < m_views.size() && m_views[column])
      *m_views[column] = std::string_view(from, static_cast<std::size_t>(to - from));
    ++column;
    if (*p != ',') break;
    ++p;
  }
  rowLine = m_line;
  fieldCount = column;
  m_previousCr = false;
  LineBreak(*p);
  // The LF of a CR LF goes with its CR, so that the next row starts on its first byte.
  if (*p++ == '\r' && p < end && *p == '\n') LineBreak(*p++);
  m_pos = p;
  return true;
}

CsvReader::Parser::Outcome CsvReader::Parser::Row(std::vector<std::string>* header,
                                                  std::vector<std::string>& fields,
                                                  std::vector<std::string_view>& views,
                                                  std::optional<std::string>& problem) {
  // The buffer's position in locals: appending to a field could otherwise be taken to change
  // it, and every byte would read it again.
  const char* pos = m_pos;
  const char* end = m_end;
  struct WriteBack {
    const char*& from;
    const char*& to;
    ~WriteBack() { to = from; }
  } writeBack{pos, m_pos};
  State state = State::kFieldStart;
  fieldCount = 0;
  m_started = false;
  if (!header) {
    Bind(fields, views);
    if (pos < end && WholeRow()) {
      pos = m_pos;  // what the write-back leaves
      return Outcome::kRow;
    }
  }
  StartField(header);
  auto endField = [&] {
    if (m_tooLong && !header) {
      problem =
          FieldName() + ": the value is longer than " + std::to_string(kMaxCsvField) + " bytes";
      return false;
    }
    if (header && header->size() < kMaxColumns)
      header->push_back(m_filled ? m_name : std::string());
    if (m_view && !m_viewSet) *m_view = m_filled ? std::string_view(*m_target) : std::string_view();
    ++fieldCount;
    StartField(header);
    return true;
  };
  auto quoteProblem = [&] {
    problem = FieldName() +
              ": a quote stands where it cannot (a field with quotes is quoted whole, and a "
              "quote inside it is doubled)";
    return Outcome::kProblem;
  };
  for (;;) {
    if (pos == end) {
      for (std::size_t c = 0; c < fieldCount && c < m_views.size(); ++c) {
        std::string_view* view = m_views[c];
        if (!view || view->data() == m_targets[c]->data()) continue;
        m_targets[c]->assign(*view);
        *view = *m_targets[c];
      }
      m_pos = pos;
      const bool more = Fill(problem);
      pos = m_pos;
      end = m_end;
      if (more) continue;
      if (problem) return Outcome::kProblem;
      if (state == State::kQuoted) {
        m_line = rowLine;
        problem = FieldName() + ": the quoted field is not closed before the end of the file";
        return Outcome::kProblem;
      }
      if (!m_started) return Outcome::kEnd;
      if (state == State::kUnquoted) TrimEnd();
      return endField() ? Outcome::kRow : Outcome::kProblem;
    }
    switch (state) {
      case State::kFieldStart: {
        const char c = *pos;
        if (Blank(c)) {
          ++pos;
          m_previousCr = false;
          continue;
        }
        if (c == '\r' || c == '\n') {
          ++pos;
          LineBreak(c);
          if (!m_started) continue;  // an empty line, or blanks only
          return endField() ? Outcome::kRow : Outcome::kProblem;
        }
        if (!m_started) {
          m_started = true;
          rowLine = m_line;
        }
        m_previousCr = false;
        if (c == ',') {
          ++pos;
          if (!endField()) return Outcome::kProblem;
        } else if (c == '"') {
          ++pos;
          state = State::kQuoted;
          // A quoted field without doubled quotes that closes within the buffer is taken in
          // one step too.
          StartSlowField();
          const char* p = m_finder.From<true>(pos);
          while (p < end && *p != '"') p = m_finder.From<true>(p + 1);
          if (p + 1 < end && p[1] != '"' && static_cast<std::size_t>(p - pos) <= m_limit) {
            for (const char* q = pos; q < p; ++q) {
              if (*q == '\r' || *q == '\n')
                LineBreak(*q);
              else
                m_previousCr = false;  // an LF after it is a line of its own
            }
            Take(pos, p);
            m_previousCr = false;
            pos = p + 1;
            state = State::kAfterQuote;
          }
        } else {
          // Most fields are unquoted and end within the buffer: such a field is taken in one
          // step; any other goes on byte by byte.
          const char* p = m_finder.From<false>(pos);
          const char* last = p;
          while (last > pos && Blank(last[-1])) --last;
          if (p == end || *p == '"' || static_cast<std::size_t>(last - pos) > m_limit) {
            StartSlowField();
            state = State::kUnquoted;
            continue;
          }
          Take(pos, last);
          const char delimiter = *p;
          pos = p + 1;
          if (delimiter == ',') {
            if (!endField()) return Outcome::kProblem;
            continue;
          }
          LineBreak(delimiter);
          return endField() ? Outcome::kRow : Outcome::kProblem;
        }
        continue;
      }
      case State::kUnquoted:
      case State::kQuoted: {
        const char* p =
            state == State::kQuoted ? m_finder.From<true>(pos) : m_finder.From<false>(pos);
        if (p > pos) {
          Append(pos, static_cast<std::size_t>(p - pos));
          m_previousCr = false;
          pos = p;
        }
        if (m_tooLong && !header) {
          endField();
          return Outcome::kProblem;
        }
        if (pos == end) continue;
        const char c = *pos++;
        if (state == State::kQuoted) {
          if (c == '"') {
            m_previousCr = false;
            state = State::kQuoteSeen;
          } else {
            LineBreak(c);
            Append(&c, 1);
          }
          continue;
        }
        if (c == '"') {
          --pos;
          return quoteProblem();
        }
        TrimEnd();
        if (c == ',') {
          m_previousCr = false;
          state = State::kFieldStart;
          if (!endField()) return Outcome::kProblem;
          continue;
        }
        LineBreak(c);
        return endField() ? Outcome::kRow : Outcome::kProblem;
      }
      case State::kQuoteSeen:
        if (*pos == '"') {
          ++pos;
          m_previousCr = false;
          Append("\"", 1);
          state = State::kQuoted;
          continue;
        }
        state = State::kAfterQuote;
        continue;
      case State::kAfterQuote: {
        const char c = *pos;
        if (Blank(c)) {
          ++pos;
          m_previousCr = false;
          continue;
        }
        if (c == ',') {
          ++pos;
          m_previousCr = false;
          state = State::kFieldStart;
          if (!endField()) return Outcome::kProblem;
          continue;
        }
        if (c == '\r' || c == '\n') {
          ++pos;
          LineBreak(c);
          return endField() ? Outcome::kRow : Outcome::kProblem;
        }
        return quoteProblem();
      }
    }
  }
}

CsvReader::CsvReader(ByteSource& source, std::string file,
                     std::span<const std::string_view> columns)
    : m_file(std::move(file)),
      m_columns(columns),
      m_fields(columns.size()),
      m_views(columns.size()),
      m_present(columns.size(), false) {
  m_parser = std::make_unique<Parser>(source, m_file);
}

CsvReader::~CsvReader() = default;

std::optional<std::string> CsvReader::ReadHeader() {
  auto header = std::make_unique<std::vector<std::string>>();
  const auto outcome = m_parser->Row(header.get(), m_fields, m_views, m_problem);
  if (outcome == Parser::Outcome::kProblem) return m_problem;
  if (outcome == Parser::Outcome::kEnd)
    return m_problem = m_file + ", line 1: the header row is missing";
  if (m_parser->fieldCount > kMaxColumns)
    return m_problem = m_file + ", line 1: the header row has more than " +
                       std::to_string(kMaxColumns) + " columns";
  std::unordered_map<std::string_view, std::size_t> seen;
  auto& slots = m_parser->slots;
  slots.assign(header->size(), -1);
  for (std::size_t i = 0; i < header->size(); ++i) {
    const std::string_view name = (*header)[i];
    if (name.empty()) continue;
    if (auto [at, added] = seen.emplace(name, i); !added)
      return m_problem = m_file + ", line 1: the column " + ShownValue(name) +
                         " is named twice (fields " + std::to_string(at->second + 1) + " and " +
                         std::to_string(i + 1) + ")";
    for (std::size_t k = 0; k < m_columns.size(); ++k)
      if (m_columns[k] == name) {
        slots[i] = static_cast<int>(k);
        m_present[k] = true;
      }
  }
  m_header = std::move(header);
  m_parser->names = m_header.get();
  return std::nullopt;
}

bool CsvReader::Has(std::string_view name) const {
  for (std::size_t k = 0; k < m_columns.size(); ++k)
    if (m_columns[k] == name) return m_present[k];
  return false;
}

std::optional<std::string> CsvReader::Require(std::span<const std::string_view> names) const {
  for (std::string_view name : names)
    if (!Has(name))
      return m_file + ", line 1: the required column " + std::string(name) + " is missing";
  return std::nullopt;
}

bool CsvReader::Next() {
  if (m_problem) return false;
  const auto outcome = m_parser->Row(nullptr, m_fields, m_views, m_problem);
  m_rowLine = m_parser->rowLine;
  if (outcome != Parser::Outcome::kRow) return false;
  const std::size_t count = m_parser->fieldCount, expected = m_header->size();
  if (count != expected) {
    m_problem = RowProblem(std::to_string(count) + (count == 1 ? " field" : " fields") +
                           " where the header row has " + std::to_string(expected));
    return false;
  }
  return true;
}

std::string CsvReader::Problem(std::string_view column, std::string_view what) const {
  std::string text = m_file + ", line " + std::to_string(m_rowLine);
  text.append(", field ").append(column);
  return text.append(": ").append(what);
}

std::string CsvReader::RowProblem(std::string_view what) const {
  return m_file + ", line " + std::to_string(m_rowLine) + ": " + std::string(what);
}

std::string CsvReader::NotA(std::string_view column, std::string_view value,
                            std::string_view what) const {
  if (value.empty()) return Empty(column);
  std::string text = "\"";
  text.append(ShownValue(value)).append("\" is not ").append(what);
  return Problem(column, text);
}

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted += '"';
}

}  // namespace quorvel
