#pragma once
// The lines of each topic text, split by who words them; help_topics.cpp assembles the
// table. No Qt.
#include <span>
#include <string_view>

namespace quorvel {

// Topics 0, 1, 4 to 11 and 18; an empty span for any other index.
std::span<const std::string_view> ProseTopicLines(int index);

// Topics 2 and 12 to 17; an empty span for any other index.
std::span<const std::string_view> FixedTopicLines(int index);

}  // namespace quorvel
