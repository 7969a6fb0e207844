// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// quorvel-calc as a process on a hostile system: a file-size limit, FIFOs with nobody at the
// other end, and Ctrl+C while a read waits. Each runs the built program in a child process
// and waits for it with a deadline, so a program that hangs fails the test instead of it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/calc_command.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/test_files.hpp"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class CalcProcess : public ::testing::Test {
 protected:
  fs::path dir;

  void SetUp() override { dir = testing::FreshScratchDirectory("quorvel_process"); }
  void TearDown() override { fs::remove_all(dir); }
  std::string Path(const std::string& name) const { return (dir / name).string(); }

  std::vector<std::string> Args(std::vector<std::string> args) const {
    args.insert(args.begin(), {"--settings", QUORVEL_SOURCE_DIR "/QRVLWIN.INI"});
    return args;
  }

  // Starts quorvel-calc with standard output and error going to files (or standard output to
  // `stdoutFd`), and at most `fileSizeLimit` bytes a file (0: no limit).
  pid_t Start(const std::vector<std::string>& args, rlim_t fileSizeLimit = 0,
              int stdoutFd = -1) const {
    const std::string out = Path("stdout"), err = Path("stderr");
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    const int outFd =
        stdoutFd >= 0 ? stdoutFd : ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (outFd < 0 || errFd < 0 || ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0) ::_exit(120);
    if (fileSizeLimit > 0) {
      const rlimit limit{fileSizeLimit, fileSizeLimit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(121);
    }
    std::vector<char*> argv{const_cast<char*>(QUORVEL_CALC)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(QUORVEL_CALC, argv.data());
    ::_exit(122);
  }

  // The child's wait status once it has ended; a child still running after the deadline is
  // killed and fails the test.
  static int WaitFor(pid_t pid, std::chrono::seconds deadline = 20s) {
    return testing::WaitForExit(pid, deadline);
  }

  // Runs to the end; the exit code, or -1 when a signal ended it.
  int Run(const std::vector<std::string>& args, rlim_t fileSizeLimit = 0) const {
    const int status = WaitFor(Start(Args(args), fileSizeLimit));
    if (status == -1) return -1;
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Errors() const { return testing::ReadAll(Path("stderr")); }

  // A report as quorvel-calc writes it to standard output when nothing is in its way.
  std::string WholeReport(const std::vector<std::string>& report) const {
    std::vector<std::string> args = Args(report);
    args.insert(args.begin(), "quorvel-calc");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    EXPECT_EQ(RunCalc(static_cast<int>(argv.size()), argv.data(), out, err), 0) << err.str();
    return out.str();
  }

  std::string Fifo(const std::string& name) const {
    const std::string path = Path(name);
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
  }
};

// A report is ended by a write failing past the limit, not by the signal: the message, exit
// code 1 and the bytes up to the limit, exactly as they begin the whole report.
TEST_F(CalcProcess, AFileSizeLimitEndsTheReportWithItsMessageAndAnExactPrefix) {
  const std::vector<std::string> report = {"--runs", "3000,3000,3000,3000,3000,900,900", "--report",
                                           "worksheet"};
  const std::string whole = WholeReport(report);
  constexpr rlim_t kLimit = 300000;  // past the first blocks, which a file's writer thread writes
  ASSERT_GT(whole.size(), 2 * kLimit);

  for (const bool toStdout : {false, true}) {
    SCOPED_TRACE(toStdout ? "standard output" : "--output");
    std::vector<std::string> run = report;
    if (!toStdout) run.insert(run.end(), {"--output", Path("week.rsw")});
    ASSERT_EQ(Run(run, kLimit), 1) << Errors();
    EXPECT_EQ(Errors().rfind("quorvel-calc: Error saving file.", 0), 0u) << Errors();
    const std::string written = testing::ReadAll(Path(toStdout ? "stdout" : "week.rsw"));
    EXPECT_EQ(written.size(), kLimit);
    EXPECT_TRUE(written == whole.substr(0, written.size()));
  }
}

// Opening never waits: a FIFO nobody reads or writes is a file that cannot be opened.
TEST_F(CalcProcess, AFifoWithNobodyAtTheOtherEndCannotBeOpened) {
  const std::string fifo = Fifo("fifo");
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--runs", "5", "--report", "csv", "--output", fifo}, "Error saving file."},
      {{"--runs", "5", "--report", "assignment", "--run-file", "Mo=" + fifo},
       "The calculator cannot open the run data file for Mo\nquorvel-calc: ("},
      {{"--runs", "5", "--report", "worksheet", "--names", fifo},
       "The calculator cannot open the name list file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    ASSERT_EQ(Run(c.args), 1);
    EXPECT_EQ(Errors().rfind("quorvel-calc: " + c.message, 0), 0u) << Errors();
  }
}

// A run file of --write-run-files that is a FIFO nobody reads cannot be opened, at once.
TEST_F(CalcProcess, ARunFileFifoWithNobodyReadingCannotBeOpened) {
  const std::string runs = Path("runs");
  fs::create_directories(runs);
  ASSERT_EQ(::mkfifo((runs + "/Mo.txt").c_str(), 0600), 0);
  ASSERT_EQ(Run({"--tods", QUORVEL_SOURCE_DIR "/tods/testdata/feed", "--week", "2026-03-04",
                 "--write-run-files", runs}),
            1);
  EXPECT_EQ(Errors(), "quorvel-calc: " + runs +
                          "/Mo.txt: the run file cannot be opened: it is a FIFO that no process "
                          "reads\n");
}

// A pipe handed over by its descriptor (a shell's <(...)) whose writer is done is a file that
// holds what was sent: with nothing sent, an empty one.
TEST_F(CalcProcess, APipeWhoseWriterIsDoneIsAFileOfWhatItSent) {
  for (const std::string sent : {"", "Run 7\n"}) {
    SCOPED_TRACE(sent);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);  // inherited by quorvel-calc
    ASSERT_EQ(::write(ends[1], sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
    ::close(ends[1]);
    const std::string file = "Mo=/dev/fd/" + std::to_string(ends[0]);
    const int code = Run({"--runs", "1", "--report", "assignment", "--run-file", file});
    ::close(ends[0]);
    if (sent.empty()) {
      EXPECT_EQ(code, 1);
      EXPECT_EQ(Errors().rfind("quorvel-calc: Out of data in the run information file for Mo\n", 0),
                0u)
          << Errors();
    } else {
      EXPECT_EQ(code, 0) << Errors();
      EXPECT_NE(testing::ReadAll(Path("stdout")).find("Run 7"), std::string::npos);
    }
  }
}

// A FIFO that a process writes is read like a file: what it has sent is there.
TEST_F(CalcProcess, AFifoWithAWriterIsReadAsItComes) {
  const std::string fifo = Fifo("runs");
  const int writer = ::open(fifo.c_str(), O_RDWR);  // a writer that is there all along
  ASSERT_GE(writer, 0);
  const std::string lines = "Run 101\r\nRun 102\n";
  ASSERT_EQ(::write(writer, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  EXPECT_EQ(Run({"--runs", "2", "--report", "assignment", "--run-file", "Mo=" + fifo}), 0)
      << Errors();
  ::close(writer);
  const std::string report = testing::ReadAll(Path("stdout"));
  EXPECT_NE(report.find("Run 101"), std::string::npos) << report;
  EXPECT_NE(report.find("Run 102"), std::string::npos) << report;
}

// How often the process has gone to sleep so far.
long Sleeps(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
  return -1;
}

// Ctrl+C gets through to a read that waits for a writer that sends nothing.
TEST_F(CalcProcess, CtrlCEndsAReadThatWaitsForData) {
  const std::string fifo = Fifo("silent");
  const int writer = ::open(fifo.c_str(), O_RDWR);
  ASSERT_GE(writer, 0);
  const pid_t pid =
      Start(Args({"--runs", "2", "--report", "assignment", "--run-file", "Mo=" + fifo}));
  const auto until = std::chrono::steady_clock::now() + 20s;
  while (!testing::WaitsWithOpen(pid, fifo) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(5ms);
  ::kill(pid, SIGINT);
  const int status = WaitFor(pid);
  ::close(writer);
  ASSERT_NE(status, -1);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(Errors().find("report stopped"), std::string::npos) << Errors();
  EXPECT_EQ(Errors().find("Out of data"), std::string::npos) << Errors();
}

// A write to standard output that Ctrl+C breaks off (a pipe nobody reads yet) goes on where it
// stopped: nothing written is lost, and the report stops after an item.
TEST_F(CalcProcess, CtrlCWhileStandardOutputWaitsStopsTheReportWithNothingLost) {
  const std::vector<std::string> report = {"--runs", "3000,3000,3000,3000,3000,900,900", "--report",
                                           "worksheet"};
  const std::string whole = WholeReport(report);

  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const pid_t pid = Start(Args(report), 0, pipe[1]);
  ::close(pipe[1]);
  // The first interrupt comes while a write has filled the pipe, which then returns what it
  // wrote; the second while the next write waits with nothing written, which the system then
  // breaks off.
  const auto until = std::chrono::steady_clock::now() + 20s;
  for (int interrupt = 0; interrupt < 2; ++interrupt) {
    const long before = Sleeps(pid);
    while (!testing::Waits(pid) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(5ms);
    ::kill(pid, SIGINT);
    while (Sleeps(pid) == before && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(5ms);
  }
  std::string received;
  char buffer[65536];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
    received.append(buffer, static_cast<std::size_t>(n));
  ::close(pipe[0]);
  const int status = WaitFor(pid);
  ASSERT_NE(status, -1);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  // Stopped after an item, or written whole when every item had been formed before the stop
  // came; never a failed write.
  if (WEXITSTATUS(status) == 0) {
    EXPECT_TRUE(received == whole);
  } else {
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(Errors().rfind("quorvel-calc: report stopped", 0), 0u) << Errors();
    EXPECT_GT(received.size(), 65536u);
    EXPECT_TRUE(received == whole.substr(0, received.size()));
    EXPECT_EQ(received.substr(received.size() - 2), "\r\n");
  }
}

// Ctrl+C while a read waits inside an item (the second combination's Tuesday run): the file
// ends after the first combination, the last complete item, as the message says.
TEST_F(CalcProcess, CtrlCWhileAReadWaitsInsideAnItemLeavesTheFileAfterTheLastCompleteItem) {
  testing::WriteAll(Path("mo.txt"), "Mo run 1\r\nMo run 2\r\n");
  testing::WriteAll(Path("tu.txt"), "Tu run 1\r\nTu run 2\r\n");
  auto args = [&](const std::string& tuesday) {
    return std::vector<std::string>{"--runs",     "2,2,2,2,2",
                                    "--report",   "signup",
                                    "--run-file", "Mo=" + Path("mo.txt"),
                                    "--run-file", "Tu=" + tuesday,
                                    "--run-file", "We=" + Path("mo.txt"),
                                    "--run-file", "Th=" + Path("mo.txt"),
                                    "--run-file", "Fr=" + Path("mo.txt")};
  };
  const std::string whole = WholeReport(args(Path("tu.txt")));
  const std::string firstEnd = "    Name:\r\n";
  const std::size_t afterFirst = whole.find(firstEnd);
  ASSERT_NE(afterFirst, std::string::npos);
  const std::string expected = whole.substr(0, afterFirst + firstEnd.size());

  const std::string gate = Fifo("tuesday"), out = Path("week.sus");
  const int gateWriter = ::open(gate.c_str(), O_RDWR);
  ASSERT_GE(gateWriter, 0);
  const std::string first = "Tu run 1\r\n";
  ASSERT_EQ(::write(gateWriter, first.data(), first.size()), static_cast<ssize_t>(first.size()));
  std::vector<std::string> run = args(gate);
  run.insert(run.end(), {"--output", out});
  const pid_t pid = Start(Args(run));
  const testing::KillUnlessEnded guard{pid};
  ASSERT_TRUE(testing::AwaitWaitingWithOpen(pid, {gate, out}));
  ::kill(pid, SIGINT);
  const int status = WaitFor(pid);
  ::close(gateWriter);
  ASSERT_EQ(testing::ExitCode(status), 1);
  EXPECT_EQ(Errors(),
            "quorvel-calc: report stopped; the output ends after the last complete item\n");
  EXPECT_EQ(testing::ReadAll(out), expected);
}

// Writers started while another writes the same report file each get the save error and leave
// the file alone; the file then holds exactly the one report, over a new file and over an old
// one replaced with --force. The first writer is held inside its report by a run file whose
// lines come only when the others are done.
TEST_F(CalcProcess, AReportFileHoldsOneReportHoweverManyWriteItAtOnce) {
  const std::string lines = "Run 1\r\nRun 2\r\nRun 3\r\n";
  testing::WriteAll(Path("runs.txt"), lines);
  const std::string whole = WholeReport(
      {"--runs", "3", "--report", "assignment", "--run-file", "Mo=" + Path("runs.txt")});
  for (const bool existing : {false, true}) {
    for (const int writers : {2, 20}) {
      SCOPED_TRACE((existing ? "an existing file, --force, " : "a new file, ") +
                   std::to_string(writers) + " writers");
      const std::string out = Path("week.asg");
      fs::remove(out);
      if (existing) testing::WriteAll(out, "last week's report\r\n");
      auto args = [&](const std::string& runFile) {
        std::vector<std::string> a = {"--runs",     "3",          "--report",
                                      "assignment", "--run-file", "Mo=" + runFile,
                                      "--output",   out};
        if (existing) a.push_back("--force");
        return Args(a);
      };
      fs::remove(Path("gate"));
      const std::string gate = Fifo("gate");
      const int gateWriter = ::open(gate.c_str(), O_RDWR);
      ASSERT_GE(gateWriter, 0);
      const pid_t first = Start(args(gate));
      const testing::KillUnlessEnded guard{first};
      ASSERT_TRUE(testing::AwaitWaitingWithOpen(first, {gate, out}));
      EXPECT_TRUE(testing::HeldByAWriter(out));
      const std::string before = testing::ReadAll(out);  // emptied, when --force replaces it

      std::vector<pid_t> others;
      for (int i = 1; i < writers; ++i)
        others.push_back(testing::StartProgram(QUORVEL_CALC, args(Path("runs.txt")), "",
                                               Path("stderr" + std::to_string(i))));
      for (std::size_t i = 0; i < others.size(); ++i) {
        const int status = WaitFor(others[i]);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        const std::string errors = testing::ReadAll(Path("stderr" + std::to_string(i + 1)));
        EXPECT_EQ(errors.rfind("quorvel-calc: Error saving file.", 0), 0u) << errors;
      }
      EXPECT_TRUE(testing::ReadAll(out) == before) << "a second writer touched the file";

      ASSERT_EQ(::write(gateWriter, lines.data(), lines.size()),
                static_cast<ssize_t>(lines.size()));
      ::close(gateWriter);
      const int status = WaitFor(first);
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0) << Errors();
      const std::string written = testing::ReadAll(out);
      EXPECT_EQ(written.size(), whole.size());
      EXPECT_TRUE(written == whole);
    }
  }
}

}  // namespace
}  // namespace quorvel
