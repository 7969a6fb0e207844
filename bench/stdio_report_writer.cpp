// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the report benchmark: the five reports written the plain way, one thread,
// every line formatted with fprintf or fputs into a stdio stream with its default buffer, the
// inputs read with getline. It takes the options of quorvel-calc that the benchmark uses and
// writes the same bytes; where an input runs out it only says so and stops.
//   stdio_report_writer --settings F --runs N,N,... --workweek W --header H --report KIND
//                       --output FILE [--names FILE] [--run-file DAY=FILE]...
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pattern_tables.hpp"
#include "engine/schedule_engine.hpp"
#include "settings/settings_file.hpp"
#include "text/maker_notice.hpp"

namespace {

using namespace quorvel;

// Never returns, so callers go on as if their check had passed. std::exit flushes the open stdio
// streams, so report lines written so far stay in the output file.
[[noreturn]] void Quit(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "stdio_report_writer: %s%s\n", what, detail.c_str());
  std::exit(1);
}

// The first `characters` characters of valid UTF-8 text.
std::string Cut(std::string text, std::size_t characters) {
  // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut falls just
  // before a lead byte. For the bytes 61 C3 A9 62 and a limit of 2, 61 and C3 are counted, A9 is
  // passed over, and 62 is one too many: the first 3 bytes stay.
  std::size_t seen = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
    if (seen++ == characters) {
      text.resize(at);
      break;
    }
  }
  return text;
}

// Counts like Cut does. Printf widths count bytes, so the reports work out the padding of names
// from this number instead.
std::size_t Characters(const std::string& text) {
  std::size_t n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// One input file read line by line; each line without its LF or CR LF, cut.
class Lines {
 public:
  void Open(const std::string& name) {
    // Binary mode leaves line ends as they are on every platform; Next takes them off.
    m_file = std::fopen(name.c_str(), "rb");
    if (!m_file) Quit("cannot open ", name);
    m_name = name;
  }
  bool IsOpen() const { return m_file != nullptr; }
  void Close() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
  }
  std::string Next(std::size_t characters) {
    // getline allocates the buffer, enlarges it for longer lines and uses it again for the next
    // one. A file that was never opened takes the same way out as one that has ended.
    const ssize_t n = m_file ? ::getline(&m_buffer, &m_size, m_file) : -1;
    if (n < 0) Quit("out of data in ", m_name);
    std::string line(m_buffer, static_cast<std::size_t>(n));
    // The LF has to go first, since the CR stands before it. A last line without LF is still
    // accepted, and no more than one CR is removed.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return Cut(std::move(line), characters);
  }

 private:
  std::FILE* m_file = nullptr;
  std::string m_name;
  // getline needs a null pointer and size 0 at the start to allocate the buffer itself.
  char* m_buffer = nullptr;
  std::size_t m_size = 0;
};

// One row of a report, either a combination or an extra. A combination uses offMask and leaves day
// at 0; an extra uses day and leaves offMask at 0.
struct Item {
  int count;  // 1-based position
  bool extra;
  // The number that is printed. It is apart from count, which decides the page breaks and runs on
  // across combinations and extras.
  int number;
  // Bit d stands for day d, with days from 1 to 7; a set bit is a day off.
  unsigned offMask;
  int day;
  // With offMask 192, which is 64 + 128 or bits 6 and 7, a combination works on days 1 to 5 and is
  // off on 6 and 7. An extra works on its own day only.
  bool Works(int d) const { return extra ? d == day : (offMask & (1u << d)) == 0; }
};

// Every item in report order: the combinations pattern by pattern, then the extras by weekday.
std::vector<Item> AllItems(const ScheduleEngine& e, int firstCombo, int firstExtra) {
  std::vector<Item> items;
  const ScheduleResult& r = e.Result;
  // The position never restarts, while the printed number restarts at firstExtra for the extras.
  // Three combinations from 101 and two extras from 1 get positions 1 to 5 and numbers 101, 102,
  // 103, X1 and X2.
  int count = 0, number = firstCombo;
  // The engine's pattern order sets the report order, and so decides which line of a names or runs
  // file each item gets.
  for (const PatternCode code : e.PatternOrder())
    for (int i = 0; i < r.CombinationCount[code]; ++i)
      items.push_back({++count, false, number++, DayMaskOf(code), 0});
  number = firstExtra;
  for (int d = 1; d <= 7; ++d)
    for (int i = 0; i < r.ExtrasPerDay[d]; ++i) items.push_back({++count, true, number++, 0, d});
  return items;
}

// All that a report function needs: the calculated engine, the texts and file names from the
// options, and the open output.
struct Job {
  ScheduleEngine engine;
  std::string header;
  int firstCombo = 1, firstExtra = 1;
  std::string names;
  // Indexed by day from 1 to 7; entry 0 stays empty.
  std::string runFiles[8];
  std::FILE* out = nullptr;
};

// Closes a page with its last rule line and page number. The form feed is not written here but by
// the next page's start, so the last page has none after it.
void Footer(std::FILE* out, const char* rule, int page, int pages) {
  std::fprintf(out, "%s\r\n\r\n    Page %d of %d\r\n", rule, page, pages);
}

void Worksheet(Job& j) {
  static const char kRule[] =
      "             =========================================================";
  static const char kEmptyRow[] =
      "             !       !       !       !       !       !       !       !";
  const ScheduleEngine& e = j.engine;
  // The total comes from the engine because the first footer already prints it, before the later
  // pages have been counted.
  const int pages = e.Result.WorksheetPageCount;
  Lines names;
  if (!j.names.empty()) names.Open(j.names);
  int page = 0, last = 0;
  for (const Item& item : AllItems(e, j.firstCombo, j.firstExtra)) {
    // Twelve items make a page, so positions 1, 13, 25 and so on open one. With 14 items the first
    // footer follows item 12, items 13 and 14 go on page 2, and the test after the loop closes
    // that page.
    if (item.count % 12 == 1) {
      if (page > 0) std::fputc('\f', j.out);
      ++page;
      std::fprintf(j.out, "     %s\r\n\r\n          ", j.header.c_str());
      for (int d = 1; d <= 7; ++d) std::fprintf(j.out, "      %s", e.DayName[d].c_str());
      std::fputs("\r\n", j.out);
    }
    std::fprintf(j.out, "%s\r\n%s\r\n", kRule, kEmptyRow);
    char label[32];
    std::snprintf(label, sizeof label, "     %s%d", item.extra ? "X" : "", item.number);
    // The 13 columns match the blanks before the first "!" of the empty row. The label is plain
    // ASCII, so padding by bytes is right here.
    std::fprintf(j.out, "%-13s", label);
    // Each of the three cell texts is 8 columns wide, which keeps the column lines straight.
    for (int d = 1; d <= 7; ++d)
      std::fputs(item.Works(d) ? "!       " : item.extra ? "! XXXXX " : "!  OFF  ", j.out);
    std::fputs("!\r\n", j.out);
    if (names.IsOpen()) {
      // The name takes the place of the lower empty row: 5 blanks, 7 characters and 1 blank again
      // make 13 columns. Extras take a name line here too, whereas Csv, Signup and Assignments
      // read names for combinations only.
      const std::string name = names.Next(7);
      std::fprintf(j.out,
                   "     %s%*s !       !       !       !       !       !       !       !\r\n",
                   name.c_str(), static_cast<int>(7 - Characters(name)), "");
    } else {
      std::fprintf(j.out, "%s\r\n", kEmptyRow);
    }
    if (item.count % 12 == 0) Footer(j.out, kRule, page, pages);
    last = item.count;
  }
  // Closes a page that is not full. A full last page got its footer inside the loop, and with no
  // items last is 0, so nothing is written.
  if (last % 12 != 0) Footer(j.out, kRule, page, pages);
}

// A CSV field: quoted, a quote inside doubled.
void Field(std::FILE* out, const std::string& text) {
  std::fputc('"', out);
  for (const char c : text) {
    // The extra quote goes out just before the one in the text; commas and UTF-8 bytes need no
    // change inside quotes.
    if (c == '"') std::fputc('"', out);
    std::fputc(c, out);
  }
  std::fputc('"', out);
}

void Csv(Job& j) {
  const ScheduleEngine& e = j.engine;
  Lines names;
  if (!j.names.empty()) names.Open(j.names);
  if (!j.header.empty()) {
    Field(j.out, j.header);
    std::fputs("\r\n", j.out);
  }
  // Empty headings for the number column and, if there are names, the name column, so that the day
  // names stand over their own columns.
  std::fputs(names.IsOpen() ? "\"\",\"\"" : "\"\"", j.out);
  for (int d = 1; d <= 7; ++d) std::fprintf(j.out, ",\"%s\"", e.DayName[d].c_str());
  std::fputs("\r\n", j.out);
  for (const Item& item : AllItems(e, j.firstCombo, j.firstExtra)) {
    std::fprintf(j.out, "\"%s%d\"", item.extra ? "X" : "", item.number);
    if (names.IsOpen()) {
      std::fputc(',', j.out);
      // Next is called for combinations only. An extra gets an empty field, which keeps the
      // columns in line and uses up no name.
      Field(j.out, item.extra ? std::string() : names.Next(7));
    }
    // A working day is an empty field, not a missing one, so each row has the same number of
    // fields.
    for (int d = 1; d <= 7; ++d)
      std::fputs(item.Works(d) ? ",\"\"" : item.extra ? ",\"XXXXX\"" : ",\"OFF\"", j.out);
    std::fputs("\r\n", j.out);
  }
}

void Signup(Job& j) {
  static const char kEquals[] =
      "    ======================================================================";
  static const char kDashes[] =
      "    ----------------------------------------------------------------------";
  const ScheduleEngine& e = j.engine;
  const int pages = e.Result.SignupPageCount;
  // One reader for each day, kept open through the whole report. Only days with runs get a file
  // opened; asking a closed reader for a line would end the program.
  Lines runs[8], names;
  for (int d = 1; d <= 7; ++d)
    if (e.Result.DailyRuns[d] > 0) runs[d].Open(j.runFiles[d]);
  if (!j.names.empty()) names.Open(j.names);
  int page = 0, last = 0;
  for (const Item& item : AllItems(e, j.firstCombo, j.firstExtra)) {
    // The page scheme of Worksheet with four items to a page: positions 1, 5, 9 and so on open
    // one.
    if (item.count % 4 == 1) {
      if (page > 0) std::fputc('\f', j.out);
      ++page;
      std::fprintf(j.out, "        %s\r\n", j.header.c_str());
    }
    std::fprintf(j.out, "%s\r\n    %s%d:\r\n", kEquals, item.extra ? "Extra #X" : "Combination #",
                 item.number);
    for (int d = 1; d <= 7; ++d) {
      // Each day's file moves on only when an item works that day. If the first combination is off
      // on day 1 and the second works, the second gets the first line of that day's file. Calling
      // Next for a day off would shift all later runs.
      const std::string run = item.Works(d) ? runs[d].Next(66) : item.extra ? "" : "OFF";
      std::fprintf(j.out, "    %s: %s\r\n", e.DayName[d].c_str(), run.c_str());
    }
    std::fprintf(j.out, "%s\r\n", kDashes);
    // An extra has a row of X instead of a name and reads nothing from the names file, so the
    // names stay matched to the combinations.
    if (item.extra)
      std::fputs("    Name:  XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX\r\n",
                 j.out);
    else if (names.IsOpen())
      std::fprintf(j.out, "    Name: %s\r\n", names.Next(7).c_str());
    else
      std::fputs("    Name:\r\n", j.out);
    if (item.count % 4 == 0) Footer(j.out, kEquals, page, pages);
    last = item.count;
  }
  if (last % 4 != 0) Footer(j.out, kEquals, page, pages);
}

void Assignments(Job& j) {
  const ScheduleEngine& e = j.engine;
  // Here the days are handled one after the other, each reading its own file once from top to
  // bottom. Item order is the same as in Signup, so an item gets the same run in both reports.
  Lines runs[8];
  for (int d = 1; d <= 7; ++d)
    if (e.Result.DailyRuns[d] > 0) runs[d].Open(j.runFiles[d]);
  if (!j.header.empty()) std::fprintf(j.out, "%s\r\n", j.header.c_str());
  // Built once, because the list is gone through seven times.
  const std::vector<Item> items = AllItems(e, j.firstCombo, j.firstExtra);
  for (int d = 1; d <= 7; ++d) {
    // Opened anew for each day, since each day lists all combinations again and the first must get
    // the first name again.
    Lines names;
    if (!j.names.empty()) names.Open(j.names);
    std::fprintf(j.out, "Assignments for %s:\r\n", e.DayName[d].c_str());
    std::fputs("---------------------------------------------------------------------------\r\n",
               j.out);
    for (const Item& item : items) {
      // Extras appear under their own day only, while combinations are listed every day. The OFF
      // below can therefore only belong to a combination.
      if (item.extra && item.day != d) continue;
      const std::string run = item.Works(d) ? runs[d].Next(66) : "OFF";
      if (item.extra) {
        // The X and 6 columns take up the same 7 columns as a name or a combination number, so the
        // colons line up.
        std::fprintf(j.out, "X%-6d: %s\r\n", item.number, run.c_str());
      } else if (names.IsOpen()) {
        // Read even when the combination is off; skipping it would give the following combinations
        // the wrong names.
        const std::string name = names.Next(7);
        std::fprintf(j.out, "%s%*s: %s\r\n", name.c_str(), static_cast<int>(7 - Characters(name)),
                     "", run.c_str());
      } else {
        std::fprintf(j.out, "%-7d: %s\r\n", item.number, run.c_str());
      }
    }
    std::fputs("\r\n", j.out);
  }
}

void Summary(Job& j) {
  static const char kRule[] =
      "     __________________________________________________________________";
  const ScheduleEngine& e = j.engine;
  const ScheduleResult& r = e.Result;
  std::FILE* out = j.out;
  // No line end here: the text that follows starts with one. Without a header that same line end
  // leaves a blank first line.
  if (!j.header.empty()) std::fprintf(out, "     %s", j.header.c_str());
  std::fprintf(out,
               "\r\n     Quorvel : Version 1.0 for Windows\r\n%s\r\n\r\n     Runs per day:\r\n\r\n",
               kRule);
  for (int d = 1; d <= 7; ++d)
    std::fprintf(out, "     %s: %d\r\n", e.DayName[d].c_str(), r.DailyRuns[d]);
  std::fprintf(out, "\r\n     Total runs per week: %d\r\n%s\r\n\r\n     Combinations off:\r\n\r\n",
               r.TotalRuns, kRule);
  // Fills a section up to a fixed number of lines so that what follows keeps its place. With 3
  // entries and 9 lines it adds 6 blank ones; with none it writes "None" and 8 blank ones. A
  // section that is already longer gets nothing added.
  auto filler = [out](int written, int lines) {
    if (written == 0) {
      std::fputs("     None\r\n", out);
      written = 1;
    }
    for (; written < lines; ++written) std::fputs("\r\n", out);
  };
  int lines = 0;
  for (const PatternCode c : e.PatternOrder()) {
    // Patterns that were not used take no line and must not count towards the filler.
    if (r.CombinationCount[c] <= 0) continue;
    std::fprintf(out, "     %s: %d\r\n", e.PatternText(c).c_str(), r.CombinationCount[c]);
    ++lines;
  }
  filler(lines, 9);
  std::fprintf(out, "     Total combinations: %d\r\n", r.TotalCombinations);
  // The breakdown exists only for workweeks of 4 or 5 days with at least one combination;
  // otherwise four blank lines stand in its place.
  if ((e.WorkweekLength == 4 || e.WorkweekLength == 5) && r.TotalCombinations > 0) {
    const bool four = e.WorkweekLength == 4;
    std::fprintf(out, "     Consecutive days off: %d (%d%%)\r\n", r.BreakdownCount1,
                 r.BreakdownPercent1);
    std::fprintf(out, "     %s: %d (%d%%)\r\n", four ? "2-1 split days off" : "Split days off",
                 r.BreakdownCount2, r.BreakdownPercent2);
    std::fprintf(out, "     %s: %d (%d%%)\r\n",
                 four ? "1-1-1 split days off" : "Split weekdays off", r.BreakdownCount3,
                 r.BreakdownPercent3);
    if (e.ShortOfBestConsecutive())
      std::fprintf(out, "     Best possible consecutive days off: %d (%d%%)\r\n", r.BestConsecutive,
                   r.BestConsecutivePercent);
  } else {
    std::fputs("\r\n\r\n\r\n\r\n", out);
  }
  std::fprintf(out, "%s\r\n\r\n     Extra runs:\r\n\r\n", kRule);
  lines = 0;
  for (int d = 1; d <= 7; ++d) {
    if (r.ExtrasPerDay[d] <= 0) continue;
    std::fprintf(out, "     %s: %d\r\n", e.DayName[d].c_str(), r.ExtrasPerDay[d]);
    ++lines;
  }
  // A section with 6 or 7 days of extras gets no filler lines.
  filler(lines, 6);
  std::fprintf(out, "     Total extras: %d\r\n%s\r\n\r\n     Extra-day priority:   ", r.TotalExtras,
               kRule);
  // Adding to '0' prints one character for each day, which works because the priorities are single
  // digits.
  for (int d = 1; d <= 7; ++d) std::fputc('0' + e.PriorityDigits[d], out);
  // The best-possible strategy is tested first, so it decides the text even when
  // MaximizeConsecutive is set as well.
  std::fprintf(out, "\r\n     Calculation strategy: Maximize %s\r\n",
               e.GroupsForBestConsecutive() ? "consecutive days off (best possible)"
               : e.MaximizeConsecutive      ? "consecutive days off"
                                            : "most-desirable off-day combinations");
  // Each line end is written before its line, and the last one after the loop. Empty lines get no
  // indent, so they carry no trailing blanks. The length is passed along because a string_view
  // need not end in a null byte.
  for (const std::string_view line : kMakerNotice) {
    std::fputs("\r\n", out);
    if (!line.empty()) std::fprintf(out, "     %.*s", static_cast<int>(line.size()), line.data());
  }
  std::fputs("\r\n", out);
}

}  // namespace

int main(int argc, char** argv) {
  Job job;
  std::string settings = "QRVLWIN.INI", runs, report, output;
  int workweek = 0;
  bool headerGiven = false;
  // Every option has a value, so the arguments are taken two at a time. For --run-file, a value of
  // 3=wed.txt puts wed.txt into runFiles[3].
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i], value = argv[i + 1];
    if (option == "--settings")
      settings = value;
    else if (option == "--runs")
      runs = value;
    else if (option == "--workweek")
      workweek = std::atoi(value.c_str());
    else if (option == "--header")
      job.header = value, headerGiven = true;
    else if (option == "--report")
      report = value;
    else if (option == "--output")
      output = value;
    else if (option == "--names")
      job.names = value;
    else if (option == "--first-combo")
      job.firstCombo = std::atoi(value.c_str());
    else if (option == "--first-extra")
      job.firstExtra = std::atoi(value.c_str());
    else if (option == "--run-file" && value.size() > 2 && value[1] == '=' && value[0] >= '1' &&
             value[0] <= '7')
      job.runFiles[value[0] - '0'] = value.substr(2);
    else
      Quit("unknown option ", option);
  }
  const SettingsOutcome loaded = ReadSettingsFile(settings);
  if (!loaded.ok) Quit("cannot read the settings file ", settings);
  ScheduleEngine& e = job.engine;
  // The order matters: the settings come first, then --workweek replaces their length, and only
  // then is the default priority looked up, because there is one for each workweek length.
  ApplySettings(loaded.data, e);
  if (workweek != 0) e.WorkweekLength = static_cast<std::int16_t>(workweek);
  e.SetPriorityText(
      loaded.data.DefaultExtraDayPriority[static_cast<std::size_t>(e.WorkweekLength)]);
  // The flag tells a header given as empty text, which stays empty, from no header option at all,
  // which takes the default.
  if (!headerGiven) job.header = loaded.data.DefaultHeader;
  job.header = Cut(job.header, 66);
  std::vector<int> counts;
  // strtol stops at the first character that is not part of the number. A comma is stepped over,
  // and anything else but the end of the text is refused. An empty field converts nothing and
  // counts as 0, so "5,,7" gives 5, 0 and 7.
  for (const char* at = runs.c_str(); *at;) {
    char* end = nullptr;
    counts.push_back(static_cast<int>(std::strtol(at, &end, 10)));
    at = *end == ',' ? end + 1 : end;
    if (end == at && *at) Quit("bad --runs ", runs);
  }
  // The engine gets the runs through a pointer to these boxes, so they live in main's scope until
  // the report is done. Recalculate has to come before the reports, which read only its result.
  StoredRunBoxes boxes;
  boxes.SetRuns(counts);
  e.SetDisplay(&boxes);
  e.Recalculate();

  // Opened after the calculation because "wb" empties an existing file: bad options, settings or
  // runs leave an earlier report as it was.
  job.out = std::fopen(output.c_str(), "wb");
  if (!job.out) Quit("cannot write ", output);
  if (report == "summary")
    Summary(job);
  else if (report == "worksheet")
    Worksheet(job);
  else if (report == "csv")
    Csv(job);
  else if (report == "signup")
    Signup(job);
  else if (report == "assignment")
    Assignments(job);
  else
    Quit("unknown report ", report);
  // The last buffered bytes are written on closing, so a full disk may show up only here.
  if (std::fclose(job.out) != 0) Quit("cannot write ", output);
  return 0;
}
