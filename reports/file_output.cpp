// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// File output through the POSIX calls: the errno of a failed write tells a full disk from a
// missing medium from every other failure. The writer thread takes every block handed over
// since its last write in one call; the owner waits only when every block of the ring is
// handed over and not yet written, or when it must know that all of them are (before it
// writes the last block or a text larger than a block itself, and before an input's message).
#include "reports/file_output.hpp"

#include <fcntl.h>
#include <sys/file.h>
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

void BufferedOutput::StopWriter() {
  if (!m_writer.joinable()) return;
  {
    std::lock_guard lock(m_mutex);
    m_stopWriter = true;
  }
  m_handOver.notify_one();
  m_writer.join();
  m_background = false;  // anything after this is written by the owner
}

void BufferedOutput::WriterLoop() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_handOver.wait(lock, [this] { return m_handed != m_written || m_stopWriter; });
    if (m_handed == m_written) return;
    // Every block waiting, in ring order, goes in one call.
    const std::uint32_t first = m_written, waiting = m_handed - first;
    const bool failed = m_writerFault != OutputFault::None;
    lock.unlock();
    struct iovec blocks[kOutputBlocks];
    for (std::uint32_t i = 0; i < waiting; ++i) {
      const std::size_t slot = (first + i) % kOutputBlocks;
      blocks[i] = {m_blocks[slot].get(), m_sizes[slot]};
    }
    // After a failure the blocks still handed over are dropped: nothing more is written.
    const OutputFault fault =
        failed ? OutputFault::None : WriteBlocks(blocks, static_cast<int>(waiting));
    lock.lock();
    if (!failed) m_writerFault = fault;
    m_written = first + waiting;
    m_blockDone.notify_one();
  }
}

void BufferedOutput::SetFault(OutputFault fault) {
  if (m_fault != OutputFault::None || fault == OutputFault::None) return;
  m_fault = fault;
  m_room = 0;
}

OutputFault BufferedOutput::Settle() {
  if (m_writer.joinable()) {
    std::unique_lock lock(m_mutex);
    m_handOver.notify_one();
    m_blockDone.wait(lock, [this] { return m_written == m_handed; });
    SetFault(m_writerFault);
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
  if (m_fault == OutputFault::None && m_used > 0) {
    if (!m_background) {
      SetFault(WriteBlock(m_fill, m_used));
    } else {
      std::unique_lock lock(m_mutex);
      SetFault(m_writerFault);
      if (m_fault == OutputFault::None) {
        m_sizes[m_handed % kOutputBlocks] = m_used;
        // The writer is woken for half the ring at a time: a wake-up costs this thread a
        // system call, and one call writes them all.
        if (++m_handed - m_written == kOutputBlocks / 2) m_handOver.notify_one();
        // The next block of the ring is free once the writer is done with it.
        m_blockDone.wait(lock, [this] { return m_handed - m_written < kOutputBlocks; });
        lock.unlock();
        std::unique_ptr<char[]>& next = m_blocks[m_handed % kOutputBlocks];
        if (!next) next.reset(new char[kOutputBufferBytes]);
        m_fill = next.get();
      }
    }
  }
  m_before += m_used;
  m_used = 0;
  m_room = m_fault == OutputFault::None ? kOutputBufferBytes : 0;
  return m_fault;
}

OutputFault BufferedOutput::Flush() {
  // The last block is written here, once the writer thread is idle.
  if (Settle() == OutputFault::None && m_used > 0) SetFault(WriteBlock(m_fill, m_used));
  m_before += m_used;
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
      m_before += bytes.size();
      return m_fault;
    }
  }
  std::memcpy(m_fill + m_used, bytes.data(), bytes.size());
  m_used += bytes.size();
  m_room -= bytes.size();
  return OutputFault::None;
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

OutputFault BufferedOutput::CutTo(std::uint64_t mark) {
  if (mark >= Mark()) return m_fault;
  if (mark >= m_before) {
    m_used = static_cast<std::size_t>(mark - m_before);
  } else {
    // Part of it has left the block: once the writer is done, the destination takes it back.
    Settle();
    m_used = 0;
    if (m_fault == OutputFault::None && TakeBackFrom(mark)) m_before = mark;
  }
  if (m_fault == OutputFault::None) m_room = kOutputBufferBytes - m_used;
  return m_fault;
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

int OpenWithoutWaiting(const std::string& name, int flags, unsigned mode) {
  return ::open(name.c_str(), flags | O_NONBLOCK | O_CLOEXEC, static_cast<mode_t>(mode));
}

bool BlockOn(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

OutputFault FileOutput::OpenForReport(const std::string& name) {
  m_name = name;
  struct stat before {};
  m_created = ::lstat(name.c_str(), &before) != 0 && errno == ENOENT;
  // Never opened for appending, and never emptied by opening: a writer that finds the file
  // empty writes from its start, and one that finds it held leaves it as it is.
  m_fd = OpenWithoutWaiting(name, O_WRONLY | O_CREAT, 0666);
  struct stat st {};
  if (m_fd < 0 || !BlockOn(m_fd) || ::fstat(m_fd, &st) != 0) {
    const int error = errno;
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    return FaultOfError(error);
  }
  m_regular = S_ISREG(st.st_mode);
  if (S_ISDIR(st.st_mode) || (m_regular && !Hold())) {
    ::close(m_fd);
    m_fd = -1;
    return OutputFault::SaveFailed;
  }
  return OutputFault::None;
}

// False when another writer holds the file. A file system that keeps no locks is written
// without one, as before there were locks.
bool FileOutput::Hold() {
  while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    return errno != EWOULDBLOCK;
  }
  return true;
}

long long FileOutput::Length() const {
  struct stat st {};
  if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return 0;
  return static_cast<long long>(st.st_size);
}

OutputFault FileOutput::Empty() {
  // A FIFO or a device holds nothing to empty.
  if (!m_regular || ::ftruncate(m_fd, 0) == 0) return OutputFault::None;
  return FaultOfError(errno);
}

void FileOutput::Discard() {
  if (m_fd < 0) return;
  StopWriter();
  struct stat st {};
  if (::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode)) {
    if (m_created) {
      ::unlink(m_name.c_str());
    } else {
      [[maybe_unused]] const int emptied = ::ftruncate(m_fd, 0);  // nothing more can be done
    }
  }
  ::close(m_fd);
  m_fd = -1;
}

// The report is written from the file's start, so a mark is an offset in it.
bool FileOutput::TakeBackFrom(std::uint64_t size) {
  const auto offset = static_cast<off_t>(size);
  return m_regular && ::ftruncate(m_fd, offset) == 0 && ::lseek(m_fd, offset, SEEK_SET) == offset;
}

OutputFault FileOutput::Close() {
  if (m_fd < 0) return OutputFault::None;
  OutputFault fault = Flush();
  StopWriter();
  if (::close(m_fd) != 0 && fault == OutputFault::None) fault = FaultOfError(errno);
  m_fd = -1;
  return fault;
}

namespace {

// Writes every byte, going on after an interrupt.
OutputFault WriteWhole(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FaultOfError(errno);
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return OutputFault::None;
}

}  // namespace

OutputFault FileOutput::WriteBlock(const char* data, std::size_t size) {
  if (m_fd < 0) return OutputFault::SaveFailed;
  return WriteWhole(m_fd, data, size);
}

OutputFault FileOutput::WriteBlocks(struct iovec* blocks, int count) {
  if (m_fd < 0) return OutputFault::SaveFailed;
  while (count > 0) {
    const ssize_t n = ::writev(m_fd, blocks, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FaultOfError(errno);
    }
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
  if (m_fd >= 0) return m_out.flush() ? WriteWhole(m_fd, data, size) : OutputFault::SaveFailed;
  errno = 0;
  m_out.write(data, static_cast<std::streamsize>(size));
  m_out.flush();
  if (m_out) return OutputFault::None;
  // Standard output on a full disk says so, as a named file does.
  return errno != 0 ? FaultOfError(errno) : OutputFault::SaveFailed;
}

}  // namespace quorvel
