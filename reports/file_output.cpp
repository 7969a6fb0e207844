// File output through the POSIX calls: the errno of a failed write tells a full disk from a
// missing medium from every other failure.
#include "reports/file_output.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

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

BufferedOutput::BufferedOutput() : m_buffer(new char[kOutputBufferBytes]) {}

OutputFault BufferedOutput::Put(std::string_view bytes) {
  if (m_fault != OutputFault::None) return m_fault;
  if (bytes.size() > kOutputBufferBytes - m_used) {
    if (Flush() != OutputFault::None) return m_fault;
    if (bytes.size() > kOutputBufferBytes) return m_fault = WriteBlock(bytes.data(), bytes.size());
  }
  std::memcpy(m_buffer.get() + m_used, bytes.data(), bytes.size());
  m_used += bytes.size();
  return OutputFault::None;
}

OutputFault BufferedOutput::Flush() {
  if (m_fault == OutputFault::None && m_used > 0) m_fault = WriteBlock(m_buffer.get(), m_used);
  m_used = 0;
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

FileOutput::~FileOutput() {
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
