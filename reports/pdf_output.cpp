// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The file-name rule of PDF output and the loading of the PDF module on first use.
#include "reports/pdf_output.hpp"

#include "text/program_module.hpp"
#include "text/utf8_text.hpp"

namespace quorvel {

namespace {

constinit ProgramModule g_pdfModule("QUORVEL_PDF_MODULE", QUORVEL_PDF_MODULE_FROM_PROGRAM,
                                    kMakePdfOutputSymbol, "PDF");

}  // namespace

bool IsPdfFileName(std::string_view name) {
  return EndsWithInAnyCase(name, ".pdf");
}

bool PdfModuleLoads(std::string& error) {
  return g_pdfModule.Loads(error);
}

std::string PdfModuleMessage(std::string_view error) {
  return UnloadedModuleMessage("PDF files cannot be written: the PDF module could not be loaded.",
                               error);
}

std::unique_ptr<ReportOutput> MakePdfOutput(ReportOutput& bytes, const std::string& title) {
  auto make = reinterpret_cast<MakePdfOutputFunction>(g_pdfModule.Entry());
  if (make == nullptr) return nullptr;
  return std::unique_ptr<ReportOutput>(make(&bytes, title.c_str()));
}

}  // namespace quorvel

// The libraries of the PDF module are not built for the sanitizers, so these leave them out of
// the checks. Every program that can write a PDF links this file, as it links the loader.
#if defined(__has_feature)  // Clang names the sanitizers so, GCC with macros of its own
#if __has_feature(address_sanitizer)
#define QUORVEL_ADDRESS_SANITIZER
#endif
#if __has_feature(thread_sanitizer)
#define QUORVEL_THREAD_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUORVEL_ADDRESS_SANITIZER
#endif
#if defined(__SANITIZE_THREAD__)
#define QUORVEL_THREAD_SANITIZER
#endif

#if defined(QUORVEL_ADDRESS_SANITIZER)
// Fontconfig keeps pieces of its parsed configuration that no pointer reaches until the
// program ends; the leak check at exit would count them as ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
#endif
#if defined(QUORVEL_THREAD_SANITIZER)
// Pango initialises fontconfig on a thread of its own while the first document is set up;
// fontconfig's own locking is invisible to the race check.
extern "C" const char* __tsan_default_suppressions() {
  return "race:libfontconfig.so\n";
}
#endif
