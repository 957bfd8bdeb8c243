#pragma once
// Instruments built from the synthesiser's parts, shared by the clips and the music.
#include <utility>
#include <vector>

#include "content/sound/synth.h"

namespace cub::sound {

/// A struck chime (glockenspiel-like partials), ringing for about `decay` seconds.
void AddBell(Signal& out, float start, float hz, float gain, float decay = 0.3f);
/// A metal ping with inharmonic partials (coins), shorter and brighter than a bell.
void AddPing(Signal& out, float start, float hz, float gain, float decay = 0.12f);
/// A soft plucked note (kalimba-like) for melodies.
void AddPluck(Signal& out, float start, float length, float hz, float gain);
/// A bubbly plop: a sine sweeping up fast, with a little tick at its start.
void AddPlop(Signal& out, float start, float hz, float gain, float length = 0.12f);
/// A short click with a resonance at `hz` (ratchets, buttons).
void AddTick(Signal& out, float start, float hz, float gain, std::uint32_t seed);
/// A sung syllable: a buzzy source following the pitch contour (time s, Hz pairs from 0) through
/// two vowel formants, with a child-like vibrato.
void AddVoice(Signal& out, float start, const std::vector<std::pair<float, float>>& contour, float gain,
              float formant1 = 900, float formant2 = 2100);
/// Noise through a band-pass whose centre glides from hz0 to hz1, swelling in and out (swishes).
void AddSweptNoise(Signal& out, float start, float length, float hz0, float hz1, float q, float gain,
                   std::uint32_t seed);

}  // namespace cub::sound
