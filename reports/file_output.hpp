#pragma once
// The disk-file destination and the standard-output destination. Both gather lines in one
// fixed buffer and write it in large blocks, so a report costs about what copying its bytes
// costs; nothing is flushed per line. No Qt.
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "reports/report_output.hpp"

namespace quorvel {

inline constexpr std::size_t kOutputBufferBytes = 128 * 1024;

// Which message a failed system call stands for (errno value).
OutputFault FaultOfError(int error);

// Bytes gathered into blocks; the block writer is the subclass's.
class BufferedOutput : public ReportOutput {
 public:
  BufferedOutput();
  OutputFault WriteLine(std::string_view text) override;
  OutputFault WriteText(std::string_view text) override;
  OutputFault BreakPage() override;
  OutputFault End() override { return Flush(); }

 protected:
  OutputFault Flush();
  virtual OutputFault WriteBlock(const char* data, std::size_t size) = 0;

 private:
  OutputFault Put(std::string_view bytes);
  std::unique_ptr<char[]> m_buffer;
  std::size_t m_used = 0;
  // After a failure nothing more is written and every later step reports the same fault.
  OutputFault m_fault = OutputFault::None;
};

class FileOutput : public BufferedOutput {
 public:
  ~FileOutput() override;
  // Opens for appending, creating the file when it does not exist.
  OutputFault OpenForAppend(const std::string& name);
  // The length of the open file in bytes.
  long long Length() const;
  // Closes the file and opens it again for writing, which empties it.
  OutputFault ReopenForWriting();
  // Writes what is still buffered and closes; the fault of the last write or of closing.
  OutputFault Close();
  bool IsOpen() const { return m_fd >= 0; }

 protected:
  OutputFault WriteBlock(const char* data, std::size_t size) override;

 private:
  std::string m_name;
  int m_fd = -1;
};

// Standard output of the command-line tool: the same bytes a file receives.
class StreamOutput : public BufferedOutput {
 public:
  explicit StreamOutput(std::ostream& out) : m_out(out) {}

 protected:
  OutputFault WriteBlock(const char* data, std::size_t size) override;

 private:
  std::ostream& m_out;
};

}  // namespace quorvel
