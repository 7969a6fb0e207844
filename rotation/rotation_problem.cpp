// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the instance text format, and the plain checks on a problem's numbers.
#include "rotation/rotation_problem.hpp"

#include <charconv>

namespace quorvel::rotation {

// Bit d is weekday d with Monday lowest, so "DD-NN--" gives 1 + 2 + 8 + 16 = 27. Which shift is
// worked is lost, since a cell counts as soon as it is not 0. The grid must hold all seven cells
// of the line.
std::uint8_t LineMask(const Grid& grid, int line) {
  std::uint8_t mask = 0;
  for (int d = 0; d < kDays; ++d)
    if (Works(grid, static_cast<std::size_t>(line * kDays + d))) mask |= std::uint8_t(1u << d);
  return mask;
}

// With the two rows {2,2,1,0,0,0,0} and {0,0,0,1,2,1,0} the sum is {2,2,1,1,2,1,0}.
std::array<int, kDays> DailyWork(const RotationProblem& p) {
  std::array<int, kDays> work{};
  for (const auto& row : p.requirement)
    for (int d = 0; d < kDays; ++d) work[std::size_t(d)] += row[std::size_t(d)];
  return work;
}

// Comparable day by day with DailyWork: masks 27 and 55 ("DD-NN--" and "DDD-NN-") cover
// {2,2,1,1,2,1,0}.
std::array<int, kDays> DailyCoverage(const std::vector<std::uint8_t>& masks) {
  std::array<int, kDays> cover{};
  for (std::uint8_t m : masks)
    for (int d = 0; d < kDays; ++d) cover[std::size_t(d)] += (m >> d) & 1;
  return cover;
}

namespace {

// The instance's words, headings left out, with the line each came from.
struct Words {
  // Views into the caller's text, which must outlive this object.
  std::vector<std::string_view> words;
  // Runs parallel to `words`: the same index gives the line number of that word, counted from 1.
  std::vector<int> lineOf;
  // The next unread word; Word() moves it on, and where() describes it.
  std::size_t at = 0;

  explicit Words(std::string_view text) {
    int lineNo = 0;
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      // The last line may lack a newline. Without the npos case, end + 1 would wrap to 0 and the
      // same line would be read forever.
      text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
      // Counted before headings and blank lines are skipped, so messages give the line number of
      // the text as written.
      ++lineNo;
      // '\r' counts as blank, so text with CRLF line ends reads the same. A '#' makes a heading
      // only as the first character that is not blank.
      const std::size_t first = line.find_first_not_of(" \t\r");
      if (first == std::string_view::npos || line[first] == '#') continue;
      for (std::size_t i = first; i < line.size();) {
        const std::size_t stop = line.find_first_of(" \t\r", i);
        const std::size_t len = (stop == std::string_view::npos ? line.size() : stop) - i;
        // Two blanks in a row give a length of 0, which is no word.
        if (len > 0) {
          words.push_back(line.substr(i, len));
          lineOf.push_back(lineNo);
        }
        if (stop == std::string_view::npos) break;
        i = stop + 1;
      }
    }
  }
  bool done() const { return at >= words.size(); }
  std::string where() const {
    return done() ? "at the end of the file" : "on line " + std::to_string(lineOf[at]);
  }
};

// Thrown by the helpers below and caught in ReadRotationInstance, which turns it into the
// outcome's error text.
struct ReadError {
  std::string text;
};

std::string_view Word(Words& w, const char* what) {
  if (w.done()) throw ReadError{std::string("the file ends where ") + what + " should be"};
  return w.words[w.at++];
}

int Number(Words& w, const char* what, int low, int high) {
  // Taken before Word() moves on; afterwards it would describe the following word.
  const std::string where = w.where();
  const std::string_view word = Word(w, what);
  int value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars stops at the first character that does not fit, so "12x" yields 12 with `end` at
  // the x; the second test refuses it. A number too large for int sets `ec` and is refused here as
  // well.
  if (ec != std::errc{} || end != word.data() + word.size())
    throw ReadError{std::string(what) + " " + where + " is not a whole number: \"" +
                    std::string(word) + "\""};
  if (value < low || value > high)
    throw ReadError{std::string(what) + " " + where + " must be " + std::to_string(low) + " to " +
                    std::to_string(high) + ", not " + std::to_string(value)};
  return value;
}

// Gives the index from 0, while a grid cell holds that index + 1. The match is exact, and the
// first of two equal names wins.
int ShiftNamed(const RotationProblem& p, Words& w) {
  const std::string where = w.where();
  const std::string_view name = Word(w, "a shift of a forbidden sequence");
  for (std::size_t s = 0; s < p.shifts.size(); ++s)
    if (p.shifts[s].name == name) return static_cast<int>(s);
  throw ReadError{"the forbidden sequence " + where + " names no shift of the instance: \"" +
                  std::string(name) + "\""};
}

}  // namespace

// Reads the words strictly in the order of the format. Each count must come before the items it
// sizes, and the shift names before the forbidden sequences that refer to them.
InstanceOutcome ReadRotationInstance(std::string_view text) {
  constexpr int kMaxLines = 100000;
  constexpr int kMaxShifts = 32;
  Words w(text);
  RotationProblem p;
  try {
    // Low and high are both 7, so another length is refused and the value need not be kept.
    Number(w, "the length of the schedule", kDays, kDays);
    p.lines = Number(w, "the number of employees", 1, kMaxLines);
    const int shifts = Number(w, "the number of shifts", 1, kMaxShifts);
    p.requirement.resize(static_cast<std::size_t>(shifts));
    // Bounded by the number of lines read above. The sum over all shifts on one day is left to
    // ProblemError.
    for (auto& row : p.requirement)
      for (int& r : row) r = Number(w, "a requirement", 0, p.lines);
    p.shifts.resize(static_cast<std::size_t>(shifts));
    for (ShiftType& s : p.shifts) {
      s.name = std::string(Word(w, "a shift's name"));
      s.start = Number(w, "a shift's start", 0, 100000);
      s.length = Number(w, "a shift's length", 0, 100000);
      s.minBlock = Number(w, "a shift's shortest block", 1, 7 * kMaxLines);
      s.maxBlock = Number(w, "a shift's longest block", 1, 7 * kMaxLines);
    }
    p.minOff = Number(w, "the shortest days-off block", 1, 7 * kMaxLines);
    p.maxOff = Number(w, "the longest days-off block", 1, 7 * kMaxLines);
    p.minWork = Number(w, "the shortest work block", 1, 7 * kMaxLines);
    p.maxWork = Number(w, "the longest work block", 1, 7 * kMaxLines);
    const int two = Number(w, "the number of forbidden sequences of length 2", 0, 10000);
    const int three = Number(w, "the number of forbidden sequences of length 3", 0, 10000);
    // Sequences of length 2 come first, then those of length 3: with two = 3 and three = 2, i = 3
    // and 4 are the ones that must have "-" in the middle.
    for (int i = 0; i < two + three; ++i) {
      ForbiddenSuccession f;
      f.first = ShiftNamed(p, w);
      if (i >= two) {
        const std::string where = w.where();
        if (Word(w, "the day off of a forbidden sequence of length 3") != "-")
          throw ReadError{"a forbidden sequence of length 3 " + where +
                          " must have \"-\" in the middle"};
        f.dayOffBetween = true;
      }
      f.second = ShiftNamed(p, w);
      p.forbidden.push_back(f);
    }
    // Leftover words are an error, so a count that is too small does not silently drop the rest.
    if (!w.done())
      throw ReadError{"unexpected text " + w.where() + ": \"" + std::string(w.words[w.at]) + "\""};
  } catch (const ReadError& e) {
    // The partly filled problem is dropped; the caller gets the message alone.
    return {std::nullopt, e.text};
  }
  // Catches what the range of a single number cannot, such as a minimum over its maximum.
  if (auto problem = ProblemError(p)) return {std::nullopt, *problem};
  return {std::move(p), {}};
}

// Reports the first problem found. The size test near the top comes before the loops that rely on
// one requirement row per shift.
std::optional<std::string> ProblemError(const RotationProblem& p) {
  if (p.lines < 1) return "a rotation needs at least one line";
  if (p.shifts.empty() || p.requirement.size() != p.shifts.size())
    return "a rotation needs at least one shift type, with a requirement for each";
  auto range = [](const char* what, int low, int high) -> std::optional<std::string> {
    if (low < 1) return std::string("the shortest ") + what + " must be at least 1";
    if (low > high)
      return std::string("the shortest ") + what + " (" + std::to_string(low) +
             ") is longer than the longest (" + std::to_string(high) + ")";
    return std::nullopt;
  };
  if (auto e = range("days-off block", p.minOff, p.maxOff)) return e;
  if (auto e = range("work block", p.minWork, p.maxWork)) return e;
  // The joined name lives only during the call, which is enough because `range` returns a string
  // of its own.
  for (const ShiftType& s : p.shifts)
    if (auto e = range(("block of shift " + s.name).c_str(), s.minBlock, s.maxBlock)) return e;
  // A line works at most one shift a day, so the day's requirements together may not exceed the
  // lines: with 2 lines, 1 + 1 fits and 2 + 1 does not.
  for (int d = 0; d < kDays; ++d) {
    int sum = 0;
    for (const auto& row : p.requirement) {
      if (row[static_cast<std::size_t>(d)] < 0) return std::string("a requirement is negative");
      sum += row[static_cast<std::size_t>(d)];
    }
    if (sum > p.lines)
      return "the requirement on weekday " + std::to_string(d + 1) + " (" + std::to_string(sum) +
             ") is more than the " + std::to_string(p.lines) + " lines";
  }
  for (const ForbiddenSuccession& f : p.forbidden)
    if (f.first < 0 || f.second < 0 || f.first >= static_cast<int>(p.shifts.size()) ||
        f.second >= static_cast<int>(p.shifts.size()))
      return std::string("a forbidden sequence names no shift");
  // ReadRotationInstance leaves this and the next two settings unset, so these checks matter for a
  // problem filled in by other means.
  if (p.workDaysPerLine && (*p.workDaysPerLine < 0 || *p.workDaysPerLine > kDays))
    return "the working days of a line must be 0 to 7";
  if (p.weekendRule) {
    const WeekendRule& r = *p.weekendRule;
    if (r.window < 1 || r.atLeast < 0 || r.atLeast > r.window)
      return "the weekend rule needs 0 <= K <= N and N >= 1 (at least K free weekends in every "
             "N lines)";
  }
  // An empty list means free lines, so only a list that is filled must match the line count.
  if (!p.fixedLines.empty() && static_cast<int>(p.fixedLines.size()) != p.lines)
    return "fixed lines: one combination is needed for each line";
  return std::nullopt;
}

}  // namespace quorvel::rotation
