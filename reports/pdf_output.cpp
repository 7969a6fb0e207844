// The file-name rule of PDF output and the loading of the PDF module on first use.
#include "reports/pdf_output.hpp"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace quorvel {

bool IsPdfFileName(std::string_view name) {
  constexpr std::string_view kSuffix = ".pdf";
  if (name.size() < kSuffix.size()) return false;
  const std::string_view tail = name.substr(name.size() - kSuffix.size());
  for (std::size_t i = 0; i < kSuffix.size(); ++i) {
    char c = tail[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kSuffix[i]) return false;
  }
  return true;
}

std::string PdfModulePath() {
  if (const char* path = std::getenv("QUORVEL_PDF_MODULE"); path != nullptr && *path != '\0')
    return path;
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path dir = ec ? std::filesystem::path(".") : program.parent_path();
  return (dir / QUORVEL_PDF_MODULE_FROM_PROGRAM).lexically_normal().string();
}

namespace {

// Loaded once and kept for the life of the program: its code backs every PDF destination.
std::mutex g_moduleLock;
MakePdfOutputFunction g_make = nullptr;

}  // namespace

bool PdfModuleLoads(std::string& error) {
  const std::lock_guard<std::mutex> guard(g_moduleLock);
  if (g_make != nullptr) return true;
  const std::string path = PdfModulePath();
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* why = dlerror();
    error = why != nullptr ? why : path;
    return false;
  }
  g_make = reinterpret_cast<MakePdfOutputFunction>(dlsym(module, kMakePdfOutputSymbol));
  if (g_make == nullptr) {
    error = path + ": not a PDF module";
    dlclose(module);
    return false;
  }
  return true;
}

std::string PdfModuleMessage(std::string_view error) {
  std::string m = "PDF files cannot be written: the PDF module could not be loaded.\r\n(";
  m.append(error).append(")");
  return m;
}

std::unique_ptr<ReportOutput> MakePdfOutput(ReportOutput& bytes, const std::string& title) {
  MakePdfOutputFunction make = nullptr;
  {
    const std::lock_guard<std::mutex> guard(g_moduleLock);
    make = g_make;
  }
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
