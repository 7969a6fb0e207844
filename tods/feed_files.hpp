// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files of a feed: a folder, or a zip archive holding them at its top level or in one
// folder inside it. A file that is there but cannot be read as a file (a folder, a pipe, a
// device, a dangling or looping link) is a problem, not an absent file: nothing that is not a
// regular file is ever read, so no read can hang or go on for ever. No Qt.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tods/csv_file.hpp"

namespace quorvel {

class FeedFiles {
 public:
  virtual ~FeedFiles() = default;
  // The file as messages name it: FOLDER/calendar.txt or FEED.zip:calendar.txt.
  virtual std::string Name(std::string_view file) const = 0;
  // The file's bytes; nothing, with `problem` left empty, when the feed has no such file.
  virtual std::unique_ptr<ByteSource> Open(std::string_view file, std::string& problem) = 0;
};

// The feed at `path`, a folder or a zip file; nothing, with the problem, when it is neither.
std::unique_ptr<FeedFiles> OpenFeed(const std::string& path, std::string& problem);

}  // namespace quorvel
