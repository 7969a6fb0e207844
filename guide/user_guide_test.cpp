// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps USERGUID.TXT honest: plain UTF-8 with CR LF line ends that fit 78 columns, every
// --option it names accepted by one of the two programs, every message it quotes made of the
// program's own texts, and every `$ quorvel-calc` example showing what the tool prints.
//
// The guide quotes a message line for line after "    | "; <word> marks a part that varies,
// and a line ending in a backslash goes on in the next quoted line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_files.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = QUORVEL_SOURCE_DIR;

using quorvel::testing::ReadAll;

// The guide's lines without their CR LF.
std::vector<std::string> GuideLines() {
  const std::string text = ReadAll(kRoot / "USERGUID.TXT");
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Standard output and standard error of a shell command.
std::string RunShell(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string TrimRight(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::string HelpTexts() {
  std::string help = RunShell("'" QUORVEL_CALC "' --help");
#ifdef QUORVEL_GUI_PROGRAM
  help += RunShell("QT_QPA_PLATFORM=offscreen '" QUORVEL_GUI_PROGRAM "' --help");
#endif
  return help;
}

// Every --option word of a text.
std::set<std::string> OptionsIn(const std::string& text) {
  static const std::regex option(R"((^|[^A-Za-z0-9-])(--[a-z][a-z0-9-]*))");
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
       it != std::sregex_iterator(); ++it)
    found.insert((*it)[2].str());
  return found;
}

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, unsigned long cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The string literals of one C++ source, escapes decoded, adjacent literals joined as the
// compiler joins them. Comments and character literals are skipped.
std::vector<std::string> StringLiterals(const std::string& src) {
  std::vector<std::string> literals;
  bool joinNext = false;  // only blanks and comments since the last literal
  std::size_t i = 0;
  auto add = [&](std::string s) {
    if (joinNext && !literals.empty())
      literals.back() += s;
    else
      literals.push_back(std::move(s));
    joinNext = true;
  };
  while (i < src.size()) {
    const char c = src[i];
    if (src.compare(i, 2, "//") == 0) {
      i = src.find('\n', i);
      if (i == std::string::npos) break;
      continue;
    }
    if (src.compare(i, 2, "/*") == 0) {
      i = src.find("*/", i + 2);
      if (i == std::string::npos) break;
      i += 2;
      continue;
    }
    if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"' &&
        (i == 0 || !(std::isalnum(static_cast<unsigned char>(src[i - 1])) || src[i - 1] == '_') ||
         src.compare(i - 2, 2, "u8") == 0)) {
      const std::size_t open = src.find('(', i + 2);
      const std::string end = ")" + src.substr(i + 2, open - i - 2) + "\"";
      const std::size_t close = src.find(end, open);
      if (open == std::string::npos || close == std::string::npos) break;
      add(src.substr(open + 1, close - open - 1));
      i = close + end.size();
      continue;
    }
    if (c == '\'') {
      // A character literal, or a digit separator inside a number.
      if (i > 0 && std::isxdigit(static_cast<unsigned char>(src[i - 1]))) {
        ++i;
        continue;
      }
      for (++i; i < src.size() && src[i] != '\''; ++i)
        if (src[i] == '\\') ++i;
      ++i;
      joinNext = false;
      continue;
    }
    if (c == '"') {
      std::string s;
      for (++i; i < src.size() && src[i] != '"'; ++i) {
        if (src[i] != '\\') {
          s += src[i];
          continue;
        }
        const char e = src[++i];
        switch (e) {
          case 'n':
            s += '\n';
            break;
          case 'r':
            s += '\r';
            break;
          case 't':
            s += '\t';
            break;
          case 'f':
            s += '\f';
            break;
          case 'x': {
            std::size_t n = 0;
            const unsigned long v = std::stoul(src.substr(i + 1, 2), &n, 16);
            s += static_cast<char>(v);
            i += n;
            break;
          }
          case 'u':
          case 'U': {
            const std::size_t len = e == 'u' ? 4 : 8;
            AppendUtf8(s, std::stoul(src.substr(i + 1, len), nullptr, 16));
            i += len;
            break;
          }
          default:
            if (e >= '0' && e <= '7') {
              unsigned v = 0;
              std::size_t n = 0;
              for (; n < 3 && src[i + n] >= '0' && src[i + n] <= '7'; ++n)
                v = v * 8 + static_cast<unsigned>(src[i + n] - '0');
              s += static_cast<char>(v);
              i += n - 1;
            } else {
              s += e;  // \" \\ \' \?
            }
        }
      }
      ++i;
      add(std::move(s));
      continue;
    }
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') joinNext = false;
    ++i;
  }
  return literals;
}

bool IsProgramSource(const fs::path& p) {
  const std::string name = p.filename().string();
  const std::string ext = p.extension().string();
  if (ext != ".cpp" && ext != ".hpp") return false;
  return name.find("test") == std::string::npos && name.find("fixture") == std::string::npos;
}

// Every line of every text the programs hold, and of what their --help prints.
std::vector<std::string> ProgramTexts() {
  std::vector<std::string> lines = SplitLines(HelpTexts());
  for (const auto& entry : fs::directory_iterator(kRoot)) {
    const std::string top = entry.path().filename().string();
    if (!entry.is_directory() || top.starts_with(".") || top.starts_with("build") ||
        top == "bench" || top == "tests" || top == "guide" || top == "fuzz")
      continue;
    for (const auto& file : fs::recursive_directory_iterator(entry.path())) {
      if (!file.is_regular_file() || !IsProgramSource(file.path())) continue;
      // Each text, and all of a file's texts in a row, for a message the code puts together
      // from several of them.
      std::string joined;
      for (const std::string& literal : StringLiterals(ReadAll(file.path()))) {
        for (const std::string& line : SplitLines(literal)) lines.push_back(line);
        joined += literal;
      }
      for (const std::string& line : SplitLines(joined)) lines.push_back(line);
    }
  }
  return lines;
}

struct Quote {
  int line;  // of the guide, from 1
  std::string text;
};

// The message lines the guide quotes, continuations joined.
std::vector<Quote> QuotedMessageLines(const std::vector<std::string>& guide) {
  std::vector<Quote> quotes;
  bool continued = false;
  for (std::size_t i = 0; i < guide.size(); ++i) {
    const std::string& g = guide[i];
    if (!g.starts_with("    |")) {
      continued = false;
      continue;
    }
    std::string text = g.size() > 5 && g[5] == ' ' ? g.substr(6) : g.substr(5);
    const bool goesOn = text.ends_with("\\");
    if (goesOn) text.pop_back();
    if (continued)
      quotes.back().text += text;
    else
      quotes.push_back({static_cast<int>(i + 1), text});
    continued = goesOn;
  }
  return quotes;
}

// The fixed parts of a quoted line: the text between <variable> marks, without the punctuation
// and blanks at either end, which the program may form from a separate literal.
std::vector<std::string> FixedParts(const std::string& quoted) {
  static const std::regex variable("<[^<>]+>");
  std::vector<std::string> parts;
  for (auto it = std::sregex_token_iterator(quoted.begin(), quoted.end(), variable, -1);
       it != std::sregex_token_iterator(); ++it) {
    std::string part = *it;
    auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    const auto first = std::find_if(part.begin(), part.end(), word);
    const auto last = std::find_if(part.rbegin(), part.rend(), word).base();
    if (first < last) parts.emplace_back(first, last);
  }
  return parts;
}

TEST(UserGuide, IsUtf8TextWithCrLfLinesOfAtMost78Characters) {
  const std::string text = ReadAll(kRoot / "USERGUID.TXT");
  ASSERT_FALSE(text.empty());
  ASSERT_TRUE(text.ends_with("\r\n"));
  int line = 1;
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b == '\r') {
      ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR on line " << line;
      continue;
    }
    if (b == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "LF without CR on line " << line;
      EXPECT_LE(width, 78u) << "line " << line;
      ++line;
      width = 0;
      continue;
    }
    ASSERT_TRUE(b >= 0x20 && b != 0x7F) << "control character on line " << line;
    std::size_t more = 0;
    if (b >= 0x80) {
      ASSERT_TRUE(b >= 0xC2 && b <= 0xF4) << "not UTF-8 on line " << line;
      more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
      for (std::size_t k = 1; k <= more; ++k)
        ASSERT_TRUE(i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80)
            << "not UTF-8 on line " << line;
    }
    i += more;
    ++width;
  }
}

TEST(UserGuide, NamesOnlyOptionsThatTheProgramsAccept) {
  const std::set<std::string> accepted = OptionsIn(HelpTexts());
  ASSERT_TRUE(accepted.count("--runs")) << "quorvel-calc --help did not run";
#ifdef QUORVEL_GUI_PROGRAM
  ASSERT_TRUE(accepted.count("--help-all")) << "quorvel --help did not run";
#endif
  const std::vector<std::string> guide = GuideLines();
  for (std::size_t i = 0; i < guide.size(); ++i)
    for (const std::string& option : OptionsIn(guide[i]))
      EXPECT_TRUE(accepted.count(option)) << option << " on line " << i + 1;
}

TEST(UserGuide, QuotesOnlyMessagesThatTheProgramHas) {
  const std::vector<std::string> texts = ProgramTexts();
  const std::vector<Quote> quotes = QuotedMessageLines(GuideLines());
  ASSERT_GT(quotes.size(), 20u);
  for (const Quote& q : quotes)
    for (const std::string& part : FixedParts(q.text)) {
      const bool found = std::any_of(texts.begin(), texts.end(), [&](const std::string& t) {
        return t.find(part) != std::string::npos;
      });
      EXPECT_TRUE(found) << "\"" << part << "\" (line " << q.line << ") is no text of the program";
    }
}

// The guide says where the package keeps it (the help names where each copy is: its own
// test).
TEST(UserGuide, NamesWhereThePackageInstallsIt) {
  const std::vector<std::string> guide = GuideLines();
  EXPECT_TRUE(std::any_of(guide.begin(), guide.end(), [](const std::string& g) {
    return g.find(QUORVEL_GUIDE_INSTALLED) != std::string::npos;
  }));
}

// "$ quorvel-calc ARGS" (a trailing backslash goes on in the next line) followed by the output:
// every line up to the first empty one must be a line of what the tool prints, run in a
// folder of its own holding the shipped settings file and the guide's example files.
TEST(UserGuide, CommandExamplesShowWhatTheToolPrints) {
  const std::vector<std::string> guide = GuideLines();
  const fs::path work = fs::temp_directory_path() / ("quorvel-guide-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  struct Cleanup {
    fs::path dir;
    ~Cleanup() { fs::remove_all(dir); }
  } cleanup{work};
  fs::copy_file(kRoot / "QRVLWIN.INI", work / "QRVLWIN.INI");
  if (fs::exists(kRoot / "guide" / "examples"))
    fs::copy(kRoot / "guide" / "examples", work, fs::copy_options::recursive);
  const std::string prompt = "    $ quorvel-calc ";
  int examples = 0;
  for (std::size_t i = 0; i < guide.size(); ++i) {
    if (!guide[i].starts_with(prompt) || guide[i].ends_with("|")) continue;
    std::string args = guide[i].substr(prompt.size());
    while (args.ends_with("\\") && i + 1 < guide.size()) {
      args.pop_back();
      const std::string& next = guide[++i];
      args += next.substr(std::min(next.find_first_not_of(' '), next.size()));
    }
    ASSERT_EQ(args.find_first_of("'\"$;&<>`|\\"), std::string::npos) << "line " << i + 1;
    std::vector<std::string> printed;
    for (const std::string& l :
         SplitLines(RunShell("cd '" + work.string() + "' && '" QUORVEL_CALC "' " + args)))
      printed.push_back(TrimRight(l));
    ++examples;
    for (std::size_t k = i + 1; k < guide.size() && !guide[k].empty(); ++k) {
      const std::string shown =
          TrimRight(guide[k].substr(std::min<std::size_t>(4, guide[k].size())));
      if (shown == "...") continue;
      EXPECT_NE(std::find(printed.begin(), printed.end(), shown), printed.end())
          << "line " << k + 1 << " is not printed by quorvel-calc " << args;
    }
  }
  EXPECT_GT(examples, 0);
}

}  // namespace
