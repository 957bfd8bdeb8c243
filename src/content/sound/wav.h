#pragma once
// RIFF/WAVE encoding of generated clips, for mixers that load sounds from memory.
#include <cstdint>
#include <vector>

#include "platform/core/bitmap.h"

namespace cub::sound {

/// The clip as a complete WAV file in memory: 44-byte header (PCM, 16 bit) and the samples.
std::vector<std::uint8_t> EncodeWav(const eng::SoundData& clip);

}  // namespace cub::sound
