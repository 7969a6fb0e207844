// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A zip archive's members, read through the zip module (libzip), which is loaded on the first
// feed that is a file: the programs start, and read folder feeds, without libzip and the
// libraries it brings (libcrypto, libbz2, libz). This header is what the feed reader sees; the
// module (zip_archive_module.cpp) is all that calls libzip. No Qt.
#include <cstddef>
#include <memory>
#include <string>

#include "tods/csv_file.hpp"

namespace quorvel {

class ZipArchive {
 public:
  virtual ~ZipArchive() = default;
  // The archive's entries and their names (null for one whose name cannot be read).
  virtual std::size_t Count() const = 0;
  virtual const char* Name(std::size_t index) const = 0;
  // The bytes of the member named `name`, inflated as they are read; null, with `error` left
  // empty, when there is no such member, or with the reason when it cannot be opened.
  virtual std::unique_ptr<ByteSource> Open(const std::string& name, std::string& error) = 0;
};

// Loads the module unless it is loaded; false, with `error` saying why (the module's path in
// it), when it cannot be. QUORVEL_ZIP_MODULE names another module than the one beside the
// program.
bool ZipModuleLoads(std::string& error);

// The archive in the open file `fd`, which it then owns; null, with the reason in `error`
// (and `fd` still the caller's), when the file is not a zip archive. Null unless
// ZipModuleLoads has succeeded.
std::unique_ptr<ZipArchive> OpenZipArchive(int fd, std::string& error);

// The entry point of the module, found by name when it is loaded.
using OpenZipArchiveFunction = ZipArchive* (*)(int fd, std::string* error);
inline constexpr const char* kOpenZipArchiveSymbol = "QuorvelOpenZipArchive";

}  // namespace quorvel
