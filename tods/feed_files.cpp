// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Feed files from a folder (through POSIX, to tell a regular file from everything else before
// reading a byte) and from a zip archive (through the zip module, loaded on the first feed that
// is a file).
#include "tods/feed_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "tods/zip_archive.hpp"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Turns a path into a feed whose files are opened by name as byte streams. A folder feed opens
// each file when asked, after checking its kind; a zip feed opens the archive once, finds the
// folder prefix its files share, and looks members up under it. Failures come back as null plus a
// problem text, while a file that is absent from a folder gives null and leaves the text
// untouched. File descriptors have one owner at a time, and release() marks each handover.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  // The source is left with -1, which its destructor skips, so the descriptor is closed once.
  Descriptor(Descriptor&& other) noexcept : m_fd(other.release()) {}
  Descriptor& operator=(Descriptor&&) = delete;
  int get() const { return m_fd; }
  int release() { return std::exchange(m_fd, -1); }

 private:
  int m_fd;
};

// Opens `path` for reading only when it is a regular file. Without O_NONBLOCK, opening a pipe
// would wait for a writer.
Descriptor OpenRegular(const std::string& path, const std::string& shown, bool& absent,
                       std::string& problem) {
  absent = false;
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    // Saved first, since the lstat below may overwrite errno.
    const int error = errno;
    struct stat link {};
    // open follows links, so ENOENT means either no such name or a link whose target is missing;
    // lstat does not follow them, and its success tells the second case.
    if (error == ENOENT && ::lstat(path.c_str(), &link) != 0) {
      absent = true;
    } else if (error == ENOENT) {
      problem = shown + ": the file cannot be read (it is a link to nothing)";
    } else {
      problem = shown + ": the file cannot be read (" + std::strerror(error) + ")";
    }
    return Descriptor();
  }
  struct stat st {};
  // Asks the open descriptor, not the path, so the file checked is the one read even if the path
  // is replaced meanwhile.
  if (::fstat(fd.get(), &st) != 0) {
    problem = shown + ": the file cannot be read (" + std::strerror(errno) + ")";
    return Descriptor();
  }
  // Opening a folder read-only succeeds, so it has to be told apart here.
  if (S_ISDIR(st.st_mode)) {
    problem = shown + ": the file cannot be read (it is a folder)";
    return Descriptor();
  }
  if (!S_ISREG(st.st_mode)) {
    problem = shown +
              ": the file cannot be read (it is not a regular file but a pipe, a "
              "device or a socket)";
    return Descriptor();
  }
  return fd;
}

class FileSource : public ByteSource {
 public:
  explicit FileSource(int fd) : m_fd(fd) {}
  std::optional<std::size_t> Read(char* buffer, std::size_t size) override {
    // Repeats only when a signal interrupts the read; a short read is returned as it is.
    for (;;) {
      const ssize_t n = ::read(m_fd.get(), buffer, size);
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno == EINTR) continue;
      // Kept because later calls may change errno before Error() is asked.
      m_error = errno;
      return std::nullopt;
    }
  }
  std::string Error() const override { return std::strerror(m_error); }

 private:
  Descriptor m_fd;
  int m_error = 0;
};

class FolderFeed : public FeedFiles {
 public:
  explicit FolderFeed(std::string folder) : m_folder(std::move(folder)) {}
  std::string Name(std::string_view file) const override {
    return (fs::path(m_folder) / file).string();
  }
  std::unique_ptr<ByteSource> Open(std::string_view file, std::string& problem) override {
    const std::string path = Name(file);
    bool absent = false;
    Descriptor fd = OpenRegular(path, path, absent, problem);
    // Covers absent files too: only then is `problem` left as the caller passed it.
    if (fd.get() < 0) return nullptr;
    return std::make_unique<FileSource>(fd.release());
  }

 private:
  std::string m_folder;
};

class ZipFeed : public FeedFiles {
 public:
  ZipFeed(std::string path, std::unique_ptr<ZipArchive> archive, std::string folder)
      : m_path(std::move(path)), m_archive(std::move(archive)), m_folder(std::move(folder)) {}
  std::string Name(std::string_view file) const override {
    // The folder is empty or ends in a slash, so plain joining works: "feed.zip:x/run_events.txt".
    return m_path + ":" + m_folder + std::string(file);
  }
  std::unique_ptr<ByteSource> Open(std::string_view file, std::string& problem) override {
    std::string error;
    auto member = m_archive->Open(m_folder + std::string(file), error);
    // A null member without an error text passes through with no problem set.
    if (!member && !error.empty())
      problem = Name(file) + ": the file cannot be read (" + error + ")";
    return member;
  }

 private:
  std::string m_path;
  std::unique_ptr<ZipArchive> m_archive;
  std::string m_folder;
};

// Where in the archive the feed's files are: "" for the top level, "FOLDER/" for the one
// folder holding run_events.txt.
std::optional<std::string> FeedFolder(const ZipArchive& archive, const std::string& shown,
                                      std::string& problem) {
  constexpr std::string_view kEvents = "run_events.txt";
  std::vector<std::string> folders;
  const std::size_t count = archive.Count();
  for (std::size_t i = 0; i < count; ++i) {
    const char* name = archive.Name(i);
    if (!name) continue;
    const std::string_view n = name;
    // A top-level file wins at once, whatever folders were collected before it.
    if (n == kEvents) return "";
    // At least one character must precede the slash, and the slash must stand right before the
    // name: "x/run_events.txt" passes, "old_run_events.txt" does not.
    if (n.size() > kEvents.size() + 1 && n.ends_with(kEvents) &&
        n[n.size() - kEvents.size() - 1] == '/') {
      const std::string_view folder = n.substr(0, n.size() - kEvents.size());
      // The first slash must also be the last character: "x/" is kept, "a/b/" is too deep.
      if (folder.find('/') == folder.size() - 1) folders.emplace_back(folder);
    }
  }
  if (folders.size() > 1) {
    problem = shown + ": the zip file holds more than one feed (" + ShownValue(folders[0]) +
              " and " + ShownValue(folders[1]) + ")";
    return std::nullopt;
  }
  // Finding no events file is not a problem here; the top level is assumed.
  return folders.empty() ? std::string() : folders[0];
}

}  // namespace

std::unique_ptr<FeedFiles> OpenFeed(const std::string& path, std::string& problem) {
  std::error_code ec;
  // With an error code this does not throw; a failed check counts as "not a folder", and
  // OpenRegular then reports the reason.
  if (fs::is_directory(path, ec)) return std::make_unique<FolderFeed>(path);
  bool absent = false;
  Descriptor fd = OpenRegular(path, path, absent, problem);
  if (absent) problem = path + ": the feed does not exist (a folder or a zip file)";
  if (fd.get() < 0) return nullptr;
  std::string error;
  if (!ZipModuleLoads(error)) {
    problem =
        path + ": zip feeds cannot be read: the zip module could not be loaded (" + error + ")";
    return nullptr;
  }
  // The descriptor is only lent for this call: on failure `fd` still closes it, and on success it
  // must be released below, or it would be closed while the archive uses it.
  auto archive = OpenZipArchive(fd.get(), error);
  if (!archive) {
    problem = path + ": the feed is neither a folder nor a zip file (" + error + ")";
    return nullptr;
  }
  fd.release();  // the archive owns it now
  const auto folder = FeedFolder(*archive, path, problem);
  if (!folder) return nullptr;
  return std::make_unique<ZipFeed>(path, std::move(archive), *folder);
}

}  // namespace quorvel
