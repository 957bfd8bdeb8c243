#pragma once
// Checks for programmer errors: a broken promise of the calling code (a reference used after its
// target is gone, a layer number outside 0..31), never bad input from outside, which has its own
// error paths. When checks are fatal a failed one prints "file:line: check failed: what" with a
// backtrace and aborts; otherwise the call goes on with the release behaviour (a null target, layer
// 0). Fatal in debug builds (sanitized runs included), in every test program, and wherever
// CUBRESCUE_CHECKS=1 is set; a release build keeps going.
//
//   CR_CHECK(layer >= 0 && layer < 32, "SetLayer({}): layers are 0..31", layer);
#include <fmt/format.h>

#include <source_location>
#include <string_view>

namespace eng {

class Checks {
 public:
  /// Whether a failed check stops the program.
  static bool Fatal();
  static void SetFatal(bool fatal);
  /// Reports a failed check at loc and aborts when checks are fatal; returns otherwise.
  static void Failed(std::string_view what, const std::source_location& loc);
};

}  // namespace eng

#define CR_CHECK(cond, ...)                                                                      \
  do {                                                                                            \
    if (!(cond)) [[unlikely]]                                                                     \
      ::eng::Checks::Failed(::fmt::format(__VA_ARGS__), std::source_location::current());        \
  } while (false)
