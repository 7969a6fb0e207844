// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test helper for running a built program beside the test: start it with its output in files,
// see what it waits on, and wait for its end with a deadline, so a program that hangs fails the
// test instead of stopping it. Header-only and Qt-free.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace quorvel::testing {

// Starts `program` with `args`, its standard output and error going to the files named (an
// empty name leaves that stream as it is).
inline pid_t StartProgram(const std::string& program, const std::vector<std::string>& args,
                          const std::string& stdoutFile, const std::string& stderrFile) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  for (const auto& [name, target] : {std::pair{&stdoutFile, 1}, std::pair{&stderrFile, 2}}) {
    if (name->empty()) continue;
    const int fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::dup2(fd, target) < 0) ::_exit(120);
  }
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  ::_exit(122);
}

// The child's wait status once it has ended; a child still running after the deadline is
// killed and fails the test (-1).
inline int WaitForExit(pid_t pid, std::chrono::seconds deadline = std::chrono::seconds(20)) {
  const auto until = std::chrono::steady_clock::now() + deadline;
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ADD_FAILURE() << "the program still ran after " << deadline.count() << " s";
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return status;
}

// Ends a child the test has not waited for, when an assertion leaves the test early.
struct KillUnlessEnded {
  pid_t pid;
  ~KillUnlessEnded() {
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
  }
};

// The exit code of a child that ended by itself, or -1.
inline int ExitCode(int status) {
  return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether the process waits in a system call.
inline bool Waits(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field, state;
  stat >> field >> field >> state;
  return state == "S";
}

// Whether the process has `path` open and waits in a system call.
inline bool WaitsWithOpen(pid_t pid, const std::string& path) {
  if (!Waits(pid)) return false;
  std::error_code ec;
  for (const auto& fd :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec))
    if (std::filesystem::read_symlink(fd.path(), ec) == path) return true;
  return false;
}

// Waits (at most 20 s) until the process waits with every one of `paths` open.
inline bool AwaitWaitingWithOpen(pid_t pid, const std::vector<std::string>& paths) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    bool all = true;
    for (const std::string& p : paths) all = all && WaitsWithOpen(pid, p);
    if (all) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Whether a report writer holds `path` against other writers (a lock this process cannot take).
inline bool HeldByAWriter(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

}  // namespace quorvel::testing
