// Line reading over POSIX reads. A line is gathered only up to the bytes its cut can need
// (four per character, plus one to see a CR before the LF); the rest up to LF is skipped.
#include "reports/input_files.hpp"

#include <fcntl.h>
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
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  Start(fd, true, false, 0, -1, kInputBufferBytes);
  return true;
}

void LineReader::OpenRange(int fd, long long begin, long long end, std::size_t bufferBytes) {
  Close();
  Start(fd, false, true, begin, end, bufferBytes);
}

void LineReader::Start(int fd, bool ownsFd, bool byPosition, long long begin, long long end,
                       std::size_t bufferBytes) {
  if (m_bufferBytes < bufferBytes) {
    m_buffer.reset(new char[bufferBytes]);
    m_bufferBytes = bufferBytes;
  }
  m_fd = fd;
  m_ownsFd = ownsFd;
  m_byPosition = byPosition;
  m_filePos = begin;
  m_rangeEnd = end;
  m_begin = m_end = 0;
  m_eof = fd < 0 || begin < 0;
}

bool LineReader::IsRegularFile() const {
  struct stat st {};
  return m_fd >= 0 && ::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode);
}

void LineReader::Close() {
  if (m_fd >= 0 && m_ownsFd) ::close(m_fd);
  m_fd = -1;
  m_ownsFd = false;
  m_begin = m_end = 0;
  m_eof = true;
}

bool LineReader::Fill() {
  if (m_eof || m_fd < 0) return false;
  std::size_t want = m_bufferBytes;
  if (m_byPosition && m_rangeEnd >= 0) {
    if (m_filePos >= m_rangeEnd) {
      m_eof = true;
      return false;
    }
    want = static_cast<std::size_t>(
        std::min<long long>(m_rangeEnd - m_filePos, static_cast<long long>(want)));
  }
  for (;;) {
    const ssize_t n = m_byPosition ? ::pread(m_fd, m_buffer.get(), want, m_filePos)
                                   : ::read(m_fd, m_buffer.get(), want);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      m_eof = true;
      return false;
    }
    m_begin = 0;
    m_end = static_cast<std::size_t>(n);
    m_filePos += n;
    return true;
  }
}

namespace {

#ifdef __SSE2__
// The bits set in a mask of sixteen (without the popcount instruction, which not every
// processor this is built for has, std::popcount is a library call).
int LineFeedCount(unsigned hits) {
  hits -= (hits >> 1) & 0x5555u;
  hits = (hits & 0x3333u) + ((hits >> 2) & 0x3333u);
  hits = (hits + (hits >> 4)) & 0x0F0Fu;
  return static_cast<int>((hits + (hits >> 8)) & 0x1Fu);
}
#endif

// Where in `bytes` the `count`-th LF ends (just after it), or null with `count` lowered by the
// LFs there are.
const char* AfterLineFeeds(const char* bytes, std::size_t size, std::int64_t& count) {
  std::size_t at = 0;
#ifdef __SSE2__
  const __m128i lf = _mm_set1_epi8('\n');
  for (; at + 16 <= size; at += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
    unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, lf)));
    const int found = LineFeedCount(hits);
    if (found < count) {
      count -= found;
      continue;
    }
    for (; count > 1; --count) hits &= hits - 1;
    count = 0;
    return bytes + at + std::countr_zero(hits) + 1;
  }
#endif
  for (; at < size; ++at) {
    if (bytes[at] == '\n' && --count == 0) return bytes + at + 1;
  }
  return nullptr;
}

}  // namespace

std::int64_t LineReader::SkipLines(std::int64_t count) {
  std::int64_t left = count;
  bool partial = false;  // bytes of a line have been passed over, but not its LF
  while (left > 0) {
    if (m_begin == m_end && !Fill()) {
      // What follows the last LF of the file is one more line.
      if (partial) --left;
      break;
    }
    const char* start = m_buffer.get() + m_begin;
    const std::size_t avail = m_end - m_begin;
    if (const char* after = AfterLineFeeds(start, avail, left)) {
      m_begin += static_cast<std::size_t>(after - start);
      partial = false;
    } else {
      partial = start[avail - 1] != '\n';
      m_begin = m_end;
    }
  }
  return count - left;
}

// A line that reaches past the buffer's end (or a closed file).
bool LineReader::NextAcrossFills(std::size_t characters, std::string_view& result) {
  if (m_fd < 0) return false;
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
