#pragma once
// A small synthesiser for the game's sounds: oscillators with pitch sweeps and envelopes, noise
// bursts, filters and a room reverb, all on float signals at 44100 Hz, then finished into 16-bit
// clips. Everything is deterministic: noise comes from fixed seeds.
#include <cstdint>
#include <vector>

#include "platform/core/bitmap.h"

namespace cub::sound {

inline constexpr int kSampleRate = 44100;

/// A mono signal, one float a sample, nominally -1..1.
using Signal = std::vector<float>;

/// Number of samples in `seconds`.
int Samples(float seconds);
/// Frequency of a note given as semitones from A4 (440 Hz).
float NoteHz(float semitonesFromA4);

enum class Wave { Sine, Triangle, Square, Saw };

/// One note: an oscillator whose pitch glides exponentially from `hz` to `hzEnd`, shaped by an
/// attack, an exponential decay and a release at its end.
struct Tone {
  float start = 0;         // s
  float length = 0.2f;     // s, release included
  float hz = 440;
  float hzEnd = 0;         // 0 keeps the pitch
  float glide = 0;         // s the pitch takes to reach hzEnd; 0: the whole length
  float gain = 0.5f;
  Wave wave = Wave::Sine;
  float attack = 0.004f;   // s
  float decay = 0;         // s, time constant of the exponential fall; 0 holds the level
  float release = 0.02f;   // s, linear fade at the end
  float vibratoHz = 0;
  float vibratoDepth = 0;  // semitones
  int harmonics = 12;      // partials for Square and Saw (band-limited by construction)
};
/// Adds the tone into `out`, growing it when the tone runs past its end.
void AddTone(Signal& out, const Tone& t);

/// A burst of white noise with its own envelope, band-limited by one-pole filters.
struct NoiseBurst {
  float start = 0, length = 0.1f;
  float gain = 0.3f;
  float attack = 0.002f, decay = 0, release = 0.02f;
  float highpassHz = 0;  // 0: none
  float lowpassHz = 0;   // 0: none
  std::uint32_t seed = 1;
};
void AddNoise(Signal& out, const NoiseBurst& n);

/// Second-order filter (the usual audio-cookbook forms).
class Biquad {
 public:
  static Biquad Lowpass(float hz, float q = 0.707f);
  static Biquad Highpass(float hz, float q = 0.707f);
  static Biquad Bandpass(float hz, float q);
  float Process(float x);
  /// Takes another filter's coefficients, keeping this one's memory (for sweeps).
  void Retune(const Biquad& other);

 private:
  Biquad(float b0, float b1, float b2, float a0, float a1, float a2)
      : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};
void Filter(Signal& s, Biquad f);

/// A small room: four combs and two all-passes (Schroeder). `wet` 0..1, `size` about 0.5..1.5.
/// `spread` shifts the delay lengths a little (a different value per stereo channel).
/// The signal grows by `tail` seconds so that the echo dies out inside the clip.
void Reverb(Signal& s, float wet, float size, int spread = 0, float tail = 0.3f);

/// A fixed-seed generator for noise and scattered events.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  /// Uniform in [0, 1).
  float Next();
  /// Uniform in [-1, 1).
  float Bipolar() { return Next() * 2 - 1; }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  std::uint32_t state_;
};

/// Turns a signal into a clip: removes any DC offset, scales its peak to `peak` (of full scale),
/// fades in over `fadeIn` and out over `fadeOut` seconds so that it starts and ends at zero.
eng::SoundData Finish(Signal s, float peak, float fadeIn = 0.002f, float fadeOut = 0.015f);
/// Interleaves two channels into a stereo clip scaled to `peak`, without fades or DC removal.
eng::SoundData FinishStereo(const Signal& left, const Signal& right, float peak);

}  // namespace cub::sound
