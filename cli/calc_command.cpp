// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// quorvel-calc: options, output formats and exit codes.
#include "calc_command.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "cli/program_option.hpp"
#include "cli/report_command.hpp"
#include "cli/rotation_command.hpp"
#include "cli/tods_command.hpp"
#include "settings/settings_lookup.hpp"
#include "text/utf8_text.hpp"
#include "text/version.hpp"

namespace quorvel {
namespace {

const std::string kVersionLine = "quorvel-calc " + std::string(kVersion);

// Counts characters, not bytes, so UTF-8 day names and the middle dot pad evenly.
std::size_t DisplayWidth(const std::string& s) {
  return CharacterCount(s);
}

// Text that is already as wide or wider comes back whole, never cut, so callers must work out the
// width beforehand.
std::string PadRight(const std::string& s, std::size_t width) {
  const std::size_t w = DisplayWidth(s);
  return w >= width ? s : s + std::string(width - w, ' ');
}

std::string PadLeft(const std::string& s, std::size_t width) {
  const std::size_t w = DisplayWidth(s);
  return w >= width ? s : std::string(width - w, ' ') + s;
}

// One column: name lines left-aligned and value lines right-aligned beside them.
std::vector<std::string> Column(const std::string& heading,
                                const std::vector<std::vector<std::string>>& parts,
                                const std::vector<bool>& rightAligned) {
  // The parts may have different lengths; the longest sets the number of rows, and the shorter
  // ones are filled up with empty cells.
  std::size_t rows = 0;
  for (const auto& p : parts) rows = std::max(rows, p.size());
  std::vector<std::size_t> widths;
  for (const auto& p : parts) {
    std::size_t w = 0;
    for (const auto& s : p) w = std::max(w, DisplayWidth(s));
    widths.push_back(w);
  }
  std::vector<std::string> lines;
  std::size_t total = 0;
  for (std::size_t w : widths) total += w;
  // One blank stands between neighbouring parts, so there must be at least one part or this
  // subtraction wraps round. Widths of 5 and 3 give 5 + 3 + 1 = 9, and a heading of 10 characters
  // then widens the column to 10.
  total += widths.size() - 1;
  total = std::max(total, DisplayWidth(heading));
  lines.push_back(PadRight(heading, total));
  lines.push_back(PadRight(std::string(DisplayWidth(heading), '-'), total));
  for (std::size_t r = 0; r < rows; ++r) {
    std::string line;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const std::string cell = r < parts[i].size() ? parts[i][r] : std::string();
      if (i > 0) line += ' ';
      line += rightAligned[i] ? PadLeft(cell, widths[i]) : PadRight(cell, widths[i]);
    }
    lines.push_back(PadRight(line, total));
  }
  return lines;
}

// Only for use inside the try block of RunCalc: the ValidationError ends up in the ParseError
// handler there, which prints the text and returns the usage exit code.
[[noreturn]] void Usage(const std::string& what) {
  throw CLI::ValidationError(what);
}

// Appends `text` wrapped to kHelpWidth columns, its lines after the first indented by `indent`
// blanks; the first line starts at column `at`.
constexpr std::size_t kHelpWidth = 80;
void AppendWrapped(std::string& out, std::string_view text, std::size_t at, std::size_t indent) {
  std::size_t column = at;
  bool lineStart = true;
  for (std::size_t start = 0; start < text.size();) {
    // Without a further blank the word runs to the end of the text; start then lies beyond the end
    // and the loop stops. Several blanks in a row give empty words, which are dropped.
    const std::size_t blank = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, blank - start);
    start = blank + 1;
    if (word.empty()) continue;
    // The 1 is the blank before the word. From column 77 a word of two letters just fits, 77 + 1 +
    // 2 = 80; from column 78 it goes to the next line. A word at the start of a line is never
    // moved, so one that is too long stands alone instead of looping.
    if (!lineStart && column + 1 + word.size() > kHelpWidth) {
      out.append("\n").append(indent, ' ');
      column = indent;
      lineStart = true;
    }
    if (!lineStart) {
      out += ' ';
      ++column;
    }
    out.append(word);
    column += CharacterCount(word);
    lineStart = false;
  }
  out += '\n';
}

}  // namespace

// Puts the program name before each line of a message that has several, and leaves out blank
// lines. Takes LF and CR LF alike; an empty message prints nothing.
void PrintError(std::ostream& err, std::string_view message) {
  for (std::size_t start = 0; start <= message.size();) {
    std::size_t end = std::min(message.find('\n', start), message.size());
    std::string_view line = message.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) err << "quorvel-calc: " << line << "\n";
    start = end + 1;
  }
}

// Builds the help from the options registered in the app, so a new option shows up without a
// change here. Short names come before long ones, then the placeholder text for the value.
std::string HelpText(const CLI::App& app) {
  constexpr std::size_t kDescriptionColumn = 28;
  std::string text;
  AppendWrapped(text, app.get_description(), 0, 0);
  text += "\nUsage: quorvel-calc [OPTIONS]\n\nOptions:\n";
  for (const CLI::Option* option : app.get_options()) {
    std::string names = "  ";
    for (const std::string& name : option->get_snames()) names += "-" + name + ", ";
    for (std::size_t i = 0; i < option->get_lnames().size(); ++i)
      names += (i > 0 ? ", --" : "--") + option->get_lnames()[i];
    if (!option->get_option_text().empty()) names += " " + option->get_option_text();
    text += names;
    // At least two blanks must separate the names from the description. Names of up to 26
    // characters share its line; longer ones push it to a new line, at the same column.
    if (CharacterCount(names) + 2 > kDescriptionColumn) {
      text.append("\n").append(kDescriptionColumn, ' ');
    } else {
      text.append(kDescriptionColumn - CharacterCount(names), ' ');
    }
    AppendWrapped(text, option->get_description(), kDescriptionColumn, kDescriptionColumn);
  }
  return text;
}

// Gives back the problem as text, or nothing if all went well. The runs always become seven
// entries, so days that were not given count as 0: "10,,5" gives 10, 0, 5 and four zeros. After a
// problem they may be partly filled.
std::optional<std::string> ParseRunsOption(const std::string& text, std::vector<int>& runs) {
  runs.assign(7, 0);
  std::size_t day = 0, start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    const std::string field =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // Tested as soon as an eighth field appears, even an empty one, so seven totals with a comma
    // after them are refused. It also keeps the index below within the vector.
    if (day == 7) return "--runs takes at most seven totals, Monday first";
    int value = 0;
    if (!field.empty()) {
      // from_chars takes no leading blanks and no plus sign, and the end test refuses trailing
      // text such as "12a". A number too large for int comes back as an error code, not as a wrong
      // value.
      auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
      if (ec != std::errc() || end != field.data() + field.size() || value < 0 ||
          value > kMaxDailyRuns)
        return "--runs: \"" + field + "\" is not a run total from 0 to 99999";
    }
    runs[day++] = value;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return std::nullopt;
}

// Puts the engine's display texts side by side. Each label holds one text column with its lines
// split by CR LF, names to the left and figures right-aligned.
std::string FormatResultColumns(const ResultTexts& t) {
  const auto combos =
      Column("Combinations off",
             {SplitCrLfLines(t.Label_Combinations1), SplitCrLfLines(t.Label_Combinations2)},
             {false, true});
  const auto extras = Column(
      "Extras", {SplitCrLfLines(t.Label_Extras1), SplitCrLfLines(t.Label_Extras2)}, {false, true});
  const auto stats =
      Column("Statistics",
             {SplitCrLfLines(t.Label_Statistics1), SplitCrLfLines(t.Label_Statistics2),
              SplitCrLfLines(t.Label_Statistics3)},
             {false, true, true});
  const std::size_t rows = std::max({combos.size(), extras.size(), stats.size()});
  auto cell = [](const std::vector<std::string>& col, std::size_t r) {
    // All lines of a column have the same width, so the first one tells how many blanks keep the
    // next column in place once this one has run out.
    return r < col.size() ? col[r] : std::string(DisplayWidth(col.front()), ' ');
  };
  std::string out;
  for (std::size_t r = 0; r < rows; ++r) {
    std::string line = cell(combos, r) + "    " + cell(extras, r) + "    " + cell(stats, r);
    // Takes off trailing blanks. On a line of nothing but blanks the search gives npos, and npos +
    // 1 is 0, so the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  }
  return out;
}

std::string FormatResultJson(const ScheduleEngine& engine, const std::string& priorityText) {
  const ScheduleResult& r = engine.Result;
  // The ordered kind keeps the keys in the order they are set here; the plain one would sort them
  // by name.
  nlohmann::ordered_json j;
  j["WorkweekLength"] = engine.WorkweekLength;
  j["MaximizeConsecutive"] = engine.MaximizeConsecutive;
  j["ExtraDayPriority"] = priorityText;
  // Entry 0 of the engine's day arrays is not a day, so the copy starts at 1 and gives seven
  // values.
  j["DailyRuns"] = std::vector<int>(r.DailyRuns.begin() + 1, r.DailyRuns.end());
  j["TotalRuns"] = r.TotalRuns;
  j["TotalCombinations"] = r.TotalCombinations;
  j["TotalExtras"] = r.TotalExtras;
  nlohmann::ordered_json combos = nlohmann::ordered_json::array();
  for (PatternCode c : engine.PatternOrder()) {
    // Only patterns in use are listed, in the engine's order; the array can be empty but is always
    // there.
    if (r.CombinationCount[c] <= 0) continue;
    nlohmann::ordered_json item;
    item["pattern"] = c;
    item["days"] = engine.PatternText(c);
    item["count"] = r.CombinationCount[c];
    combos.push_back(item);
  }
  j["CombinationCount"] = combos;
  j["ExtrasPerDay"] = std::vector<int>(r.ExtrasPerDay.begin() + 1, r.ExtrasPerDay.end());
  // Outside these cases both breakdown keys are set to null, not left out, so a reader finds the
  // same keys in each result.
  const bool breakdown =
      (engine.WorkweekLength == 4 || engine.WorkweekLength == 5) && r.TotalCombinations > 0;
  if (breakdown) {
    j["BreakdownCount"] = {r.BreakdownCount1, r.BreakdownCount2, r.BreakdownCount3};
    j["BreakdownPercent"] = {r.BreakdownPercent1, r.BreakdownPercent2, r.BreakdownPercent3};
  } else {
    j["BreakdownCount"] = nullptr;
    j["BreakdownPercent"] = nullptr;
  }
  j["WorksheetPageCount"] = r.WorksheetPageCount;
  j["SignupPageCount"] = r.SignupPageCount;
  // A negative value means that there is no such figure, and it becomes null.
  if (r.BestConsecutive >= 0)
    j["BestConsecutive"] = r.BestConsecutive;
  else
    j["BestConsecutive"] = nullptr;
  j["ConsecutiveStrategy"] = engine.ConsecutiveStrategy == 1 ? "best" : "tables";
  // Invalid UTF-8 in a day name is replaced rather than failing the whole output.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Goes from options to settings, then to the runs, the calculation and one kind of output. Values
// from the command line are put over the settings before anything is calculated. Results go to out
// and problems to err; the return value is the exit code.
int RunCalc(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"Quorvel calculator: groups daily run totals into operator workweeks.",
               "quorvel-calc"};
  // Optional values keep "not given" apart from a given one; only a given workweek or priority
  // replaces what the settings say.
  std::optional<std::string> settingsPath;
  bool showSettingsPath = false;
  std::string runsText;
  std::optional<int> workweek;
  bool json = false;
  std::optional<std::string> priority;

  // A later option overrides an earlier one, so scripts can append to a base command; of
  // the strategy switches, which contradict each other, the last one given counts too.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.set_help_flag("-h,--help", "Print this help and exit");
  AddProgramOption(app, kSettingsOption, settingsPath);
  app.add_flag("--settings-path", showSettingsPath,
               "Print which settings file would be used, and exit");
  // Kept because the feed and rotation options registered below are tied to it.
  auto* runsOption =
      app.add_option("--runs", runsText, "Run totals MO,TU,WE,TH,FR,SA,SU (missing days are 0)")
          ->option_text("MO,TU,...");
  app.add_option("--workweek", workweek, "Workweek length: 4, 5 or 6")
      ->check(CLI::IsMember({4, 5, 6}))
      ->option_text("4|5|6");
  bool flag = false;  // the four switches are read in the order given, below
  auto* on = app.add_flag("--consecutive", flag, "Maximize consecutive days off");
  auto* off = app.add_flag("--no-consecutive", flag, "Do not maximize consecutive days off");
  auto* best = app.add_flag("--best-consecutive", flag,
                            "Group for the best possible consecutive days off (implies "
                            "--consecutive)");
  auto* byTables =
      app.add_flag("--tables", flag, "Maximize consecutive days off by the exchange tables");
  app.add_option("--priority", priority, "Extra-day priority sequence for the chosen workweek")
      ->option_text("DIGITS");
  auto* jsonOption = app.add_flag("--json", json, "Print the result as one JSON object");
  app.set_version_flag("-V,--version", kVersionLine, "Print the version and exit");
  ReportOptions report;
  CLI::Option* reportOption = AddReportOptions(app, report);
  // The two forms of output can't be asked for together; the parser itself refuses the pair.
  jsonOption->excludes(reportOption);
  TodsOptions tods;
  AddTodsOptions(app, tods, runsOption);
  RotationOptions rotation;
  AddRotationOptions(app, rotation, runsOption);

  std::vector<int> runs(7, 0);
  try {
    // Help and version requests leave the parser as exceptions too. Both types derive from
    // ParseError, so their handlers must stand before that one or they would end as usage errors.
    app.parse(argc, argv);
    // The checks that the parser can't do sit inside the try block, so that Usage reaches the same
    // handler as a parser error.
    if (auto problem = ParseRunsOption(runsText, runs)) Usage(*problem);
    if (auto problem = CheckTodsOptions(tods, report)) Usage(*problem);
    if (auto problem = CheckRotationOptions(rotation, report.report)) Usage(*problem);
  } catch (const CLI::CallForHelp&) {
    out << HelpText(app);
    return kExitOk;
  } catch (const CLI::CallForVersion&) {
    out << kVersionLine << "\n";
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    PrintError(err, e.what());
    PrintError(err, "Run with --help for the options.");
    return kExitUsage;
  }

  // An instance file needs no settings unless its report goes through the report channel.
  if (!rotation.file.empty() && report.report.empty())
    return RunRotationFile(rotation, json, {}, out, err);
  const std::filesystem::path settingsFile =
      SettingsFileToRead(settingsPath, SettingsEnvironment::OfThisProcess());
  // A file that is there is the one used, good or bad; a missing one gets its refusal below.
  std::error_code ec;
  // The form with an error code doesn't throw when the path can't be examined; such a path then
  // goes on to ReadSettingsFile.
  if (showSettingsPath && std::filesystem::exists(settingsFile, ec)) {
    out << std::filesystem::absolute(settingsFile, ec).lexically_normal().string() << "\n";
    return kExitOk;
  }
  CalcSession s;
  SettingsOutcome loaded = ReadSettingsFile(settingsFile);
  if (!loaded.ok) {
    PrintError(err, loaded.message);
    return kExitFailure;
  }
  s.settings = std::move(loaded.data);
  ApplySettings(s.settings, s.engine);
  // Has to come before the default priority is looked up below, since that is indexed by the
  // workweek length.
  if (workweek) s.engine.WorkweekLength = static_cast<std::int16_t>(*workweek);
  // Goes through the options as they were typed, so a later switch overrides an earlier one. After
  // --best-consecutive --no-consecutive, the first sets both values to 1 and the second puts
  // MaximizeConsecutive back to 0, while the strategy stays 1.
  for (const CLI::Option* given : app.parse_order()) {
    if (given == on) s.engine.MaximizeConsecutive = 1;
    if (given == off) s.engine.MaximizeConsecutive = 0;
    if (given == byTables) s.engine.ConsecutiveStrategy = 0;
    if (given == best) s.engine.ConsecutiveStrategy = s.engine.MaximizeConsecutive = 1;
  }
  s.priorityText =
      priority
          ? *priority
          : s.settings.DefaultExtraDayPriority[static_cast<std::size_t>(s.engine.WorkweekLength)];
  s.engine.SetPriorityText(s.priorityText);
  // Tested right after the text is set and before any calculation. The default from the settings
  // goes through the same test as a priority given by option.
  if (!s.engine.PrioritiesValid) {
    PrintError(err, kInvalidPrioritiesText);
    return kExitUsage;
  }
  std::array<std::string, 8> runFiles;
  // The try block has ended, so a Usage exception would no longer be caught. Later problems with
  // the options are printed here in the same two lines, with the same exit code.
  auto usage = [&err](const std::string& problem) {
    PrintError(err, problem);
    PrintError(err, "Run with --help for the options.");
    return kExitUsage;
  };
  if (auto problem = CheckReportOptions(report, s, runFiles)) return usage(*problem);
  // Must come before SetRuns, which passes the totals on to the engine. On failure nothing is
  // printed here, since the loader is given err for that.
  if (!tods.request.feed.empty() && !LoadTodsWeek(tods, s, runs, report.force, err))
    return kExitFailure;
  // Recalculate needs the runs and the display in place. It leaves the figures in s.engine.Result
  // and the texts for the column output in s.boxes.shown.
  s.boxes.SetRuns(runs);
  s.engine.SetDisplay(&s.boxes);
  s.engine.Recalculate();
  // Asked only now, because it looks at the session with the week already calculated.
  if (auto problem = MissingRunFiles(report, s, runFiles)) return usage(*problem);
  if (rotation.wanted()) {
    // Stays empty unless a report is wanted. When set, it holds references to locals of this
    // function, so it must not be kept after RunCalc returns.
    RotationReportHook hook;
    if (!report.report.empty())
      hook = [&](std::shared_ptr<const rotation::RotationReport> r) {
        return RunReport(s, report, runFiles, out, err, std::move(r));
      };
    // Only an instance file with a report gets here; without one it returned before the settings
    // were read. With no file, the rotation is made from the week just calculated.
    if (!rotation.file.empty()) return RunRotationFile(rotation, json, hook, out, err);
    return RunRotationFromWeek(rotation, s.engine, json, hook, out, err);
  }
  // A report takes the place of the printed result, so neither the JSON nor the columns follow it.
  if (!report.report.empty()) return RunReport(s, report, runFiles, out, err);

  if (json)
    out << FormatResultJson(s.engine, s.priorityText) << "\n";
  else
    out << FormatResultColumns(s.boxes.shown);
  return kExitOk;
}

}  // namespace quorvel
