#pragma once
// Every sound of the game, synthesised at start-up (no files). The audio backend turns each into
// a clip (EncodeWav, then the mixer's in-memory loader).
//
// Mono effects, 44100 Hz, peaks at 0.3..0.45 of full scale, 0.05..1.5 s, each starting and ending
// at zero: "click", "swish1", "swish2", "pop1".."pop4", "hit", "combo1".."combo5", "coins",
// "alert", "aplauds", "outOfMoves", "bubble_cannon", "leaf", "wave", "winSound", "baby1",
// "baby2", "powerup_fill", "powerup_click1", "powerup_click2", "kreakWheel".
// "music": stereo, 19.2 s, peak 0.3, loops seamlessly (play it looping from sample 0).
#include <string>
#include <utility>
#include <vector>

#include "platform/core/bitmap.h"

namespace cub::sound {

/// Synthesises every clip; names are unique and the order is the same on every call. Takes some
/// tens of milliseconds; call once at start-up.
std::vector<std::pair<std::string, eng::SoundData>> BuildAll();

}  // namespace cub::sound
