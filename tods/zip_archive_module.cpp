// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The zip module: a feed's zip archive through libzip, its members inflated as the reader asks.
// No Qt.
#include <zip.h>

#include "tods/zip_archive.hpp"

namespace quorvel {
namespace {

// A member is read through the archive that opened it: LibzipArchive hands out a ZipSource for
// each member, and the archive must outlive these for their reads to succeed.
class ZipSource : public ByteSource {
 public:
  explicit ZipSource(zip_file_t* file) : m_file(file) {}
  ~ZipSource() override { zip_fclose(m_file); }
  std::optional<std::size_t> Read(char* buffer, std::size_t size) override {
    const zip_int64_t n = zip_fread(m_file, buffer, size);
    // zip_fread gives -1 on failure, told apart here from 0, the end of the member; Error() then
    // has the reason.
    if (n < 0) return std::nullopt;
    return static_cast<std::size_t>(n);
  }
  std::string Error() const override { return zip_file_strerror(m_file); }

 private:
  zip_file_t* m_file;
};

class LibzipArchive : public ZipArchive {
 public:
  explicit LibzipArchive(zip_t* archive) : m_archive(archive) {}
  // Discarding closes the archive and its descriptor without writing anything back.
  ~LibzipArchive() override { zip_discard(m_archive); }
  std::size_t Count() const override {
    const zip_int64_t count = zip_get_num_entries(m_archive, 0);
    return count < 0 ? 0 : static_cast<std::size_t>(count);
  }
  const char* Name(std::size_t index) const override {
    return zip_get_name(m_archive, index, ZIP_FL_ENC_GUESS);
  }
  std::unique_ptr<ByteSource> Open(const std::string& name, std::string& error) override {
    const zip_int64_t index = zip_name_locate(m_archive, name.c_str(), 0);
    // `error` is not touched here, so a caller must pass it empty to tell a missing member from
    // one that fails to open.
    if (index < 0) return nullptr;
    zip_file_t* member = zip_fopen_index(m_archive, static_cast<zip_uint64_t>(index), 0);
    if (!member) {
      error = zip_strerror(m_archive);
      return nullptr;
    }
    return std::make_unique<ZipSource>(member);
  }

 private:
  zip_t* m_archive;
};

std::string ZipError(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // The text belongs to `error`, so it is copied before zip_error_fini frees it.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

}  // namespace
}  // namespace quorvel

extern "C" __attribute__((visibility("default"))) quorvel::ZipArchive* QuorvelOpenZipArchive(
    int fd, std::string* error) {
  int code = 0;
  // On success libzip takes over `fd`; on failure it stays open and the caller's to close.
  zip_t* archive = zip_fdopen(fd, ZIP_RDONLY, &code);
  if (!archive) {
    *error = quorvel::ZipError(code);
    return nullptr;
  }
  return new quorvel::LibzipArchive(archive);
}
