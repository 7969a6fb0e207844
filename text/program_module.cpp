// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Finding and loading a module of the program.
#include "text/program_module.hpp"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

namespace quorvel {

std::string ProgramModule::Path() const {
  // A variable set to the empty string counts as unset.
  if (const char* path = std::getenv(m_variable); path != nullptr && *path != '\0') return path;
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path dir = ec ? std::filesystem::path(".") : program.parent_path();
  // Folds any ".." by text alone, without looking at the disk.
  return (dir / m_fromProgram).lexically_normal().string();
}

bool ProgramModule::Loads(std::string& error) {
  // Held through the whole load, so that threads asking at once load the module a single time.
  const std::lock_guard<std::mutex> guard(m_lock);
  if (m_entry != nullptr) return true;
  const std::string path = Path();
  // RTLD_NOW resolves the module's symbols here, so an undefined one fails with a message instead
  // of at a later call.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* why = dlerror();
    error = why != nullptr ? why : path;
    return false;
  }
  m_entry = dlsym(module, m_symbol);
  // m_entry is still null on this path, as after a failed dlopen, so a later call tries again.
  if (m_entry == nullptr) {
    error = path + ": not a " + m_kind + " module";
    dlclose(module);
    return false;
  }
  return true;
}

void* ProgramModule::Entry() {
  // The same lock as in Loads, so a load in another thread is not seen halfway.
  const std::lock_guard<std::mutex> guard(m_lock);
  return m_entry;
}

std::string UnloadedModuleMessage(std::string_view sentence, std::string_view error) {
  std::string m(sentence);
  m.append("\r\n(").append(error).append(")");
  return m;
}

}  // namespace quorvel
