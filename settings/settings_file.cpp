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

constexpr int kLastDataLine = 80;
constexpr int kOptionalDataLine = 81;  // read when the file has it
// The most a data line holds (without its line end); the file is read through a buffer of
// about this size, so nothing it holds is kept whole.
constexpr std::size_t kDataLineBytes = 1024;
constexpr std::size_t kShownBytes = 40;  // of a line too long, in its refusal

// What each data line holds, for the refusal of a line too long.
std::string ItemName(int dataLine) {
  if (dataLine >= 7 && dataLine <= 13) return "name of weekday " + std::to_string(dataLine - 6);
  if (dataLine >= 14 && dataLine <= 76) {
    const int workweek = dataLine <= 48 ? 4 : dataLine <= 69 ? 5 : 6;
    return std::to_string(workweek) + "-day days-off ranking";
  }
  if (dataLine >= 77 && dataLine <= 79)
    return std::to_string(dataLine - 73) + "-day extra-day priority";
  switch (dataLine) {
    case 1:
      return "first combination number";
    case 2:
      return "first extra number";
    case 3:
      return "report header";
    case 4:
      return "report destination";
    case 5:
      return "workweek length";
    case 6:
      return "maximize consecutive";
    case 80:
      return "sound";
    default:
      return "consecutive strategy";
  }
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
  Reader(std::vector<std::string> lines, std::string cannotStart)
      : m_lines(std::move(lines)), m_cannotStart(std::move(cannotStart)) {}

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

  [[noreturn]] void Refuse(int dataLine, const std::string& what, const std::string& mustBe) const {
    throw Failure{"Cannot start.  QRVLWIN.INI data line " + std::to_string(dataLine) + " (" + what +
                  ")\r\nholds " + Quoted(Text(dataLine)) + ", but it must be " + mustBe + "."};
  }

 private:
  std::vector<std::string> m_lines;
  std::string m_cannotStart;
};

template <std::size_t N>
void ReadPatternList(const Reader& in, int firstLine, int workweek,
                     std::array<PatternCode, N>& out) {
  std::set<int> seen;
  const int daysOff = 7 - workweek;
  const std::string what = std::to_string(workweek) + "-day days-off ranking";
  for (std::size_t i = 0; i < N; ++i) {
    const int line = firstLine + static_cast<int>(i);
    const int code = in.Short(line);
    if (!IsPatternOfSize(code, daysOff))
      in.Refuse(line, what,
                "a code of " + std::to_string(daysOff) + " ascending day digits 1 to 7");
    if (!seen.insert(code).second)
      in.Refuse(
          line, what,
          "a code not already listed: each of the " + std::to_string(N) + " codes exactly once");
    out[i] = static_cast<PatternCode>(code);
  }
}

std::string DirectoryOf(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::absolute(file, ec).parent_path();
  if (ec) dir = std::filesystem::current_path(ec);
  return dir.lexically_normal().string();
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
  const std::string cannotStart = CannotStartMessage(DirectoryOf(path));

  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    outcome.message = errno == ENOMEDIUM ? std::string(DiskNotReadyMessage) : cannotStart;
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
    const Reader in(std::move(lines), cannotStart);
    if (firstTooLong != 0)
      in.Refuse(firstTooLong, ItemName(firstTooLong),
                "at most " + std::to_string(kDataLineBytes) + " bytes long");
    SettingsData& s = outcome.data;
    s.FirstComboNumber = in.Long(1);
    s.FirstComboDefaultText = in.Text(1);
    s.FirstExtraNumber = in.Long(2);
    s.FirstExtraDefaultText = in.Text(2);
    s.DefaultHeader = in.Text(3) == "~~~" ? std::string() : in.Text(3);
    s.ReportDestination = in.Short(4);
    if (s.ReportDestination < 1 || s.ReportDestination > 3)
      in.Refuse(4, "report destination", "1 (printer), 2 (disk file) or 3 (clipboard)");
    s.WorkweekLength = in.Short(5);
    if (s.WorkweekLength < 4 || s.WorkweekLength > 6) in.Refuse(5, "workweek length", "4, 5 or 6");
    s.MaximizeConsecutive = in.Short(6);
    if (s.MaximizeConsecutive != 0 && s.MaximizeConsecutive != 1)
      in.Refuse(6, "maximize consecutive", "0 (off) or 1 (on)");
    for (int d = 1; d <= 7; ++d) s.DayName[d] = in.Text(6 + d);
    ReadPatternList(in, 14, 4, s.PatternOrder4);
    ReadPatternList(in, 49, 5, s.PatternOrder5);
    ReadPatternList(in, 70, 6, s.PatternOrder6);
    for (int w = 4; w <= 6; ++w) {
      const int dataLine = 73 + w;
      std::array<std::int16_t, 8> digits{};
      if (!ParsePrioritySequence(in.Text(dataLine), digits))
        in.Refuse(dataLine, std::to_string(w) + "-day extra-day priority",
                  "the seven digits 1 to 7, each once");
      s.DefaultExtraDayPriority[static_cast<std::size_t>(w)] = in.Text(dataLine);
    }
    s.SoundOn = in.Short(80);
    if (s.SoundOn != 0 && s.SoundOn != 1) in.Refuse(80, "sound", "0 (off) or 1 (on)");
    if (in.Has(81)) {
      s.ConsecutiveStrategy = in.Short(81);
      if (s.ConsecutiveStrategy != 0 && s.ConsecutiveStrategy != 1)
        in.Refuse(81, "consecutive strategy", "0 (exchange tables) or 1 (best possible)");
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
