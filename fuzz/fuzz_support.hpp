// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuzz targets share: the bytes of an input as a file that lives in memory (the
// readers open files by name), and a check that ends the run as a crash the fuzzer keeps.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace quorvel::fuzz {

// Ends the run when a property of the code under test does not hold.
#define QUORVEL_FUZZ_CHECK(condition)                                                    \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

// An anonymous file in memory holding given bytes, named through /proc/self/fd.
class MemoryFile {
 public:
  explicit MemoryFile(std::string_view bytes = {}) : m_fd(::memfd_create("quorvel-fuzz", 0)) {
    QUORVEL_FUZZ_CHECK(m_fd >= 0);
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
      QUORVEL_FUZZ_CHECK(n > 0);
      done += static_cast<std::size_t>(n);
    }
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  ~MemoryFile() { ::close(m_fd); }

  std::string Path() const { return "/proc/self/fd/" + std::to_string(m_fd); }
  // Everything the file holds now.
  std::string Bytes() const {
    std::string bytes;
    char buffer[4096];
    for (off_t at = 0;;) {
      const ssize_t n = ::pread(m_fd, buffer, sizeof buffer, at);
      QUORVEL_FUZZ_CHECK(n >= 0);
      if (n == 0) return bytes;
      bytes.append(buffer, static_cast<std::size_t>(n));
      at += n;
    }
  }

 private:
  int m_fd;
};

// Takes bytes off the front of an input, 0 once it is used up.
class InputBytes {
 public:
  InputBytes(const std::uint8_t* data, std::size_t size)
      : m_rest(reinterpret_cast<const char*>(data), size) {}
  unsigned Byte() {
    if (m_rest.empty()) return 0;
    const auto b = static_cast<unsigned char>(m_rest.front());
    m_rest.remove_prefix(1);
    return b;
  }
  // The bytes up to the next `separator` (or the end), and the separator passed over.
  std::string_view Until(char separator) {
    const std::size_t at = m_rest.find(separator);
    const std::string_view piece = m_rest.substr(0, at);
    m_rest.remove_prefix(at == std::string_view::npos ? m_rest.size() : at + 1);
    return piece;
  }
  std::string_view Rest() const { return m_rest; }

 private:
  std::string_view m_rest;
};

}  // namespace quorvel::fuzz
