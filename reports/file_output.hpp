// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The disk-file destination and the standard-output destination. Both gather bytes in blocks
// and write a block whole, so a report costs about what copying its bytes costs; nothing is
// flushed per line. A disk file hands its full blocks to a writer thread of its own, which
// writes them in order while the next ones fill, so forming lines and the disk's work overlap.
// No Qt.
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

struct iovec;

#include "reports/report_output.hpp"

namespace quorvel {

inline constexpr std::size_t kOutputBufferBytes = 128 * 1024;  // one block
inline constexpr std::size_t kOutputBlocks = 8;

// Which message a failed system call stands for (errno value).
OutputFault FaultOfError(int error);

// Opens `name` (flags and mode as for open) without waiting for the other end of a FIFO:
// opening one for writing that no process reads fails (ENXIO). The descriptor comes back
// non-blocking, so that a reader can look for a writer first; BlockOn then makes its reads and
// writes wait as usual. -1 with errno set when it cannot be opened.
int OpenWithoutWaiting(const std::string& name, int flags, unsigned mode = 0);
bool BlockOn(int fd);

// Bytes gathered into blocks; the block writer is the subclass's.
class BufferedOutput : public ReportOutput {
 public:
  // With `background`, full blocks are written on a writer thread (started with the first
  // full block, so a short report never starts one); the last block is always written by the
  // caller's thread.
  explicit BufferedOutput(bool background = false);
  ~BufferedOutput() override;
  OutputFault WriteLine(std::string_view text) override;
  OutputFault WriteText(std::string_view text) override;
  OutputFault BreakPage() override;
  OutputFault End() override { return Flush(); }

  // The channel's per-line path. LineRoom gives the place for a line of `size` bytes in the
  // block, or null when it and its CR LF do not fit there or something failed (the line then
  // goes the ordinary way, WriteLine); CommitLine ends the line formed there.
  char* LineRoom(std::size_t size) { return size + 2 <= m_room ? m_fill + m_used : nullptr; }
  void CommitLine(std::size_t size) {
    char* end = m_fill + m_used + size;
    end[0] = '\r';
    end[1] = '\n';
    m_used += size + 2;
    m_room -= size + 2;
  }
  bool TryPutLine(std::string_view text) {
    char* at = LineRoom(text.size());
    if (!at) return false;
    std::memcpy(at, text.data(), text.size());
    CommitLine(text.size());
    return true;
  }

  // Waits until the blocks handed to the writer thread are written, without writing the
  // block being filled; the fault of the first block that failed.
  OutputFault Settle();

  // The bytes put so far, as a mark to cut back to.
  std::uint64_t Mark() const { return m_before + m_used; }
  // Drops every byte put after `mark`, also those already written where the destination can
  // take them back (a file can; standard output keeps what it has sent).
  OutputFault CutTo(std::uint64_t mark);

 protected:
  // Writes every gathered byte; the fault of the first block that failed.
  OutputFault Flush();
  // Ends the writer thread; a subclass calls it before its block writer goes away.
  void StopWriter();
  virtual OutputFault WriteBlock(const char* data, std::size_t size) = 0;
  // Several blocks in order (the writer thread's way); by default one by one.
  virtual OutputFault WriteBlocks(struct iovec* blocks, int count);
  // Takes back the written bytes from `size` on, and writes on from there; false where it
  // cannot be done.
  virtual bool TakeBackFrom(std::uint64_t /*size*/) { return false; }

 private:
  OutputFault Put(std::string_view bytes);
  OutputFault HandOff();  // the filled block goes to be written
  void SetFault(OutputFault fault);
  void WriterLoop();

  // A ring of blocks: the owner fills one while the writer thread writes those handed to it.
  std::unique_ptr<char[]> m_blocks[kOutputBlocks];
  std::size_t m_sizes[kOutputBlocks] = {};
  char* m_fill;                // the block being filled
  std::size_t m_used = 0;      // bytes in it
  std::size_t m_room;          // bytes still free in it; 0 once a step failed
  std::uint64_t m_before = 0;  // bytes that left the block before the ones in it
  // After a failure nothing more is written and every later step reports the same fault.
  OutputFault m_fault = OutputFault::None;

  bool m_background;
  std::thread m_writer;
  // The owner counts the blocks it hands over, the writer those it is done with; both counts,
  // the stop request and the writer's fault are the mutex's. A block's bytes and size are
  // handed over with its count.
  std::mutex m_mutex;
  std::condition_variable m_handOver;   // the writer waits for a block or the stop
  std::condition_variable m_blockDone;  // the owner waits for a free block or for all
  std::uint32_t m_handed = 0, m_written = 0;
  bool m_stopWriter = false;
  OutputFault m_writerFault = OutputFault::None;
};

class FileOutput : public BufferedOutput {
 public:
  FileOutput() : BufferedOutput(true) {}
  ~FileOutput() override;
  // Opens for writing from its start, creating the file when it does not exist, and holds a
  // regular file against every other report writer until Close (an advisory lock): one that
  // another writer holds fails (SaveFailed) without being touched. Nothing is emptied here, so
  // a file that already holds data stays as it is until the user says to replace it.
  OutputFault OpenForReport(const std::string& name);
  // The length of the open file in bytes.
  long long Length() const;
  // Empties the open file, still held: the report is written from its start.
  OutputFault Empty();
  // Writes what is still buffered and closes; the fault of the last write or of closing.
  OutputFault Close();
  bool IsOpen() const { return m_fd >= 0; }
  // Drops what is still buffered and closes: a file this destination created is removed, one
  // it opened is left empty.
  void Discard() override;

 protected:
  OutputFault WriteBlock(const char* data, std::size_t size) override;
  OutputFault WriteBlocks(struct iovec* blocks, int count) override;
  bool TakeBackFrom(std::uint64_t size) override;

 private:
  bool Hold();
  int m_fd = -1;
  std::string m_name;
  bool m_created = false;  // the file did not exist before it was opened
  bool m_regular = false;
};

// Standard output of the command-line tool: the same bytes a file receives. Written on the
// caller's thread, since standard error (tied to the same streams) is written meanwhile. Given
// the stream's descriptor, blocks go there directly (after what the stream holds), so that a
// write an interrupt breaks off goes on where it stopped instead of failing the stream.
class StreamOutput : public BufferedOutput {
 public:
  explicit StreamOutput(std::ostream& out, int fd = -1) : m_out(out), m_fd(fd) {}

 protected:
  OutputFault WriteBlock(const char* data, std::size_t size) override;

 private:
  std::ostream& m_out;
  int m_fd;
};

}  // namespace quorvel
