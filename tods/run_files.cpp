// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Run files through the POSIX calls: lstat to see what is in a file's place without following
// a link, a new file beside it, and a rename (which never follows a link at its target) that
// refuses to replace what it must not.
#include "tods/run_files.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace quorvel {
namespace {

namespace fs = std::filesystem;

std::string Cause(int error) {
  return std::strerror(error);
}

// Every byte of `text`, going on after an interrupt; errno on failure.
bool WriteWhole(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool WriteLines(int fd, const std::vector<TodsRun>& runs) {
  std::string block;
  for (const TodsRun& run : runs) {
    block.append(run.line).append("\r\n");
    if (block.size() >= 64 * 1024) {
      if (!WriteWhole(fd, block)) return false;
      block.clear();
    }
  }
  return WriteWhole(fd, block);
}

// A FIFO in the file's place: its reader gets the lines; without one it cannot be opened,
// at once.
std::optional<std::string> WriteIntoFifo(const std::string& path,
                                         const std::vector<TodsRun>& runs) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENXIO)
      return path + ": the run file cannot be opened: it is a FIFO that no process reads";
    return path + ": the run file cannot be opened (" + Cause(errno) + ")";
  }
  const int flags = ::fcntl(fd, F_GETFL);
  bool ok = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 && WriteLines(fd, runs);
  const int error = errno;
  ok = ::close(fd) == 0 && ok;
  if (!ok) return path + ": the file cannot be written (" + Cause(error) + ")";
  return std::nullopt;
}

// A new file beside `path`, named after it, that no one else has: its descriptor, or -1.
int CreateBeside(const std::string& path, std::string& temporary) {
  const fs::path place(path);
  std::string name = ".";
  name.append(place.filename().string()).append(".").append(std::to_string(::getpid()));
  name.append(".");
  const std::size_t stem = name.size();
  for (int attempt = 0; attempt < 100; ++attempt) {
    name.resize(stem);
    name.append(std::to_string(attempt));
    temporary = (place.parent_path() / name).string();
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Moves `from` to `to`; without `replace`, never over something already at `to`.
bool MoveInto(const std::string& from, const std::string& to, bool replace) {
  if (replace) return ::rename(from.c_str(), to.c_str()) == 0;
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without that kind of rename: a second name, then the first goes.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

std::optional<std::string> WriteBesideAndMove(const std::string& path,
                                              const std::vector<TodsRun>& runs, bool replace) {
  std::string temporary;
  const int fd = CreateBeside(path, temporary);
  if (fd < 0) return path + ": the file cannot be written (" + Cause(errno) + ")";
  // A file replaced keeps who may read it.
  struct stat old {};
  bool ok = ::lstat(path.c_str(), &old) != 0 || !S_ISREG(old.st_mode) ||
            ::fchmod(fd, old.st_mode & 07777) == 0;
  ok = ok && WriteLines(fd, runs) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && !MoveInto(temporary, path, replace)) {
    ok = false;
    error = errno;
    if (error == EEXIST) {
      ::unlink(temporary.c_str());
      return path +
             ": a file appeared there while the run files were written; it was left as "
             "it is";
    }
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return path + ": the file cannot be written (" + Cause(error) + ")";
  }
  return std::nullopt;
}

bool IsFifo(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

}  // namespace

std::string RunFilePath(const std::string& directory, std::string_view dayName) {
  return (fs::path(directory) / (std::string(dayName) + ".txt")).string();
}

RunFilePlan PlanRunFiles(const std::string& directory, const std::array<std::string, 8>& dayNames) {
  RunFilePlan plan;
  plan.directory = directory;
  for (int d = 1; d <= 7; ++d) {
    const std::string& name = dayNames[static_cast<std::size_t>(d)];
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
      plan.problem = directory + ": the day name \"" + name + "\" cannot name a run file";
      return plan;
    }
  }
  for (int d = 1; d <= 7; ++d) {
    const std::string path = RunFilePath(directory, dayNames[static_cast<std::size_t>(d)]);
    plan.paths[static_cast<std::size_t>(d)] = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISFIFO(st.st_mode)) plan.existing.push_back(path);
  }
  return plan;
}

std::string ReplaceRunFilesQuestion(const std::vector<std::string>& existing) {
  const bool one = existing.size() == 1;
  std::string text = one ? "This run file exists already:" : "These run files exist already:";
  for (const std::string& path : existing) text.append("\r\n").append(path);
  text.append(one ? "\r\n\r\nReplace it?" : "\r\n\r\nReplace them?");
  return text;
}

std::optional<std::string> WriteRunFiles(const TodsWeek& week, const RunFilePlan& plan,
                                         bool replace, std::array<std::string, 8>& written) {
  if (!plan.problem.empty()) return plan.problem;
  std::error_code ec;
  fs::create_directories(plan.directory, ec);
  if (ec) return plan.directory + ": the folder cannot be made (" + ec.message() + ")";
  for (int d = 1; d <= 7; ++d) {
    const std::string& path = plan.paths[static_cast<std::size_t>(d)];
    const std::vector<TodsRun>& runs = week.runs[static_cast<std::size_t>(d)];
    if (auto problem =
            IsFifo(path) ? WriteIntoFifo(path, runs) : WriteBesideAndMove(path, runs, replace))
      return problem;
    written[static_cast<std::size_t>(d)] = path;
  }
  return std::nullopt;
}

}  // namespace quorvel
