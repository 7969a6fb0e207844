#pragma once
// The run information files (one stream per weekday, even when weekdays share a file) and the
// name list, read line by line: a file on disk is mapped and its lines are handed out where
// they lie, a window of pages at a time (the pages behind the read point are let go, so memory
// stays the same however large the file or its lines); anything else (a pipe, a device) is
// read through a fixed buffer, where a huge line is cut and the rest of it skipped, never held.
// Lines end in LF or CR LF. No Qt.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "reports/utf8_text.hpp"

namespace quorvel {

inline constexpr std::size_t kRunLineCharacters = 66;
inline constexpr std::size_t kNameCharacters = 7;
inline constexpr std::size_t kInputBufferBytes = 64 * 1024;
// The pages of a mapped file brought in at a time.
inline constexpr std::size_t kInputWindowBytes = 256 * 1024;

// One file opened for reading lines, each cut to a number of characters.
class LineReader {
 public:
  LineReader() = default;
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  ~LineReader() { Close(); }

  bool Open(const std::string& name);
  void Close();
  bool IsOpen() const { return m_fd >= 0; }
  // The next line without its line end, cut to `characters`; nothing at the end of the file
  // (or when reading fails). The view stays valid until the next call.
  std::optional<std::string_view> ReadLine(std::size_t characters) {
    std::string_view line;
    if (Next(characters, line)) return line;
    return std::nullopt;
  }
  // The same for the per-line loops: false at the end of the file.
  bool Next(std::size_t characters, std::string_view& line) {
    // A line that lies whole in the buffer (or the mapped window) is cut where it stands,
    // without a copy.
    if (m_begin < m_end) {
      const char* start = m_data + m_begin;
      if (const char* lf = FindLineFeed(start, m_end - m_begin)) {
        std::size_t size = static_cast<std::size_t>(lf - start);
        m_begin += size + 1;
        if (size > 0 && start[size - 1] == '\r') --size;
        line = FirstCharacters(std::string_view(start, size), characters);
        return true;
      }
    }
    return NextAcrossFills(characters, line);
  }

 private:
  // The first LF of `size` bytes: a short line (a name) is found in the first words here,
  // a longer one by the library's search.
  static const char* FindLineFeed(const char* bytes, std::size_t size) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
    std::size_t at = 0;
    for (std::uint64_t word; at < 32 && at + 8 <= size; at += 8) {
      std::memcpy(&word, bytes + at, 8);
      word ^= kOnes * '\n';  // an LF byte becomes zero
      // The lowest flagged byte is the first zero byte (flags above it may be false).
      if (const std::uint64_t zeros = (word - kOnes) & ~word & kHighs)
        return bytes + at + static_cast<std::size_t>(std::countr_zero(zeros)) / 8;
    }
    return static_cast<const char*>(std::memchr(bytes + at, '\n', size - at));
  }
  bool Fill();
  bool NextAcrossFills(std::size_t characters, std::string_view& line);
  bool NextInMapping(std::size_t characters, std::string_view& line);
  bool Map(std::size_t size);
  void Unmap();
  int m_fd = -1;
  std::unique_ptr<char[]> m_buffer;
  // The bytes lines are cut from: the buffer, or the whole mapped file, of which the bytes
  // from m_begin to m_end are ready to read.
  const char* m_data = nullptr;
  std::size_t m_begin = 0, m_end = 0;
  void* m_map = nullptr;       // the mapped file, or null when reading through the buffer
  std::size_t m_mapSize = 0;   // bytes mapped (the file's length when opened)
  std::size_t m_length = 0;    // bytes to read: less should the file become shorter
  std::size_t m_released = 0;  // pages before this offset have been let go
  bool m_eof = false;
  std::string m_line;
};

// The input streams of one report.
class ReportInputFiles {
 public:
  // Opens the file of one weekday as that day's own stream.
  bool OpenRunInfo(int weekday, const std::string& name) { return m_runs[weekday].Open(name); }
  bool OpenNameList(const std::string& name) { return m_names.Open(name); }
  void CloseNameList() { m_names.Close(); }
  void CloseAll();

  std::optional<std::string_view> ReadRunLine(int weekday) {
    return m_runs[weekday].ReadLine(kRunLineCharacters);
  }
  std::optional<std::string_view> ReadName() { return m_names.ReadLine(kNameCharacters); }
  bool NextRunLine(int weekday, std::string_view& line) {
    return m_runs[weekday].Next(kRunLineCharacters, line);
  }
  bool NextName(std::string_view& name) { return m_names.Next(kNameCharacters, name); }

 private:
  std::array<LineReader, 8> m_runs;
  LineReader m_names;
};

}  // namespace quorvel
