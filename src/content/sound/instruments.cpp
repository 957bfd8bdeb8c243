/*
 * Builds each instrument by adding layers to the caller's signal, which grows when a layer runs
 * past its end and keeps what it already holds. Bells, pings, plucks, plops and ticks are sums of
 * AddTone and AddNoise calls with different pitches and decays. AddVoice and AddSweptNoise compute
 * samples themselves, because their pitch or filter changes along the way. Starts, lengths and
 * decays are in seconds.
 */
#include "content/sound/instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cub::sound {

void AddBell(Signal& out, float start, float hz, float gain, float decay) {
  // Glockenspiel bar partials: the ones above the fundamental die away first.
  const float ratio[] = {1.f, 2.76f, 5.40f, 8.93f};
  const float level[] = {1.f, 0.42f, 0.18f, 0.08f};
  for (int i = 0; i < 4; ++i) {
    // The ratios rise, so once one partial is too high the rest are too. For E7, about 2637 Hz,
    // the third lands near 14240 Hz and stays; the fourth, near 23550 Hz, would lie above half the
    // sample rate and alias.
    if (hz * ratio[i] > 15000) break;
    // Length and decay both shrink with the partial: with decay 0.2 the fundamental lasts 0.7 s
    // and the second partial 0.35 s, decaying at 0.2 and 0.08.
    AddTone(out, {.start = start, .length = decay * 3.5f / (1 + i), .hz = hz * ratio[i], .gain = gain * level[i],
                  .attack = 0.002f, .decay = decay / (1 + i * 1.5f), .release = 0.03f});
  }
}

void AddPing(Signal& out, float start, float hz, float gain, float decay) {
  const float ratio[] = {1.f, 2.4f, 3.9f, 5.6f};
  const float level[] = {1.f, 0.6f, 0.35f, 0.2f};
  for (int i = 0; i < 4; ++i) {
    if (hz * ratio[i] > 15000) break;
    // Here the partials share one length, and only their decay rates differ.
    AddTone(out, {.start = start, .length = decay * 4, .hz = hz * ratio[i], .gain = gain * level[i], .attack = 0.001f,
                  .decay = decay / (1 + i * 0.7f), .release = 0.02f});
  }
}

void AddPluck(Signal& out, float start, float length, float hz, float gain) {
  // The extra 0.35 s lets the note ring past its nominal length: for 0.3 s the tone lasts 0.65 s,
  // and its 0.3 s release begins at 0.35 s.
  AddTone(out, {.start = start, .length = length + 0.35f, .hz = hz, .gain = gain, .wave = Wave::Triangle,
                .attack = 0.004f, .decay = 0.45f, .release = 0.3f});
  AddTone(out, {.start = start, .length = 0.25f, .hz = hz * 2, .gain = gain * 0.3f, .attack = 0.002f, .decay = 0.06f,
                .release = 0.05f});
  AddTone(out, {.start = start, .length = 0.12f, .hz = hz * 4, .gain = gain * 0.12f, .attack = 0.001f, .decay = 0.02f,
                .release = 0.03f});
}

void AddPlop(Signal& out, float start, float hz, float gain, float length) {
  // The pitch rises to 2.6 times hz within 35 ms and then stays there: 330 Hz ends at 858 Hz.
  AddTone(out, {.start = start, .length = length, .hz = hz, .hzEnd = hz * 2.6f, .glide = 0.035f, .gain = gain,
                .attack = 0.002f, .decay = length * 0.3f, .release = 0.03f});
  AddTone(out, {.start = start, .length = 0.05f, .hz = hz * 2, .hzEnd = hz * 4, .glide = 0.02f, .gain = gain * 0.3f,
                .attack = 0.001f, .decay = 0.012f, .release = 0.02f});
  // The seed follows the pitch, so plops of different whole-number pitches get different ticks
  // while a repeated pitch gets the same one.
  AddNoise(out, {.start = start, .length = 0.008f, .gain = gain * 0.3f, .attack = 0.0005f, .decay = 0.002f,
                 .release = 0.003f, .highpassHz = 3000, .seed = std::uint32_t(hz)});
}

void AddTick(Signal& out, float start, float hz, float gain, std::uint32_t seed) {
  // Three layers: a burst of noise for the contact, a tone at hz, and a lower one at 0.35 * hz
  // that lasts longest and gives the click some body.
  AddNoise(out, {.start = start, .length = 0.012f, .gain = gain * 0.7f, .attack = 0.0003f, .decay = 0.0025f,
                 .release = 0.004f, .highpassHz = 1500, .seed = seed});
  AddTone(out, {.start = start, .length = 0.03f, .hz = hz, .gain = gain * 0.5f, .attack = 0.0005f, .decay = 0.006f,
                .release = 0.01f});
  AddTone(out, {.start = start, .length = 0.04f, .hz = hz * 0.35f, .gain = gain * 0.4f, .attack = 0.0008f,
                .decay = 0.01f, .release = 0.015f});
}

// The contour needs at least two points, with times rising from 0 and pitches above zero: segments
// are read in pairs and pitch is interpolated by ratio. The last time is the syllable's length.
void AddVoice(Signal& out, float start, const std::vector<std::pair<float, float>>& contour, float gain,
              float formant1, float formant2) {
  const float length = contour.back().first;
  const int n = Samples(length);
  Signal source(std::size_t(n), 0.f);
  double phase = 0;
  const float twoPi = 2 * std::numbers::pi_v<float>;
  std::size_t seg = 0;
  for (int i = 0; i < n; ++i) {
    float t = float(i) / kSampleRate;
    while (seg + 2 < contour.size() && t > contour[seg + 1].first) ++seg;
    const auto& [t0, h0] = contour[seg];
    const auto& [t1, h1] = contour[seg + 1];
    float f = std::clamp((t - t0) / std::max(t1 - t0, 1e-4f), 0.f, 1.f);
    // Interpolating by ratio makes the glide even to the ear: halfway from 560 to 820 Hz is about
    // 678, not 690. The second factor is a 7 Hz vibrato of 0.35 semitone either way.
    float hz = h0 * std::pow(h1 / h0, f) * std::pow(2.f, 0.35f / 12 * std::sin(twoPi * 7.f * t));
    // A soft pulse: odd and even harmonics falling off, like a small voice.
    float p = float(phase), v = 0;
    // Harmonics at or above 12 kHz are left out to avoid aliasing; the limit takes effect once the
    // pitch reaches 1200 Hz.
    for (int k = 1; k <= 10 && k * hz < 12000; ++k) v += std::sin(twoPi * p * k) / (k * 1.3f);
    float env = std::min(t / 0.02f, 1.f) * std::min((length - t) / 0.06f, 1.f);
    source[std::size_t(i)] = v * env;
    // Phase is accumulated from the current pitch, since computing it from time would make it jump
    // whenever the pitch changes. Keeping just the fraction preserves precision.
    phase += double(hz) / kSampleRate;
    phase -= std::floor(phase);
  }
  // The filters run side by side on the same source, each with its own memory, and a little
  // unfiltered source is mixed in.
  Biquad f1 = Biquad::Bandpass(formant1, 4), f2 = Biquad::Bandpass(formant2, 6);
  const int first = Samples(start);
  if (out.size() < std::size_t(first + n)) out.resize(std::size_t(first + n), 0.f);
  for (int i = 0; i < n; ++i) {
    float x = source[std::size_t(i)];
    out[std::size_t(first + i)] += gain * (0.9f * f1.Process(x) + 0.55f * f2.Process(x) + 0.08f * x);
  }
}

void AddSweptNoise(Signal& out, float start, float length, float hz0, float hz1, float q, float gain,
                   std::uint32_t seed) {
  const int n = Samples(length), first = Samples(start);
  if (out.size() < std::size_t(first + n)) out.resize(std::size_t(first + n), 0.f);
  Rng rng(seed);
  Biquad bp = Biquad::Bandpass(hz0, q);
  const float pi = std::numbers::pi_v<float>;
  for (int i = 0; i < n; ++i) {
    // Runs from 0 to just below 1 and drives both sweep and loudness. The centre moves by ratio,
    // so a sweep from 500 to 3200 Hz is near 1265 Hz halfway. Both frequencies must be above zero.
    float f = float(i) / n;
    if (i % 32 == 0) {
      // Retune every 32 samples; keep the filter's memory so the sweep is smooth.
      Biquad next = Biquad::Bandpass(hz0 * std::pow(hz1 / hz0, f), q);
      bp.Retune(next);
    }
    // A squared sine: silent at the start, full in the middle and fading towards zero at the end,
    // so the burst has no hard edges.
    float env = std::pow(std::sin(pi * f), 2.f);
    out[std::size_t(first + i)] += gain * env * bp.Process(rng.Bipolar());
  }
}

}  // namespace cub::sound
