// Line reading over a mapping of the file, or over POSIX reads where a file cannot be mapped.
// Through reads, a line is gathered only up to the bytes its cut can need (four per character,
// plus one to see a CR before the LF); the rest up to LF is skipped.
#include "reports/input_files.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "reports/utf8_text.hpp"

namespace quorvel {

bool LineReader::Open(const std::string& name) {
  Close();
  if (name.empty()) return false;
  m_fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (m_fd < 0) return false;
  struct stat st {};
  if (::fstat(m_fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    Close();
    return false;
  }
  m_begin = m_end = 0;
  m_eof = false;
  if (S_ISREG(st.st_mode) && st.st_size > 0 && Map(static_cast<std::size_t>(st.st_size)))
    return true;
  if (!m_buffer) m_buffer.reset(new char[kInputBufferBytes]);
  m_data = m_buffer.get();
  return true;
}

void LineReader::Close() {
  Unmap();
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_begin = m_end = 0;
  m_eof = true;
}

namespace {

std::size_t PageBytes() {
  static const std::size_t bytes = [] {
    const long n = ::sysconf(_SC_PAGESIZE);
    return n > 0 ? static_cast<std::size_t>(n) : std::size_t{4096};
  }();
  return bytes;
}

}  // namespace

bool LineReader::Map(std::size_t size) {
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, m_fd, 0);
  if (map == MAP_FAILED) return false;
  m_map = map;
  m_mapSize = m_length = size;
  m_released = 0;
  m_data = static_cast<const char*>(map);
  return true;
}

void LineReader::Unmap() {
  if (m_map) ::munmap(m_map, m_mapSize);
  m_map = nullptr;
  m_mapSize = m_length = m_released = 0;
  m_data = nullptr;
}

// The line at m_begin reaches past the window (or the file has ended): the window moves on,
// and the pages behind it are let go, until the line's end is in it.
bool LineReader::NextInMapping(std::size_t characters, std::string_view& result) {
  if (m_begin >= m_length) return false;
  const std::size_t page = PageBytes();
  char* const base = static_cast<char*>(m_map);
  const char* lf = nullptr;
  for (std::size_t scan = m_end; !lf && m_end < m_length; scan = m_end) {
    // Let go of the pages before the line, or of those more than a window behind the scan
    // point within a huge line (they come back should the cut need them); two windows at a
    // time, since each letting go costs the other threads' processors a flush.
    const std::size_t keepFrom =
        std::max(m_begin, scan > kInputWindowBytes ? scan - kInputWindowBytes : 0) / page * page;
    if (keepFrom >= m_released + 2 * kInputWindowBytes) {
      ::madvise(base + m_released, keepFrom - m_released, MADV_DONTNEED);
      m_released = keepFrom;
    }
    const std::size_t from = m_end / page * page;
    const std::size_t until = std::min(m_length, from + kInputWindowBytes);
#ifdef MADV_POPULATE_READ
    // The window's pages in one call rather than a fault each. A failure other than an old
    // system's not knowing the call means the file became shorter: reading ends where it ends
    // now, rather than at a page that is no longer there.
    if (::madvise(base + from, until - from, MADV_POPULATE_READ) != 0 && errno != EINVAL) {
      struct stat st {};
      const std::size_t now =
          ::fstat(m_fd, &st) == 0 ? static_cast<std::size_t>(std::max<off_t>(0, st.st_size)) : 0;
      if (now < m_length) {
        m_length = std::max(now, m_end);  // bytes before m_end were read already
        if (m_length < until) continue;
      }
    }
#endif
    m_end = until;
    lf = static_cast<const char*>(std::memchr(m_data + scan, '\n', m_end - scan));
  }
  const std::size_t stop = lf ? static_cast<std::size_t>(lf - m_data) : m_length;
  std::string_view line(m_data + m_begin, stop - m_begin);
  m_begin = lf ? stop + 1 : m_length;
  // A CR right before the LF, or ending the file, belongs to the line end.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  result = FirstCharacters(line, characters);
  return true;
}

bool LineReader::Fill() {
  if (m_eof || m_fd < 0) return false;
  for (;;) {
    const ssize_t n = ::read(m_fd, m_buffer.get(), kInputBufferBytes);
    if (n < 0 && errno == EINTR) continue;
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
  if (m_map) return NextInMapping(characters, result);
  const std::size_t keep = characters * 4 + 1;
  m_line.clear();
  bool any = false, ended = false;
  while (!ended) {
    if (m_begin == m_end && !Fill()) break;
    any = true;
    const char* start = m_buffer.get() + m_begin;
    const std::size_t avail = m_end - m_begin;
    const void* lf = std::memchr(start, '\n', avail);
    const std::size_t len =
        lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - start) : avail;
    if (m_line.size() < keep) m_line.append(start, std::min(len, keep - m_line.size()));
    m_begin += lf ? len + 1 : len;
    ended = lf != nullptr;
  }
  if (!any) return false;
  std::string_view line = m_line;
  // A CR right before the LF, or ending the file, belongs to the line end (only visible when
  // nothing was skipped).
  if (!line.empty() && line.back() == '\r' && line.size() < keep) line.remove_suffix(1);
  result = FirstCharacters(line, characters);
  return true;
}

void ReportInputFiles::CloseAll() {
  for (auto& r : m_runs) r.Close();
  m_names.Close();
}

}  // namespace quorvel
