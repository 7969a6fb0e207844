// File output through the POSIX calls: the errno of a failed write tells a full disk from a
// missing medium from every other failure. The writer thread takes one block at a time; the
// owner waits for it before handing over the next, so at most two blocks exist.
#include "reports/file_output.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <system_error>

namespace quorvel {

OutputFault FaultOfError(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return OutputFault::DiskFull;
    case ENOMEDIUM:
      return OutputFault::DiskNotReady;
    default:
      return OutputFault::SaveFailed;
  }
}

BufferedOutput::BufferedOutput(bool background)
    : m_fill(nullptr), m_room(kOutputBufferBytes), m_background(background) {
  m_blocks[0].reset(new char[kOutputBufferBytes]);
  m_fill = m_blocks[0].get();
}

BufferedOutput::~BufferedOutput() {
  StopWriter();
}

namespace {

constexpr std::uint32_t kStopWriter = 0x80000000u;
// The owner waits for the writer yielding for a while first, since the writer is then in the
// middle of a block and a sleeping thread can be slow to wake (on virtual machines especially);
// the writer, waiting for a block to be filled, sleeps at once.
constexpr int kOwnerSpins = 256;
constexpr int kWriterSpins = 0;

// Waits until `ready` holds for the value of `count`, and returns that value.
template <typename Ready>
std::uint32_t Await(const std::atomic<std::uint32_t>& count, int spinLimit, Ready ready) {
  for (int spins = 0;; ++spins) {
    const std::uint32_t value = count.load(std::memory_order_acquire);
    if (ready(value)) return value;
    if (spins < spinLimit)
      std::this_thread::yield();
    else
      count.wait(value, std::memory_order_acquire);
  }
}

}  // namespace

void BufferedOutput::StopWriter() {
  if (!m_writer.joinable()) return;
  m_handed.fetch_or(kStopWriter, std::memory_order_release);
  m_handed.notify_one();
  m_writer.join();
  m_background = false;  // anything after this is written by the owner
}

void BufferedOutput::WriterLoop() {
  for (std::uint32_t written = 0;;) {
    const std::uint32_t handed = Await(m_handed, kWriterSpins, [written](std::uint32_t h) {
      return (h & ~kStopWriter) != written || (h & kStopWriter) != 0;
    });
    if ((handed & ~kStopWriter) == written) return;
    // Every block waiting, in ring order, goes in one call.
    const std::uint32_t waiting = (handed & ~kStopWriter) - written;
    struct iovec blocks[kOutputBlocks];
    for (std::uint32_t i = 0; i < waiting; ++i) {
      const std::size_t slot = (written + i) % kOutputBlocks;
      blocks[i] = {m_blocks[slot].get(), m_sizes[slot]};
    }
    // After a failure the blocks still handed over are dropped: nothing more is written.
    if (m_writerFault.load(std::memory_order_relaxed) == OutputFault::None)
      m_writerFault.store(WriteBlocks(blocks, static_cast<int>(waiting)),
                          std::memory_order_relaxed);
    written += waiting;
    m_written.store(written, std::memory_order_release);
    m_written.notify_one();
  }
}

void BufferedOutput::SetFault(OutputFault fault) {
  if (m_fault != OutputFault::None || fault == OutputFault::None) return;
  m_fault = fault;
  m_room = 0;
}

OutputFault BufferedOutput::Settle() {
  if (m_writer.joinable()) {
    Await(m_written, kOwnerSpins, [this](std::uint32_t w) { return w == m_handedCount; });
    SetFault(m_writerFault.load(std::memory_order_relaxed));
  }
  return m_fault;
}

OutputFault BufferedOutput::HandOff() {
  if (m_background && !m_writer.joinable() && m_fault == OutputFault::None) {
    try {
      m_writer = std::thread(&BufferedOutput::WriterLoop, this);
    } catch (const std::exception&) {
      m_background = false;  // no thread to be had: every block is written here
    }
  }
  SetFault(m_writerFault.load(std::memory_order_relaxed));
  if (m_fault == OutputFault::None && m_used > 0) {
    if (!m_background) {
      SetFault(WriteBlock(m_fill, m_used));
    } else {
      m_sizes[m_handedCount % kOutputBlocks] = m_used;
      m_handed.store(++m_handedCount, std::memory_order_release);
      m_handed.notify_one();
      // The next block of the ring is free once the writer is done with it.
      Await(m_written, kOwnerSpins,
            [this](std::uint32_t w) { return m_handedCount - w < kOutputBlocks; });
      std::unique_ptr<char[]>& next = m_blocks[m_handedCount % kOutputBlocks];
      if (!next) next.reset(new char[kOutputBufferBytes]);
      m_fill = next.get();
    }
  }
  m_used = 0;
  m_room = m_fault == OutputFault::None ? kOutputBufferBytes : 0;
  return m_fault;
}

OutputFault BufferedOutput::Flush() {
  // The last block is written here, once the writer thread is idle.
  if (Settle() == OutputFault::None && m_used > 0) SetFault(WriteBlock(m_fill, m_used));
  m_used = 0;
  m_room = m_fault == OutputFault::None ? kOutputBufferBytes : 0;
  return m_fault;
}

OutputFault BufferedOutput::Put(std::string_view bytes) {
  if (m_fault != OutputFault::None) return m_fault;
  if (bytes.size() > m_room) {
    if (HandOff() != OutputFault::None) return m_fault;
    if (bytes.size() > m_room) {
      // Larger than a block: written whole, after what came before it.
      if (Settle() == OutputFault::None) SetFault(WriteBlock(bytes.data(), bytes.size()));
      return m_fault;
    }
  }
  std::memcpy(m_fill + m_used, bytes.data(), bytes.size());
  m_used += bytes.size();
  m_room -= bytes.size();
  return OutputFault::None;
}

OutputFault BufferedOutput::WriteThrough(std::span<const std::string_view> texts) {
  if (m_fault != OutputFault::None) return m_fault;
  std::size_t total = m_used;
  for (const std::string_view text : texts) total += text.size();
  const std::size_t whole = total / kWriteGrainBytes * kWriteGrainBytes;
  constexpr std::size_t kMostTexts = 63;  // with the block, within one writev's list
  if (whole <= m_used || texts.size() > kMostTexts) {
    for (const std::string_view text : texts)
      if (Put(text) != OutputFault::None) break;
    return m_fault;
  }
  if (Settle() != OutputFault::None) return m_fault;
  struct iovec blocks[kMostTexts + 1];
  int n = 0;
  if (m_used > 0) blocks[n++] = {m_fill, m_used};
  // Texts 0..i-1 and the first `partial` bytes of text i go in this write; what is left of
  // the texts (less than 64 KiB) goes to the block afterwards.
  std::size_t left = whole - m_used, i = 0, partial = 0;
  for (; i < texts.size() && left > 0; ++i) {
    if (texts[i].size() > left) {
      partial = left;
      blocks[n++] = {const_cast<char*>(texts[i].data()), partial};
      break;
    }
    blocks[n++] = {const_cast<char*>(texts[i].data()), texts[i].size()};
    left -= texts[i].size();
  }
  SetFault(WriteBlocks(blocks, n));
  m_used = 0;
  m_room = m_fault == OutputFault::None ? kOutputBufferBytes : 0;
  for (; i < texts.size() && m_fault == OutputFault::None; ++i, partial = 0)
    Put(texts[i].substr(partial));
  return m_fault;
}

OutputFault BufferedOutput::WriteLine(std::string_view text) {
  if (OutputFault f = Put(text); f != OutputFault::None) return f;
  return Put("\r\n");
}

OutputFault BufferedOutput::WriteText(std::string_view text) {
  return Put(text);
}

OutputFault BufferedOutput::BreakPage() {
  return Put("\f");
}

OutputFault BufferedOutput::WriteBlocks(struct iovec* blocks, int count) {
  for (int i = 0; i < count; ++i)
    if (OutputFault f = WriteBlock(static_cast<const char*>(blocks[i].iov_base), blocks[i].iov_len);
        f != OutputFault::None)
      return f;
  return OutputFault::None;
}

FileOutput::~FileOutput() {
  StopWriter();
  if (m_fd >= 0) ::close(m_fd);
}

OutputFault FileOutput::OpenForAppend(const std::string& name) {
  m_name = name;
  m_fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (m_fd < 0) return FaultOfError(errno);
  struct stat st {};
  if (::fstat(m_fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(m_fd);
    m_fd = -1;
    return OutputFault::SaveFailed;
  }
  m_regular = S_ISREG(st.st_mode);
  m_length = st.st_size;
  return OutputFault::None;
}

long long FileOutput::Length() const {
  struct stat st {};
  if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return 0;
  return static_cast<long long>(st.st_size);
}

OutputFault FileOutput::ReopenForWriting() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = ::open(m_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  m_length = 0;
  return m_fd < 0 ? FaultOfError(errno) : OutputFault::None;
}

OutputFault FileOutput::Close() {
  if (m_fd < 0) return OutputFault::None;
  OutputFault fault = Flush();
  StopWriter();
  if (::close(m_fd) != 0 && fault == OutputFault::None) fault = FaultOfError(errno);
  m_fd = -1;
  return fault;
}

OutputFault FileOutput::WriteBlock(const char* data, std::size_t size) {
  if (m_fd < 0) return OutputFault::SaveFailed;
  while (size > 0) {
    const ssize_t n = ::write(m_fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FaultOfError(errno);
    }
    data += n;
    size -= static_cast<std::size_t>(n);
    m_length += n;
  }
  return OutputFault::None;
}

void FileOutput::ReserveFor(std::size_t bytes) {
  if (!m_regular || bytes < kReserveFromBytes) return;
  // Where blocks cannot be reserved the write goes on as it would have.
  if (::fallocate(m_fd, FALLOC_FL_KEEP_SIZE, m_length, static_cast<off_t>(bytes)) != 0)
    m_regular = errno == ENOSPC;  // a full disk may have room again later
}

OutputFault FileOutput::WriteBlocks(struct iovec* blocks, int count) {
  if (m_fd < 0) return OutputFault::SaveFailed;
  std::size_t bytes = 0;
  for (int i = 0; i < count; ++i) bytes += blocks[i].iov_len;
  ReserveFor(bytes);
  while (count > 0) {
    const ssize_t n = ::writev(m_fd, blocks, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      // Blocks reserved past the end of what was written go back.
      if (m_regular) (void)::ftruncate(m_fd, m_length);
      return FaultOfError(error);
    }
    m_length += n;
    // After a short write, on from the first byte not written.
    std::size_t done = static_cast<std::size_t>(n);
    for (; count > 0 && done >= blocks->iov_len; ++blocks, --count) done -= blocks->iov_len;
    if (count > 0) {
      blocks->iov_base = static_cast<char*>(blocks->iov_base) + done;
      blocks->iov_len -= done;
    }
  }
  return OutputFault::None;
}

OutputFault StreamOutput::WriteBlock(const char* data, std::size_t size) {
  errno = 0;
  m_out.write(data, static_cast<std::streamsize>(size));
  m_out.flush();
  if (m_out) return OutputFault::None;
  // Standard output on a full disk says so, as a named file does.
  return errno != 0 ? FaultOfError(errno) : OutputFault::SaveFailed;
}

}  // namespace quorvel
