// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The topic table: list names and titles in list order, texts from the two text files and
// the maker's notice for "About us".
#include "help/help_topics.hpp"

#include <filesystem>
#include <vector>

#include "help/help_topic_texts.hpp"
#include "text/maker_notice.hpp"

namespace quorvel {
namespace {

struct NameAndTitle {
  std::string_view name;
  std::string_view title;
};

// A row's position is the topic's index, and it has to match the case numbers in both text
// functions. A missing row would still compile and leave an empty name at the end.
constexpr std::array<NameAndTitle, kHelpTopicCount> kNames = {{
    {"Help basics", "Help basics"},
    {"Program basics", "Program basics"},
    {"Glossary", "Glossary"},
    {"About us", "About us"},
    {"Inputs", "Main screen inputs"},
    {"Commands", "Main screen commands"},
    {"Shortcut entry", "Shortcut entry of run totals"},
    {"Workweek lengths", "Workweek lengths"},
    {"Extra days", "Extra-day priority"},
    {"Report basics", "Report basics"},
    {"Report inputs", "Reports screen inputs"},
    {"Report commands", "Reports screen commands"},
    {"CSV format", "CSV report format"},
    {"Signup format", "Signup sheet report format"},
    {"Summary format", "Summary report format"},
    {"Worksheet format", "Worksheet template report format"},
    {"Assignment format", "Assignment list report format"},
    {"File names", "File name extensions"},
    {"Info files", "Information files"},
}};

constexpr int kAboutUs = 3;

// The lines with the guide's file name in place of its stand-in, cut where a folder ends when
// it is longer than a line; a name of two lines takes the place of the empty line after it.
std::span<const std::string_view> WithGuideFile(std::span<const std::string_view> lines) {
  // Both vectors are static because the table keeps a span into out, whose views point into parts.
  // The function appends to them, so it may run just once; the static table in HelpTopics sees to
  // that.
  static std::vector<std::string> parts;
  static std::vector<std::string_view> out;
  std::string rest = GuideFile();
  while (rest.size() > static_cast<std::size_t>(kHelpMaxLineLength)) {
    // Searching back from index 56 keeps a piece, slash included, within 57 bytes. A 60-byte path
    // ending in /USERGUID.TXT has its last slash at index 47 and splits into 48 and 12 bytes.
    // Without a usable slash the cut falls at 57 bytes.
    std::size_t cut = rest.rfind('/', static_cast<std::size_t>(kHelpMaxLineLength - 1));
    if (cut == std::string::npos || cut == 0) cut = kHelpMaxLineLength - 1;
    parts.push_back(rest.substr(0, cut + 1));
    rest.erase(0, cut + 1);
  }
  // The last piece goes in before any view is taken, since growth of parts could move the
  // characters of short strings.
  parts.push_back(rest);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != kGuideFileLine) {
      out.push_back(lines[i]);
      continue;
    }
    for (const std::string& part : parts) out.push_back(part);
    if (parts.size() > 1 && i + 1 < lines.size() && lines[i + 1].empty()) ++i;
  }
  return out;
}

std::array<HelpTopicEntry, kHelpTopicCount> BuildTable() {
  std::array<HelpTopicEntry, kHelpTopicCount> table{};
  for (int i = 0; i < kHelpTopicCount; ++i) {
    std::span<const std::string_view> lines = ProseTopicLines(i);
    // An empty span means the index belongs to the other function.
    if (lines.empty()) lines = FixedTopicLines(i);
    if (i == kAboutUs) lines = kMakerNotice;
    if (i == 0) lines = WithGuideFile(lines);
    table[static_cast<std::size_t>(i)] = {kNames[static_cast<std::size_t>(i)].name,
                                          kNames[static_cast<std::size_t>(i)].title, lines};
  }
  return table;
}

}  // namespace

const std::array<HelpTopicEntry, kHelpTopicCount>& HelpTopics() {
  // Built on the first call, so the guide's path is looked up once for the table and the reference
  // stays valid.
  static const std::array<HelpTopicEntry, kHelpTopicCount> table = BuildTable();
  return table;
}

std::string GuideFile() {
  namespace fs = std::filesystem;
  std::error_code ec;
  // On Linux this link names the running executable. With the error code, a failed read falls
  // through to the build's path instead of throwing.
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // If the macro were "../share", /opt/q/bin/app would give
    // /opt/q/share/doc/quorvel/USERGUID.TXT; the ".." is folded in the text alone.
    const fs::path beside =
        (program.parent_path() / QUORVEL_BINDIR_TO_DATADIR / "doc" / "quorvel" / "USERGUID.TXT")
            .lexically_normal();
    if (fs::is_regular_file(beside, ec)) return beside.string();
  }
  return QUORVEL_GUIDE_FILE;
}

int FindHelpTopic(std::string_view name) {
  const auto& table = HelpTopics();
  for (int i = 0; i < kHelpTopicCount; ++i) {
    if (table[static_cast<std::size_t>(i)].Name == name) return i;
  }
  return -1;
}

std::string HelpTopicText(int index) {
  std::string text;
  // The range check has to precede the cast, which would turn -1 into a huge index.
  if (index < 0 || index >= kHelpTopicCount) return text;
  bool first = true;
  for (std::string_view line : HelpTopics()[static_cast<std::size_t>(index)].Lines) {
    // A flag, because testing for empty text would lose the break after an empty first line.
    if (!first) text += "\r\n";
    text += line;
    first = false;
  }
  return text;
}

std::string HelpCaption(std::string_view title) {
  std::string caption = "Calculator help:  ";
  caption += title;
  return caption;
}

}  // namespace quorvel
