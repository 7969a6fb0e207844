// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writers that are modules of their own (PDF, workbooks), loaded on their first report, so that
// the programs start and write text reports without those writers' libraries. A module sits
// where it is installed relative to the programs (the build tree repeats that layout), or where
// an environment variable names it. No Qt.
#include <mutex>
#include <string>
#include <string_view>

namespace quorvel {

class OutputModule {
 public:
  // `variable` names another module file; `fromProgram` is the module's path relative to the
  // program's folder; `symbol` is the entry point looked up; `kind` says what it writes, for
  // the error ("not a PDF module").
  OutputModule(const char* variable, const char* fromProgram, const char* symbol, const char* kind)
      : m_variable(variable), m_fromProgram(fromProgram), m_symbol(symbol), m_kind(kind) {}

  std::string Path() const;
  // Loads the module unless it is loaded (it stays loaded: its code backs every destination it
  // made); false, with `error` saying why, when it cannot be.
  bool Loads(std::string& error);
  // The entry point, or null before Loads has succeeded.
  void* Entry();

 private:
  const char* m_variable;
  const char* m_fromProgram;
  const char* m_symbol;
  const char* m_kind;
  std::mutex m_lock;
  void* m_entry = nullptr;
};

// Whether `name` ends in `suffix` (lowercase ASCII), in any case.
bool EndsWithInAnyCase(std::string_view name, std::string_view suffix);

}  // namespace quorvel
