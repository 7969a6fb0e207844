// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Line reading over POSIX reads. A line is gathered only up to the bytes its cut can need
// (four per character, plus one to see a CR before the LF); the rest up to LF is skipped.
#include "reports/input_files.hpp"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "reports/file_output.hpp"
#include "reports/report_text.hpp"

namespace quorvel {

bool LineReader::Open(const std::string& name) {
  Close();
  if (name.empty()) return false;
  const int fd = OpenWithoutWaiting(name, O_RDONLY);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  Start(fd);
  // A named FIFO that no process writes has nobody at the other end. (An anonymous pipe, as a
  // shell's <(...) hands over, had its writer from the start: once that is done it is an empty
  // file.)
  struct statfs fs {};
  if (S_ISFIFO(st.st_mode) && !(::fstatfs(fd, &fs) == 0 && fs.f_type == PIPEFS_MAGIC)) {
    // Without a writer, reading at once finds the end; with one, what it has sent so far (or
    // nothing yet) begins the file.
    const ssize_t n = ::read(fd, m_buffer.get(), kInputBufferBytes);
    if (n == 0 || (n < 0 && errno != EAGAIN)) {
      Close();
      return false;
    }
    if (n > 0) m_end = static_cast<std::size_t>(n);
  }
  if (!BlockOn(fd)) {
    Close();
    return false;
  }
  return true;
}

void LineReader::Start(int fd) {
  if (!m_buffer) m_buffer.reset(new char[kInputBufferBytes]);
  m_fd = fd;
  m_begin = m_end = 0;
  m_eof = false;
  m_afterCr = false;
  m_interrupted = false;
}

void LineReader::Close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_begin = m_end = 0;
  m_eof = true;
}

bool LineReader::Fill() {
  if (m_eof || m_fd < 0) return false;
  for (;;) {
    const ssize_t n = ::read(m_fd, m_buffer.get(), kInputBufferBytes);
    if (n < 0 && errno == EINTR) {
      if (!m_stopFlag || !*m_stopFlag) continue;
      m_interrupted = true;
    }
    if (n <= 0) {
      m_eof = true;
      return false;
    }
    m_begin = 0;
    m_end = static_cast<std::size_t>(n);
    return true;
  }
}

// A line that reaches past the buffer's end (or a closed file).
bool LineReader::NextAcrossFills(std::size_t characters, std::string_view& result) {
  if (m_fd < 0) return false;
  if (m_afterCr) {
    m_afterCr = false;
    if (m_begin == m_end && !Fill()) return false;
    if (m_buffer[m_begin] == '\n') ++m_begin;
  }
  const std::size_t keep = characters * 4 + 1;
  m_line.clear();
  bool any = false, ended = false;
  while (!ended) {
    if (m_begin == m_end && !Fill()) break;
    any = true;
    const char* start = m_buffer.get() + m_begin;
    const std::size_t avail = m_end - m_begin;
    const char* end = FindLineEnd(start, avail);
    const std::size_t len = end ? static_cast<std::size_t>(end - start) : avail;
    if (m_line.size() < keep) m_line.append(start, std::min(len, keep - m_line.size()));
    m_begin += end ? len + 1 : len;
    ended = end != nullptr;
    if (end && *end == '\r') {
      if (m_begin < m_end) {
        if (m_buffer[m_begin] == '\n') ++m_begin;
      } else {
        m_afterCr = true;
      }
    }
  }
  if (!any) return false;
  result = CutToCharacters(m_line, characters);
  return true;
}

void ReportInputFiles::CloseAll() {
  for (auto& r : m_runs) r.Close();
  m_memory.fill(nullptr);
  m_names.Close();
}

}  // namespace quorvel
