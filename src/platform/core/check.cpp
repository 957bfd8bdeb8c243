/*
 * Holds the process-wide switch for fatal checks and reports a failed one: place, message, a
 * backtrace where the platform has it, then abort.
 */
#include "platform/core/check.h"

#if __has_include(<execinfo.h>) && !defined(__EMSCRIPTEN__)
#include <execinfo.h>
#include <unistd.h>
#define CR_HAS_BACKTRACE 1
#endif

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {
namespace {

bool FatalByDefault() {
  // When set, the variable outranks the build type: "0" turns fatal checks off, and other values
  // turn them on.
  if (const char* env = std::getenv("CUBRESCUE_CHECKS")) return std::strcmp(env, "0") != 0;
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

std::atomic<bool>& FatalFlag() {
  // Initialised on first use, so a check that runs during another file's static initialisation
  // finds it ready.
  static std::atomic<bool> fatal{FatalByDefault()};
  return fatal;
}

}  // namespace

bool Checks::Fatal() { return FatalFlag().load(std::memory_order_relaxed); }
void Checks::SetFatal(bool fatal) { FatalFlag().store(fatal, std::memory_order_relaxed); }

void Checks::Failed(std::string_view what, const std::source_location& loc) {
  if (!Fatal()) return;
  std::fprintf(stderr, "%s:%u: check failed: %.*s\n", loc.file_name(), unsigned(loc.line()), int(what.size()),
               what.data());
#ifdef CR_HAS_BACKTRACE
  void* frames[48];
  int n = backtrace(frames, 48);
  // Writes straight to the descriptor without allocating, so it can work even when the heap is
  // damaged.
  backtrace_symbols_fd(frames, n, STDERR_FILENO);
#endif
  std::fflush(stderr);
  std::abort();
}

}  // namespace eng
