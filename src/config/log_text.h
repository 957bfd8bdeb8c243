#pragma once
// Answers from the network go into log lines; this keeps such a line readable whatever arrived:
// control bytes become '?', and a long text is cut with a note of its full size.
#include <cstddef>
#include <string>
#include <string_view>

namespace cub {

inline constexpr std::size_t kLoggedAnswerBytes = 2048;

std::string LoggableText(std::string_view text, std::size_t maxBytes = kLoggedAnswerBytes);

}  // namespace cub
