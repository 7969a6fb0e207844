// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run information files (one stream per weekday, even when weekdays share a file) and the
// name list, read line by line through a fixed buffer: a huge line is cut and the rest of it
// skipped, never held. Lines end in LF or CR LF. Opening never waits. No Qt.
#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reports/report_text.hpp"
#include "tods/tods_week.hpp"

namespace quorvel {

inline constexpr std::size_t kRunLineCharacters = 66;
inline constexpr std::size_t kNameCharacters = 7;
inline constexpr std::size_t kInputBufferBytes = 64 * 1024;

// One file opened for reading lines, each cut to a number of characters.
class LineReader {
 public:
  LineReader() = default;
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  ~LineReader() { Close(); }

  // Opens a file for reading without waiting: a FIFO that no process writes cannot be opened.
  bool Open(const std::string& name);
  void Close();
  bool IsOpen() const { return m_fd >= 0; }
  // A read that waits (on a FIFO) and is interrupted while this flag is set ends the file:
  // Ctrl+C gets through to a writer that never writes.
  void SetStopFlag(const volatile std::sig_atomic_t* flag) { m_stopFlag = flag; }
  // Whether reading ended so.
  bool Interrupted() const { return m_interrupted; }
  // The next line without its line end (LF, CR LF or a lone CR), cut to `characters`; false at
  // the end of the file (or when reading fails). The view stays valid until the next call.
  bool Next(std::size_t characters, std::string_view& line) {
    // A line that lies whole in the buffer, its end too, is cut where it stands, without a copy.
    if (m_begin < m_end && !m_afterCr) {
      const char* start = m_buffer.get() + m_begin;
      bool ascii;
      if (const char* end = FindLineEnd(start, m_end - m_begin, ascii)) {
        const std::size_t size = static_cast<std::size_t>(end - start);
        std::size_t next = m_begin + size + 1;
        // A CR that ends the buffer may have its LF in the next fill: the slow path knows.
        if (*end == '\n' || next < m_end) {
          if (*end == '\r' && m_buffer[next] == '\n') ++next;
          m_begin = next;
          line = ascii ? std::string_view(start, std::min(size, characters))
                       : CutToCharacters(std::string_view(start, size), characters);
          return true;
        }
      }
    }
    return NextAcrossFills(characters, line);
  }

 private:
  // Reads the open file `fd` from its start; Close closes it.
  void Start(int fd);
  bool Fill();
  bool NextAcrossFills(std::size_t characters, std::string_view& line);
  int m_fd = -1;
  std::unique_ptr<char[]> m_buffer;
  std::size_t m_begin = 0, m_end = 0;
  bool m_eof = false;
  // The last line ended with a CR at the end of the buffer: an LF that starts the next fill
  // belongs to that line end.
  bool m_afterCr = false;
  const volatile std::sig_atomic_t* m_stopFlag = nullptr;
  bool m_interrupted = false;
  std::string m_line;
};

// The input streams of one report.
class ReportInputFiles {
 public:
  // Opens the file of one weekday as that day's own stream.
  bool OpenRunInfo(int weekday, const std::string& name) { return m_runs[weekday].Open(name); }
  bool OpenNameList(const std::string& name) { return m_names.Open(name); }
  // A weekday's lines held in memory (a feed's runs), read from the first like a file.
  void UseRunLines(int weekday, const std::vector<TodsRun>& runs) {
    m_runs[weekday].Close();
    m_memory[weekday] = &runs;
    m_memoryNext[weekday] = 0;
  }
  void CloseNameList() { m_names.Close(); }
  void CloseAll();

  bool NextRunLine(int weekday, std::string_view& line) {
    if (const std::vector<TodsRun>* runs = m_memory[weekday]) {
      if (m_memoryNext[weekday] == runs->size()) return false;
      line = CutToCharacters((*runs)[m_memoryNext[weekday]++].line, kRunLineCharacters);
      return true;
    }
    return m_runs[weekday].Next(kRunLineCharacters, line);
  }
  bool NextName(std::string_view& name) { return m_names.Next(kNameCharacters, name); }
  void SetStopFlag(const volatile std::sig_atomic_t* flag) {
    for (auto& r : m_runs) r.SetStopFlag(flag);
    m_names.SetStopFlag(flag);
  }
  // Whether reading a stream ended because a stop interrupted it.
  bool RunsInterrupted(int weekday) const { return m_runs[weekday].Interrupted(); }
  bool NamesInterrupted() const { return m_names.Interrupted(); }

 private:
  std::array<LineReader, 8> m_runs;
  std::array<const std::vector<TodsRun>*, 8> m_memory{};
  std::array<std::size_t, 8> m_memoryNext{};
  LineReader m_names;
};

}  // namespace quorvel
