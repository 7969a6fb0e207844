// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reports that span many blocks of a file: the writer thread keeps their order, a failure it
// meets is the message the user sees, a stop still ends after a complete item; and the
// percentage shown for every item.
#include "reports/file_output.hpp"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "tests/support/report_test_support.hpp"

namespace quorvel::testing {
namespace {

using FileOutputTest = ReportTest;

TEST_F(FileOutputTest, BlocksReachTheFileInOrder) {
  // Lines of every length up to 299 bytes, and one text larger than a block, over more
  // blocks than the ring holds.
  std::string expected;
  FileOutput file;
  ASSERT_EQ(file.OpenForReport(File("blocks.txt").string()), OutputFault::None);
  std::ostringstream streamed;
  StreamOutput stream(streamed);
  for (int i = 0; expected.size() < 6 * kOutputBlocks * kOutputBufferBytes; ++i) {
    const std::string line(static_cast<std::size_t>(i % 300), static_cast<char>('a' + i % 26));
    if (i == 5000) {
      const std::string big(kOutputBufferBytes + 17, 'B');
      ASSERT_EQ(file.WriteText(big), OutputFault::None);
      ASSERT_EQ(stream.WriteText(big), OutputFault::None);
      expected += big;
    }
    const bool direct = i % 2 == 0 && file.TryPutLine(line);
    if (!direct) {
      ASSERT_EQ(file.WriteLine(line), OutputFault::None);
    }
    ASSERT_EQ(stream.WriteLine(line), OutputFault::None);
    expected += line + "\r\n";
    if (i % 1000 == 0) {
      ASSERT_EQ(file.BreakPage(), OutputFault::None);
      ASSERT_EQ(stream.BreakPage(), OutputFault::None);
      expected += '\f';
    }
  }
  ASSERT_EQ(file.Close(), OutputFault::None);
  ASSERT_EQ(stream.End(), OutputFault::None);
  EXPECT_TRUE(ReadAll(File("blocks.txt")) == expected);
  EXPECT_TRUE(streamed.str() == expected);
}

// Cutting back to a mark drops what came after it, in the block being filled or already
// written by the writer thread (a file takes it back); what comes after the cut follows the
// mark. Standard output drops only what it has not sent.
TEST_F(FileOutputTest, CuttingBackToAMarkDropsWhatCameAfterIt) {
  const std::string line(kOutputBufferBytes / 64 - 2, 'c');
  for (const std::size_t linesAfter : {std::size_t{3}, 5 * kOutputBlocks * 64}) {
    SCOPED_TRACE(linesAfter);
    std::filesystem::remove(File("cut.txt"));
    FileOutput file;
    std::ostringstream streamed;
    StreamOutput stream(streamed);
    ASSERT_EQ(file.OpenForReport(File("cut.txt").string()), OutputFault::None);
    std::string kept;
    for (int i = 0; i < 100; ++i) {
      ASSERT_EQ(file.WriteLine(line), OutputFault::None);
      ASSERT_EQ(stream.WriteLine(line), OutputFault::None);
      kept += line + "\r\n";
    }
    const std::uint64_t mark = file.Mark();
    ASSERT_EQ(mark, kept.size());
    ASSERT_EQ(stream.Mark(), mark);
    for (std::size_t i = 0; i < linesAfter; ++i) {
      ASSERT_EQ(file.WriteLine("dropped"), OutputFault::None);
      ASSERT_EQ(stream.WriteLine("dropped"), OutputFault::None);
    }
    ASSERT_EQ(file.CutTo(mark), OutputFault::None);
    ASSERT_EQ(stream.CutTo(mark), OutputFault::None);
    ASSERT_EQ(file.WriteLine("end"), OutputFault::None);
    ASSERT_EQ(file.Close(), OutputFault::None);
    ASSERT_EQ(stream.End(), OutputFault::None);
    EXPECT_TRUE(ReadAll(File("cut.txt")) == kept + "end\r\n");
    if (linesAfter == 3) {
      EXPECT_TRUE(streamed.str() == kept);
    }
  }
}

TEST_F(FileOutputTest, EveryNumberOfFullBlocksIsWrittenBySettleAndClose) {
  // From none to more than two rings of full blocks, and a part of one: the writer thread is
  // woken for half the ring at a time, so Settle and Close must wake it for whatever is left.
  const std::string line(kOutputBufferBytes / 64 - 2, 'w');  // 64 lines and their CR LF a block
  for (std::size_t blocks = 0; blocks <= 2 * kOutputBlocks + 1; ++blocks) {
    SCOPED_TRACE(blocks);
    std::filesystem::remove(File("n.txt"));
    FileOutput file;
    ASSERT_EQ(file.OpenForReport(File("n.txt").string()), OutputFault::None);
    for (std::size_t i = 0; i < 64 * blocks + 10; ++i) {
      ASSERT_EQ(file.WriteLine(line), OutputFault::None);
    }
    ASSERT_EQ(file.Settle(), OutputFault::None);
    EXPECT_EQ(std::filesystem::file_size(File("n.txt")), blocks * kOutputBufferBytes);
    ASSERT_EQ(file.Close(), OutputFault::None);
    EXPECT_EQ(std::filesystem::file_size(File("n.txt")), (64 * blocks + 10) * (line.size() + 2));
  }
}

TEST_F(FileOutputTest, ABigReportInAFileEqualsTheSameOnStandardOutput) {
  Calculate({60000, 60000, 60000, 60000, 60000, 9000, 7000});
  for (ReportKind kind : {ReportKind::Worksheet, ReportKind::Csv}) {
    const std::string file = ProduceFile(kind);
    std::ostringstream streamed;
    StreamOutput stream(streamed);
    request.Kind = kind;
    request.StandardOutput = &stream;
    EXPECT_EQ(ProduceReport(engine, request, dialogue).ending, ReportEnding::Written);
    request.StandardOutput = nullptr;
    EXPECT_GT(file.size(), 2 * kOutputBlocks * kOutputBufferBytes);  // the ring goes round
    EXPECT_TRUE(file == streamed.str()) << kind;
  }
  EXPECT_TRUE(dialogue.messages.empty());
}

TEST_F(FileOutputTest, ADiskThatFilledIsReportedBeforeAnInputThatRanOutLater) {
  // Monday's 4,000 lines end the assignment list after more than one block of output; the
  // first block failed before that, and that is what the user is told, as when each block is
  // written before the next line is formed.
  Calculate({10000, 10000, 10000, 10000, 10000, 0, 0});
  std::string monday;
  for (int i = 0; i < 4000; ++i)
    monday += "run " + std::to_string(i) + " of Monday, a line of text\r\n";
  WriteAll(File("mo.txt"), monday);
  for (Weekday d = 1; d <= 5; ++d) request.RunInfoFiles[d] = File("mo.txt").string();
  std::filesystem::create_symlink("/dev/full", File("FULL.ASG"));
  request.FileName = File("FULL.ASG").string();
  EXPECT_EQ(Produce(ReportKind::Assignment), ReportEnding::Failed);
  EXPECT_EQ(Messages(), std::vector<std::string>{std::string(kDiskFullMessage)});

  // Without the full disk, the same input runs out with its own message.
  dialogue.messages.clear();
  request.FileName = File("OUT.ASG").string();
  EXPECT_EQ(Produce(ReportKind::Assignment), ReportEnding::Failed);
  ASSERT_EQ(dialogue.messages.size(), 1u);
  EXPECT_EQ(dialogue.messages[0].text.rfind("Out of data in the run information file for Mo", 0),
            0u);
  EXPECT_GT(std::filesystem::file_size(File("OUT.ASG")), kOutputBufferBytes);
}

TEST_F(FileOutputTest, AWriteCutShortKeepsEveryByteUpToWhereTheFileHadToEnd) {
  // A file-size limit that falls inside a block cuts the write there and fails the next one.
  Calculate({60000, 60000, 60000, 60000, 60000, 0, 0});
  const std::string whole = ProduceFile(ReportKind::Csv);
  constexpr rlim_t kLimit = 3 * kOutputBufferBytes + 5000;
  ASSERT_GT(whole.size(), 2 * kLimit);
  auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  rlimit limited = previous;
  limited.rlim_cur = kLimit;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  request.FileName = File("CUT.CSV").string();
  const ReportEnding ending = Produce(ReportKind::Csv);
  ::setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(ending, ReportEnding::Failed);
  EXPECT_EQ(Messages(), std::vector<std::string>{std::string(kSaveErrorMessage)});
  EXPECT_TRUE(ReadAll(File("CUT.CSV")) == whole.substr(0, kLimit));
}

TEST_F(FileOutputTest, AStopEndsABigReportAfterTheLastCompleteItem) {
  Calculate({20000, 20000, 20000, 20000, 20000, 0, 0});
  // Events run after every item: the stop asked for in the 20,000th ends the report there.
  int events = 0;
  dialogue.onEvents = [&] { dialogue.stop = ++events == 20000; };
  EXPECT_EQ(Produce(ReportKind::Csv), ReportEnding::Stopped);
  const auto lines = Lines(ReadAll(File("OUT.TXT")));
  ASSERT_EQ(lines.size(), 20001u);  // the title line and 20,000 items
  EXPECT_EQ(lines.back().substr(0, 8), "\"20000\",");
}

TEST_F(FileOutputTest, ThePercentageChangesExactlyWhereItsRoundedValueDoes) {
  for (std::int64_t total : {1, 2, 3, 7, 99, 100, 101, 199, 200, 201, 333, 1000, 12345}) {
    for (bool backwards : {false, true}) {
      dialogue.progress.clear();
      ReportChannel channel(engine, request, dialogue);
      std::vector<std::string> expected;
      for (std::int64_t i = 1; i <= total; ++i) {
        const std::int64_t done = backwards ? total + 1 - i : i;
        channel.ShowPercent(done, total);
        const std::string text =
            "Working..." + std::to_string((200 * done + total) / (2 * total)) + "%";
        if (expected.empty() || expected.back() != text) expected.push_back(text);
      }
      EXPECT_EQ(dialogue.progress, expected) << total << (backwards ? " backwards" : "");
    }
  }
}

}  // namespace
}  // namespace quorvel::testing
