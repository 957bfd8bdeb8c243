#pragma once
// The small notice (tag NoticeLittle) with one of its messages, as the level-end panels show it
// over themselves: "Not Enough Coin", the no-video message.
#include <string_view>

namespace cub {

inline constexpr std::string_view kNotEnoughGems = "Not Enough Coin";
inline constexpr std::string_view kNoVideo = "The Video is loading\nplease try again later!";

/// Opens the small notice showing the translated message key.
void OpenSmallNotice(std::string_view messageKey);

}  // namespace cub
