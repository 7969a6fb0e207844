// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The loading of the zip module on first use.
#include "tods/zip_archive.hpp"

#include "text/program_module.hpp"

namespace quorvel {
namespace {

constinit ProgramModule g_zipModule("QUORVEL_ZIP_MODULE", QUORVEL_ZIP_MODULE_FROM_PROGRAM,
                                    kOpenZipArchiveSymbol, "zip");

}  // namespace

bool ZipModuleLoads(std::string& error) {
  return g_zipModule.Loads(error);
}

std::unique_ptr<ZipArchive> OpenZipArchive(int fd, std::string& error) {
  auto open = reinterpret_cast<OpenZipArchiveFunction>(g_zipModule.Entry());
  if (open == nullptr) return nullptr;
  return std::unique_ptr<ZipArchive>(open(fd, &error));
}

}  // namespace quorvel
