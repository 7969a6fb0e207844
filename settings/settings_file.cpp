// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file reader: line format, conversions, value checks and failure messages.
#include "settings_file.hpp"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "engine/schedule_engine.hpp"
#include "engine/whole_numbers.hpp"
#include "text/shared_messages.hpp"

namespace quorvel {
namespace {

// The data lines, in file order: where each setting is and what its refusal calls it. The
// reads and the messages both go through this table.
enum class Setting {
  FirstCombo,
  FirstExtra,
  Header,
  Destination,
  Workweek,
  Consecutive,
  DayNames,
  Ranking4,
  Ranking5,
  Ranking6,
  Priority4,
  Priority5,
  Priority6,
  Sound,
  Strategy,  // optional: read when the file has it
};

struct SettingLines {
  Setting setting;
  int first;  // data line
  int count;
  const char* name;
  bool numbered;  // each line is named with its place in the setting ("name of weekday 3")
};

constexpr std::array<SettingLines, 15> kSettingLines = {{
    {Setting::FirstCombo, 1, 1, "first combination number", false},
    {Setting::FirstExtra, 2, 1, "first extra number", false},
    {Setting::Header, 3, 1, "report header", false},
    {Setting::Destination, 4, 1, "report destination", false},
    {Setting::Workweek, 5, 1, "workweek length", false},
    {Setting::Consecutive, 6, 1, "maximize consecutive", false},
    {Setting::DayNames, 7, 7, "name of weekday", true},
    {Setting::Ranking4, 14, 35, "4-day days-off ranking", false},
    {Setting::Ranking5, 49, 21, "5-day days-off ranking", false},
    {Setting::Ranking6, 70, 7, "6-day days-off ranking", false},
    {Setting::Priority4, 77, 1, "4-day extra-day priority", false},
    {Setting::Priority5, 78, 1, "5-day extra-day priority", false},
    {Setting::Priority6, 79, 1, "6-day extra-day priority", false},
    {Setting::Sound, 80, 1, "sound", false},
    {Setting::Strategy, 81, 1, "consecutive strategy", false},
}};

constexpr const SettingLines& Lines(Setting setting) {
  return kSettingLines[static_cast<std::size_t>(setting)];
}
constexpr int Line(Setting setting) {
  return Lines(setting).first;
}
// The table is in file order with no gaps, and each row sits at its setting's place.
constexpr bool TableIsContiguous() {
  int next = 1;
  for (std::size_t i = 0; i < kSettingLines.size(); ++i) {
    if (static_cast<std::size_t>(kSettingLines[i].setting) != i) return false;
    if (kSettingLines[i].first != next) return false;
    next += kSettingLines[i].count;
  }
  return true;
}
static_assert(TableIsContiguous());

constexpr int kLastDataLine = Line(Setting::Sound);
constexpr int kOptionalDataLine = Line(Setting::Strategy);
// The most a data line holds (without its line end); the file is read through a buffer of
// about this size, so nothing it holds is kept whole.
constexpr std::size_t kDataLineBytes = 1024;
constexpr std::size_t kShownBytes = 40;  // of a line too long, in its refusal

// What a data line (0..81) holds, as its refusal names it.
std::string ItemName(int dataLine) {
  if (dataLine == 0) return "title, not used";
  for (const SettingLines& row : kSettingLines) {
    if (dataLine < row.first || dataLine >= row.first + row.count) continue;
    return row.numbered ? std::string(row.name) + " " + std::to_string(dataLine - row.first + 1)
                        : std::string(row.name);
  }
  return {};
}

// The settings file read line by line through a buffer of its own, so a line too long is
// never held whole, and nothing past the line that ends the reading is read.
class FileLines {
 public:
  explicit FileLines(int fd) : m_fd(fd), m_buffer(new char[kBufferBytes]) {}
  FileLines(const FileLines&) = delete;
  FileLines& operator=(const FileLines&) = delete;
  ~FileLines() { ::close(m_fd); }

  // Bytes already read from the file, the start of what it holds.
  void Begin(const char* bytes, std::size_t size) {
    std::memcpy(m_buffer.get(), bytes, size);
    m_end = size;
  }
  // The next line without its line end (LF or CR LF), at most `most` bytes of it; `tooLong`
  // when it holds more, of which `line` keeps the first `most` + 1 bytes and the rest stays
  // unread (SkipRestOfLine passes over it). False at the end of the file or when reading
  // fails (Error).
  bool Next(std::string& line, std::size_t most, bool& tooLong) {
    line.clear();
    tooLong = false;
    bool any = false;
    // One byte more than a line may hold, for the CR of a CR LF.
    while (line.size() <= most + 1) {
      if (m_begin == m_end && !Fill()) break;
      any = true;
      const char* start = m_buffer.get() + m_begin;
      const std::size_t avail = m_end - m_begin;
      const std::size_t room = most + 2 - line.size();
      const auto* lf = static_cast<const char*>(std::memchr(start, '\n', std::min(avail, room)));
      if (lf) {
        line.append(start, static_cast<std::size_t>(lf - start));
        m_begin += static_cast<std::size_t>(lf - start) + 1;
        return Ended(line, most, tooLong);
      }
      const std::size_t take = std::min(avail, room);
      line.append(start, take);
      m_begin += take;
    }
    if (!any) return false;
    if (line.size() > most + 1) {
      line.resize(most + 1);
      m_inLine = true;
      tooLong = true;
      return true;
    }
    return Ended(line, most, tooLong);
  }
  // Passes over what is left of a line too long, to its line end.
  void SkipRestOfLine() {
    while (m_inLine) {
      if (m_begin == m_end && !Fill()) return;
      const char* start = m_buffer.get() + m_begin;
      const auto* lf = static_cast<const char*>(std::memchr(start, '\n', m_end - m_begin));
      m_begin = lf ? static_cast<std::size_t>(lf - m_buffer.get()) + 1 : m_end;
      m_inLine = lf == nullptr;
    }
  }
  int Error() const { return m_error; }

 private:
  static constexpr std::size_t kBufferBytes = 64 * 1024;

  static bool Ended(std::string& line, std::size_t most, bool& tooLong) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    tooLong = line.size() > most;
    if (tooLong) line.resize(most + 1);
    return true;
  }
  bool Fill() {
    if (m_error != 0) return false;
    for (;;) {
      const ssize_t n = ::read(m_fd, m_buffer.get(), kBufferBytes);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) m_error = errno;
      if (n <= 0) {
        m_inLine = false;
        return false;
      }
      m_begin = 0;
      m_end = static_cast<std::size_t>(n);
      return true;
    }
  }

  int m_fd;
  std::unique_ptr<char[]> m_buffer;
  std::size_t m_begin = 0, m_end = 0;
  bool m_inLine = false;  // the rest of a line too long is still to come
  int m_error = 0;
};

// Opens the settings file for reading without waiting: a FIFO that no process writes, or a
// device (a terminal, /dev/zero), cannot be used. A FIFO with a writer (a shell's <(...)) is
// read as it comes. -1 with errno set when the file cannot be used.
int OpenSettings(const std::filesystem::path& path, std::string& start) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  bool usable = ::fstat(fd, &st) == 0 && (S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode));
  struct statfs fs {};
  // A named FIFO without a writer reads as ended at once; an anonymous pipe had its writer
  // from the start, and once that is done it is a file of what was sent.
  if (usable && S_ISFIFO(st.st_mode) && !(::fstatfs(fd, &fs) == 0 && fs.f_type == PIPEFS_MAGIC)) {
    char bytes[4096];
    const ssize_t n = ::read(fd, bytes, sizeof bytes);
    usable = n > 0 || (n < 0 && errno == EAGAIN);
    if (n > 0) start.assign(bytes, static_cast<std::size_t>(n));
  }
  if (usable) {
    const int flags = ::fcntl(fd, F_GETFL);
    usable = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
  }
  if (usable) return fd;
  ::close(fd);
  errno = 0;
  return -1;
}

// The first bytes of a line too long, cut where a character starts.
std::string ShownStart(const std::string& line) {
  std::size_t size = std::min(line.size(), kShownBytes);
  while (size > 0 && size < line.size() && (static_cast<unsigned char>(line[size]) & 0xC0) == 0x80)
    --size;
  return line.substr(0, size) + "...";
}

struct Failure {
  std::string message;
};

// The numeric value of a line's leading number: blanks skipped, optional sign, digits with an
// optional fraction and exponent. A line that does not start with a number is 0.
double LeadingNumber(const std::string& line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  std::size_t start = i;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i, ++digits;
  if (i < line.size() && line[i] == '.') {
    ++i;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return 0.0;
  if (i < line.size() && (line[i] == 'e' || line[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < line.size() && (line[j] == '+' || line[j] == '-')) ++j;
    std::size_t expDigits = 0;
    while (j < line.size() && line[j] >= '0' && line[j] <= '9') ++j, ++expDigits;
    if (expDigits > 0) i = j;
  }
  const std::string number = line.substr(start, i - start);
  return std::strtod(number.c_str(), nullptr);
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

class Reader {
 public:
  Reader(std::vector<std::string> lines, std::string cannotStart, std::string file)
      : m_lines(std::move(lines)), m_cannotStart(std::move(cannotStart)), m_file(std::move(file)) {}

  bool Has(int dataLine) const { return static_cast<std::size_t>(dataLine) < m_lines.size(); }
  const std::string& Text(int dataLine) const {
    return m_lines[static_cast<std::size_t>(dataLine)];
  }

  // Rounded to the nearest whole number, halves to even; a value outside [lo, hi] cannot start.
  long long Number(int dataLine, long long lo, long long hi) const {
    const double v = RoundHalfEven(LeadingNumber(Text(dataLine)));
    if (!(v >= static_cast<double>(lo) && v <= static_cast<double>(hi)))
      throw Failure{m_cannotStart};
    return static_cast<long long>(v);
  }
  std::int16_t Short(int dataLine) const {
    return static_cast<std::int16_t>(Number(dataLine, std::numeric_limits<std::int16_t>::min(),
                                            std::numeric_limits<std::int16_t>::max()));
  }
  std::int32_t Long(int dataLine) const {
    return static_cast<std::int32_t>(Number(dataLine, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max()));
  }

  [[noreturn]] void Refuse(int dataLine, const std::string& mustBe) const {
    throw Failure{"Cannot start.  In the settings file\r\n" + m_file + "\r\ndata line " +
                  std::to_string(dataLine) + " (" + ItemName(dataLine) + ")\r\nholds " +
                  Quoted(Text(dataLine)) + ", but it must be " + mustBe + "."};
  }

 private:
  std::vector<std::string> m_lines;
  std::string m_cannotStart;
  std::string m_file;
};

template <std::size_t N>
void ReadPatternList(const Reader& in, Setting ranking, std::array<PatternCode, N>& out) {
  static_assert(N == 35 || N == 21 || N == 7);
  constexpr int daysOff = N == 35 ? 3 : N == 21 ? 2 : 1;
  std::set<int> seen;
  for (std::size_t i = 0; i < N; ++i) {
    const int line = Line(ranking) + static_cast<int>(i);
    const int code = in.Short(line);
    if (!IsPatternOfSize(code, daysOff))
      in.Refuse(line, "a code of " + std::to_string(daysOff) + " ascending day digits 1 to 7");
    if (!seen.insert(code).second)
      in.Refuse(line, "a code not already listed: each of the " + std::to_string(N) +
                          " codes exactly once");
    out[i] = static_cast<PatternCode>(code);
  }
}

std::string FullPath(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(file, ec);
  if (ec) full = file;
  return full.lexically_normal().string();
}

// A file that is there but cannot be used is named by its full path, wherever it was found;
// the text that sends the user to the current directory is for a file missing from there.
std::string RefusalOf(const std::filesystem::path& file, bool exists, bool readable) {
  const std::filesystem::path full = FullPath(file);
  std::error_code ec;
  if (!exists && full.filename() == kSettingsFileName &&
      full.parent_path() == std::filesystem::current_path(ec).lexically_normal())
    return CannotStartMessage(full.parent_path().string());
  std::string m = "Cannot start.  The settings file\r\n" + full.string() + "\r\n";
  if (!exists) return m + "does not exist.";
  if (!readable) return m + "cannot be read.";
  return m +
         "is corrupt.  Replace it with a clean copy of QRVLWIN.INI,\r\n"
         "and start the calculator again.";
}

}  // namespace

std::string CannotStartMessage(const std::string& directory) {
  return "Cannot start.  QRVLWIN.INI is either corrupt or\r\n"
         "missing from the current directory, which is:\r\n" +
         directory +
         "\r\n\r\n"
         "Make sure that a clean copy of QRVLWIN.INI is in\r\n"
         "the current directory, or change to the directory\r\n"
         "containing QRVLWIN.INI, and start the calculator again.";
}

SettingsOutcome ReadSettingsFile(const std::filesystem::path& path) {
  SettingsOutcome outcome;
  const std::string cannotStart = RefusalOf(path, true, true);

  std::string start;
  const int fd = OpenSettings(path, start);
  if (fd < 0) {
    // Something there that cannot be used (a link that loops or leads nowhere, a place that
    // cannot be looked into) is a file that cannot be read, not a missing one.
    const int error = errno;
    struct stat st {};
    const bool there = (error != ENOENT && error != ENOTDIR) || ::lstat(path.c_str(), &st) == 0;
    outcome.message =
        error == ENOMEDIUM ? std::string(DiskNotReadyMessage) : RefusalOf(path, there, false);
    return outcome;
  }
  FileLines file(fd);
  file.Begin(start.data(), start.size());
  std::vector<std::string> lines;
  bool tooLong = false;  // the last data line read holds too much: reading ends there
  std::string line;
  while (static_cast<int>(lines.size()) <= kOptionalDataLine &&
         file.Next(line, kDataLineBytes, tooLong)) {
    if (line.empty() && !tooLong) continue;
    if (line.front() == '"') {
      file.SkipRestOfLine();
      continue;
    }
    lines.push_back(tooLong ? ShownStart(line) : line);
    if (tooLong) break;
  }
  if (!tooLong && static_cast<int>(lines.size()) <= kLastDataLine) {
    outcome.message = file.Error() == ENOMEDIUM ? std::string(DiskNotReadyMessage) : cannotStart;
    return outcome;
  }

  try {
    const int lastRead = static_cast<int>(lines.size()) - 1;
    const Reader in(std::move(lines), cannotStart, FullPath(path));
    if (tooLong) in.Refuse(lastRead, "at most " + std::to_string(kDataLineBytes) + " bytes long");
    SettingsData& s = outcome.data;
    const int firstCombo = Line(Setting::FirstCombo), firstExtra = Line(Setting::FirstExtra);
    s.FirstComboNumber = in.Long(firstCombo);
    s.FirstComboDefaultText = in.Text(firstCombo);
    s.FirstExtraNumber = in.Long(firstExtra);
    s.FirstExtraDefaultText = in.Text(firstExtra);
    const std::string& header = in.Text(Line(Setting::Header));
    s.DefaultHeader = header == "~~~" ? std::string() : header;
    s.ReportDestination = in.Short(Line(Setting::Destination));
    if (s.ReportDestination < 1 || s.ReportDestination > 3)
      in.Refuse(Line(Setting::Destination), "1 (printer), 2 (disk file) or 3 (clipboard)");
    s.WorkweekLength = in.Short(Line(Setting::Workweek));
    if (s.WorkweekLength < 4 || s.WorkweekLength > 6)
      in.Refuse(Line(Setting::Workweek), "4, 5 or 6");
    s.MaximizeConsecutive = in.Short(Line(Setting::Consecutive));
    if (s.MaximizeConsecutive != 0 && s.MaximizeConsecutive != 1)
      in.Refuse(Line(Setting::Consecutive), "0 (off) or 1 (on)");
    for (int d = 1; d <= 7; ++d) s.DayName[d] = in.Text(Line(Setting::DayNames) + d - 1);
    ReadPatternList(in, Setting::Ranking4, s.PatternOrder4);
    ReadPatternList(in, Setting::Ranking5, s.PatternOrder5);
    ReadPatternList(in, Setting::Ranking6, s.PatternOrder6);
    constexpr std::array<Setting, 3> priorities = {Setting::Priority4, Setting::Priority5,
                                                   Setting::Priority6};
    for (int w = 4; w <= 6; ++w) {
      const int dataLine = Line(priorities[static_cast<std::size_t>(w - 4)]);
      std::array<std::int16_t, 8> digits{};
      if (!ParsePrioritySequence(in.Text(dataLine), digits))
        in.Refuse(dataLine, "the seven digits 1 to 7, each once");
      s.DefaultExtraDayPriority[static_cast<std::size_t>(w)] = in.Text(dataLine);
    }
    s.SoundOn = in.Short(Line(Setting::Sound));
    if (s.SoundOn != 0 && s.SoundOn != 1) in.Refuse(Line(Setting::Sound), "0 (off) or 1 (on)");
    if (in.Has(Line(Setting::Strategy))) {
      s.ConsecutiveStrategy = in.Short(Line(Setting::Strategy));
      if (s.ConsecutiveStrategy != 0 && s.ConsecutiveStrategy != 1)
        in.Refuse(Line(Setting::Strategy), "0 (exchange tables) or 1 (best possible)");
    }
    outcome.ok = true;
  } catch (const Failure& failure) {
    outcome.message = failure.message;
  }
  return outcome;
}

void ApplySettings(const SettingsData& data, ScheduleEngine& engine) {
  engine.WorkweekLength = data.WorkweekLength;
  engine.MaximizeConsecutive = data.MaximizeConsecutive;
  engine.ConsecutiveStrategy = data.ConsecutiveStrategy;
  engine.DayName = data.DayName;
  engine.PatternOrder4 = data.PatternOrder4;
  engine.PatternOrder5 = data.PatternOrder5;
  engine.PatternOrder6 = data.PatternOrder6;
  engine.SetPriorityText(
      data.DefaultExtraDayPriority[static_cast<std::size_t>(data.WorkweekLength)]);
}

}  // namespace quorvel
