#pragma once
// The background music: a gentle tune over a pad and a bass, made to loop without a seam.
#include "platform/core/bitmap.h"

namespace cub::sound {

/// Beats per minute and length of the loop: 8 bars of 4/4 at 100 bpm = 19.2 s.
inline constexpr float kMusicBpm = 100;
inline constexpr int kMusicBars = 8;

/// The music loop, stereo, 44100 Hz. Its last sample runs on into its first: notes and echoes
/// that pass the end are folded back onto the start.
eng::SoundData MusicLoop();

}  // namespace cub::sound
