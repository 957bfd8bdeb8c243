/*
 * Turns typed option text into a bounded number. ParseWholeNumber goes through the text one
 * character at a time, and every refusal leaves through one lambda, which quotes the raw text with
 * QuoteInput.
 */
#include "app/option_values.h"

#include <fmt/format.h>

namespace cub {
namespace {
constexpr std::size_t kQuotedChars = 32;
}

std::string QuoteInput(std::string_view text) {
  std::string shown;
  for (char c : text.substr(0, kQuotedChars)) shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  if (text.size() <= kQuotedChars) return "\"" + shown + "\"";
  return fmt::format("\"{}...\" ({} characters)", shown, text.size());
}

std::optional<std::uint64_t> ParseWholeNumber(std::string_view name, std::string_view text, std::uint64_t min,
                                              std::uint64_t max, std::string* error) {
  auto fail = [&]() -> std::optional<std::uint64_t> {
    if (error) *error = fmt::format("{} must be a whole number from {} to {}, not {}", name, min, max, QuoteInput(text));
    return std::nullopt;
  };
  if (text.empty()) return fail();
  std::uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return fail();
    const std::uint64_t digit = std::uint64_t(c - '0');
    // Tested before multiplying, because unsigned arithmetic would wrap silently: after
    // 1844674407370955161 a digit 5 still fits, a 6 is refused.
    if (v > (UINT64_MAX - digit) / 10) return fail();  // beyond 64 bits
    v = v * 10 + digit;
  }
  if (v < min || v > max) return fail();
  return v;
}

}  // namespace cub
