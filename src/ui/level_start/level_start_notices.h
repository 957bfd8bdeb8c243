#pragma once
// The notices the level start panel opens: the small no-video refusal and the gain notice of
// the gift box (a boost or gems, "x" and the count). They open the notice panels through the
// panel manager and fill in their texts and picture.
#include <cstdint>

namespace cub {

enum class BoostType : std::int32_t;

/// The small notice: "The Video is loading\nplease try again later!".
void NoticeNoVideo();
/// The gain notice for a boost: its picture, "You got ..." and "x<count>".
void NoticeItem(BoostType type, int count);
/// The gain notice for gems.
void NoticeGems(int count);

}  // namespace cub
