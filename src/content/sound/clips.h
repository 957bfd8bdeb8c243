#pragma once
// The game's sound effects, each made from scratch by the synthesiser (mono, 44100 Hz).
#include "platform/core/bitmap.h"

namespace cub::sound {

eng::SoundData Click();
/// variant 1 sweeps up, 2 sweeps down and lasts longer.
eng::SoundData Swish(int variant);
/// variant 1..4, each a little higher.
eng::SoundData Pop(int variant);
eng::SoundData Hit();
/// step 1..5, rising.
eng::SoundData Combo(int step);
eng::SoundData Coins();
eng::SoundData Alert();
eng::SoundData Applause();
eng::SoundData OutOfMoves();
eng::SoundData BubbleCannon();
eng::SoundData LeafRustle();
eng::SoundData WaterWash();
eng::SoundData WinFanfare();
/// variant 1 one syllable, 2 two.
eng::SoundData BabyChirp(int variant);
eng::SoundData PowerupFill();
/// variant 1 a soft bloop, 2 a brighter two-note confirm.
eng::SoundData PowerupClick(int variant);
eng::SoundData RatchetWheel();

}  // namespace cub::sound
