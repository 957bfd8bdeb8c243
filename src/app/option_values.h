#pragma once
// Reading the values of the command line's numeric options, and quoting what a user typed in an
// error line. Errors name the option, the accepted range and at most a short prefix of the
// input, so that a pasted megabyte or a 400-digit number gives one readable line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cub {

/// The input as an error line shows it: in quotes, cut after 32 characters with the full
/// length said ("1234…" (20000 characters)), control characters shown as '?'.
std::string QuoteInput(std::string_view text);

/// A whole decimal number from min to max (no sign, no fraction, no exponent, no spaces).
/// Returns nullopt and sets *error to "<name> must be a whole number from <min> to <max>, not
/// <quoted input>" otherwise.
std::optional<std::uint64_t> ParseWholeNumber(std::string_view name, std::string_view text, std::uint64_t min,
                                              std::uint64_t max, std::string* error);

}  // namespace cub
