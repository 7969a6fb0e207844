// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Parts of the program that are modules of their own (the PDF and workbook writers, the zip
// feed reader), loaded on first use, so that the programs start, and do everything else,
// without those parts' libraries. A module sits where it is installed relative to the
// programs (the build tree repeats that layout), or where an environment variable names it.
// No Qt.
#include <mutex>
#include <string>
#include <string_view>

namespace quorvel {

class ProgramModule {
 public:
  // `variable` names another module file; `fromProgram` is the module's path relative to the
  // program's folder; `symbol` is the entry point looked up; `kind` says what it does, for
  // the error ("not a PDF module"). Constant, so a module object is initialised before any code
  // runs and needs no guard on first use.
  constexpr ProgramModule(const char* variable, const char* fromProgram, const char* symbol,
                          const char* kind)
      : m_variable(variable), m_fromProgram(fromProgram), m_symbol(symbol), m_kind(kind) {}

  // Loads the module unless it is loaded (it stays loaded: its code backs every object it
  // made); false, with `error` saying why, when it cannot be.
  bool Loads(std::string& error);
  // The entry point, or null before Loads has succeeded.
  void* Entry();

 private:
  // Where the module is looked for: the variable's file when it is set, else beside the program.
  std::string Path() const;

  const char* m_variable;
  const char* m_fromProgram;
  const char* m_symbol;
  const char* m_kind;
  std::mutex m_lock;
  void* m_entry = nullptr;
};

// The message shown when something cannot be done without a module: `sentence` says what and
// that the module did not load, `error` (why Loads failed) follows on a line of its own.
std::string UnloadedModuleMessage(std::string_view sentence, std::string_view error);

}  // namespace quorvel
