#pragma once
// Small helpers shared by the fuzz targets.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/core/log.h"

namespace fuzz {

/// The input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// No log line reaches stderr: parsers log every bad input, and printing them would slow the
/// fuzzer down a hundred times.
inline void Quiet() { eng::Log::SetStderrEnabled(false); }

/// A broken invariant is a finding like a crash: abort, so that libFuzzer keeps the input.
inline void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  std::abort();
}

}  // namespace fuzz
