// File output through the POSIX calls: the errno of a failed write tells a full disk from a
// missing medium from every other failure. The writer thread takes one block at a time; the
// owner waits for it before handing over the next, so at most two blocks exist.
#include "reports/file_output.hpp"

#include <fcntl.h>
#include <sys/stat.h>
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
    m_stop = true;
  }
  m_wake.notify_one();
  m_writer.join();
}

void BufferedOutput::WriterLoop() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_pending != nullptr || m_stop; });
    if (!m_pending) return;
    const char* data = m_pending;
    const std::size_t size = m_pendingSize;
    lock.unlock();
    const OutputFault fault = WriteBlock(data, size);
    lock.lock();
    if (m_writerFault == OutputFault::None) m_writerFault = fault;
    m_pending = nullptr;
    m_idle.notify_one();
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
    m_idle.wait(lock, [this] { return m_pending == nullptr; });
    SetFault(m_writerFault);
  }
  return m_fault;
}

OutputFault BufferedOutput::HandOff() {
  if (Settle() == OutputFault::None && m_used > 0) {
    if (m_background && !m_writer.joinable()) {
      try {
        m_blocks[1].reset(new char[kOutputBufferBytes]);
        m_writer = std::thread(&BufferedOutput::WriterLoop, this);
      } catch (const std::exception&) {
        m_background = false;  // no thread to be had: every block is written here
      }
    }
    if (m_background) {
      {
        std::lock_guard lock(m_mutex);
        m_pending = m_fill;
        m_pendingSize = m_used;
      }
      m_wake.notify_one();
      m_fill = m_fill == m_blocks[0].get() ? m_blocks[1].get() : m_blocks[0].get();
    } else {
      SetFault(WriteBlock(m_fill, m_used));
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
  }
  return OutputFault::None;
}

OutputFault StreamOutput::WriteBlock(const char* data, std::size_t size) {
  m_out.write(data, static_cast<std::streamsize>(size));
  m_out.flush();
  return m_out ? OutputFault::None : OutputFault::SaveFailed;
}

}  // namespace quorvel
