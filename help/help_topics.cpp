// The topic table: list names and titles in list order, texts from the two text files and
// the maker's notice for "About us".
#include "help/help_topics.hpp"

#include "help/help_topic_texts.hpp"
#include "text/maker_notice.hpp"

namespace quorvel {
namespace {

// Builds the topic table once and answers lookups on it. BuildTable pairs each name and title with
// the lines found for the same index, HelpTopics keeps the result, and FindHelpTopic and
// HelpTopicText read it from there. The index ties everything together, so reordering topics means
// changing kNames, kAboutUs and the case labels in both text files.
struct NameAndTitle {
  std::string_view name;
  std::string_view title;
};

// Too few entries would still compile and leave the last names and titles empty.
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

std::array<HelpTopicEntry, kHelpTopicCount> BuildTable() {
  std::array<HelpTopicEntry, kHelpTopicCount> table{};
  for (int i = 0; i < kHelpTopicCount; ++i) {
    std::span<const std::string_view> lines = ProseTopicLines(i);
    // An empty span means that the first source does not know the index.
    if (lines.empty()) lines = FixedTopicLines(i);
    if (i == kAboutUs) lines = kMakerNotice;
    table[static_cast<std::size_t>(i)] = {kNames[static_cast<std::size_t>(i)].name,
                                          kNames[static_cast<std::size_t>(i)].title, lines};
  }
  return table;
}

}  // namespace

const std::array<HelpTopicEntry, kHelpTopicCount>& HelpTopics() {
  // Built on the first call; later calls return the same object, so references to it stay valid.
  static const std::array<HelpTopicEntry, kHelpTopicCount> table = BuildTable();
  return table;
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
  if (index < 0 || index >= kHelpTopicCount) return text;
  bool first = true;
  for (std::string_view line : HelpTopics()[static_cast<std::size_t>(index)].Lines) {
    // A flag is used instead of text.empty() because a blank first line would leave the text empty
    // and lose its line break.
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
