// The settings file reader: line format, conversions, value checks and failure messages.
#include "settings_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <istream>
#include <limits>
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

// What a data line (1..81) holds, as its refusal names it.
std::string ItemName(int dataLine) {
  for (const SettingLines& row : kSettingLines) {
    if (dataLine < row.first || dataLine >= row.first + row.count) continue;
    return row.numbered ? std::string(row.name) + " " + std::to_string(dataLine - row.first + 1)
                        : std::string(row.name);
  }
  return {};
}

// The next line of `in` without its line end (LF or CR LF), at most `most` bytes of it;
// `tooLong` when it held more, whose rest is passed over without being kept. False at the
// end of the file.
bool NextBoundedLine(std::istream& in, std::string& line, std::size_t most, bool& tooLong) {
  // One byte more than a line may hold, for the CR of a CR LF.
  line.resize(most + 2);
  in.getline(line.data(), static_cast<std::streamsize>(most + 2));
  const auto extracted = static_cast<std::size_t>(in.gcount());
  if (extracted == 0 && in.eof()) return false;
  // The count includes the LF when there was one (and the line may hold NUL bytes).
  const bool ended = !in.fail() && !in.eof();
  tooLong = in.fail() && !in.eof() && !in.bad();
  line.resize(ended ? extracted - 1 : extracted);
  if (tooLong) {
    in.clear();
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > most) tooLong = true;
  return !in.bad();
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

  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    const int error = errno;
    std::error_code ec;
    outcome.message = error == ENOMEDIUM
                          ? std::string(DiskNotReadyMessage)
                          : RefusalOf(path, std::filesystem::exists(path, ec), false);
    return outcome;
  }
  std::vector<std::string> lines;
  int firstTooLong = 0;  // the first data line (1..81) that holds too much; 0 when none
  std::string line;
  bool tooLong = false;
  while (static_cast<int>(lines.size()) <= kOptionalDataLine &&
         NextBoundedLine(file, line, kDataLineBytes, tooLong)) {
    if (line.empty() || line.front() == '"') continue;
    // Data line 0 is not used: whatever it holds is fine.
    if (tooLong && !lines.empty() && firstTooLong == 0) {
      firstTooLong = static_cast<int>(lines.size());
      line = ShownStart(line);
    }
    lines.push_back(line);
  }
  if (static_cast<int>(lines.size()) <= kLastDataLine) {
    outcome.message = errno == ENOMEDIUM ? std::string(DiskNotReadyMessage) : cannotStart;
    return outcome;
  }

  try {
    const Reader in(std::move(lines), cannotStart, FullPath(path));
    if (firstTooLong != 0)
      in.Refuse(firstTooLong, "at most " + std::to_string(kDataLineBytes) + " bytes long");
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
