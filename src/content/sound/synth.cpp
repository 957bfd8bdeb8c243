/*
 * Generates sound as floating-point samples and converts it to 16-bit clips. AddTone and AddNoise
 * mix into a signal, Filter and Reverb then change it in place, and Finish or FinishStereo scales
 * it and produces the clip. Levels may pass 1 while mixing, because the scaling at the end is
 * measured from the actual peak. Tones read shared wave tables that are built on first use and not
 * changed afterwards.
 */
#include "content/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cub::sound {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Changes the size, not just the capacity: missing samples are added as silence, and existing ones
// are kept so that new sounds mix with them.
void Reserve(Signal& out, std::size_t n) {
  if (out.size() < n) out.resize(n, 0.f);
}

// One-cycle wave tables, each starting at zero. Square and saw are summed from sines up to a
// partial count, so they carry no partials above what the caller allows (no aliasing).
constexpr int kTableSize = 2048;
constexpr int kMaxPartials = 32;

// Tables have one entry more than the cycle needs, so Lookup can read the entry after index 2047
// without wrapping.
struct Tables {
  std::vector<float> sine, triangle;
  std::vector<std::vector<float>> square, saw;  // [partials - 1]
  Tables() : sine(kTableSize + 1), triangle(kTableSize + 1) {
    std::vector<float> sq(kTableSize + 1, 0.f), sw(kTableSize + 1, 0.f);
    for (int i = 0; i <= kTableSize; ++i) {
      float p = float(i) / kTableSize;
      sine[std::size_t(i)] = std::sin(kTwoPi * p);
      triangle[std::size_t(i)] = p < 0.25f ? 4 * p : (p < 0.75f ? 2 - 4 * p : 4 * p - 4);
    }
    // The sums grow by one partial per pass and a copy is stored each time, so entry k - 1 holds
    // the first k partials. A square has only odd ones: its entry for 4 equals the one for 3.
    for (int k = 1; k <= kMaxPartials; ++k) {
      for (int i = 0; i <= kTableSize; ++i) {
        float v = std::sin(kTwoPi * float(i) * k / kTableSize) / k;
        sw[std::size_t(i)] += v * 0.6f;
        if (k % 2 == 1) sq[std::size_t(i)] += v * 1.1f;
      }
      square.push_back(sq);
      saw.push_back(sw);
    }
  }
};

const Tables& WaveTables() {
  static const Tables tables;
  return tables;
}

// The table for a wave whose highest pitch is `topHz`, with at most `partials` partials.
const std::vector<float>& TableFor(Wave w, float topHz, int partials) {
  const Tables& t = WaveTables();
  if (w == Wave::Sine) return t.sine;
  if (w == Wave::Triangle) return t.triangle;
  // Keeps the highest partial at or below 16 kHz where possible. At 4000 Hz a request for 10 gives
  // 4; at 659 Hz a request for 7 stays 7. At least the fundamental remains, so the index cannot go
  // below 0.
  int limit = std::clamp(std::min(partials, int(16000.f / std::max(topHz, 1.f))), 1, kMaxPartials);
  return w == Wave::Square ? t.square[std::size_t(limit - 1)] : t.saw[std::size_t(limit - 1)];
}

// Phase is a 32-bit fixed-point fraction of a cycle: the top 11 bits pick the table entry, the
// next ones interpolate, and wrapping round a cycle is the integer overflow.
constexpr double kPhaseUnit = 4294967296.0;

float Lookup(const std::vector<float>& table, std::uint32_t phase) {
  // A quarter cycle is 2^30, and shifting it by 21 gives entry 512 of 2048. The remaining 21 bits
  // are the distance to the next entry.
  std::uint32_t i = phase >> 21;
  float f = float(phase & 0x1FFFFFu) * (1.f / 2097152.f);
  return table[i] + (table[i + 1] - table[i]) * f;
}

// Attack, decay and release multiply together, and a zero time switches its stage off. Decay
// starts after the attack. With length 0.03 and release 0.01, the release factor at t = 0.025 is
// 0.5.
float Envelope(float t, float length, float attack, float decay, float release) {
  float e = attack > 0 && t < attack ? t / attack : 1.f;
  if (decay > 0 && t > attack) e *= std::exp(-(t - attack) / decay);
  float left = length - t;
  if (release > 0 && left < release) e *= std::max(left, 0.f) / release;
  return e;
}

}  // namespace

// Rounds to the nearest sample and turns negative times into 0: 0.05 s is 2205 samples at 44100
// Hz.
int Samples(float seconds) { return std::max(0, int(std::lround(seconds * kSampleRate))); }

float NoteHz(float semis) { return 440.f * std::pow(2.f, semis / 12.f); }

// An xorshift generator, so the sequence depends only on the starting state, and a state of zero
// would stay zero. The top 24 bits fit a float exactly, which keeps the result in 0 <= x < 1.
float Rng::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return float(state_ >> 8) / float(1u << 24);
}

void AddTone(Signal& out, const Tone& t) {
  const int first = Samples(t.start), n = Samples(t.length);
  Reserve(out, std::size_t(first + n));
  // A glide of 0 means the slide takes the whole note.
  const int glideSamples = std::max(1, Samples(t.glide > 0 ? t.glide : t.length));
  // An hzEnd of 0 means a steady pitch. Otherwise hz is a divisor and must not be zero.
  const float ratio = t.hzEnd > 0 ? t.hzEnd / t.hz : 1.f;
  // The highest pitch reached, vibrato included, picks one table for the whole note, so partials
  // do not alias at the top of a glide. From 330 to 1320 Hz with depth 0.25 it is about 1339 Hz.
  const float topHz = std::max(t.hz, t.hz * ratio) * (t.vibratoDepth > 0 ? std::pow(2.f, t.vibratoDepth / 12) : 1.f);
  const std::vector<float>& table = TableFor(t.wave, topHz, t.harmonics);
  const std::vector<float>& sine = WaveTables().sine;
  // Pitch glide and decay advance by a constant factor per sample.
  const double step = std::pow(double(ratio), 1.0 / glideSamples);
  const int attack = Samples(t.attack), release = Samples(t.release);
  const double fall = t.decay > 0 ? std::exp(-1.0 / (double(t.decay) * kSampleRate)) : 1.0;
  const float gain = t.gain;
  // Taken after Reserve, because resizing may move the samples.
  float* dst = out.data() + first;
  // Carries the decay level from one call to the next, so it must be called once per sample, in
  // order from 0. This replaces an exponential per sample with one multiplication.
  auto envelope = [&, level = 1.f](int i) mutable {
    float e = level;
    if (i < attack) e *= float(i) / attack;
    else level *= float(fall);
    if (n - i < release) e *= float(n - i) / release;
    return e;
  };
  std::uint32_t phase = 0;
  if (ratio == 1.f && t.vibratoDepth <= 0) {
    // Steady pitch: the common case (pads, plucks), a fixed phase step.
    const std::uint32_t inc = std::uint32_t(t.hz / kSampleRate * kPhaseUnit);
    for (int i = 0; i < n; ++i, phase += inc) dst[i] += Lookup(table, phase) * gain * envelope(i);
    return;
  }
  double inc = t.hz / kSampleRate * kPhaseUnit;
  std::uint32_t lfo = 0;
  const std::uint32_t lfoStep = std::uint32_t(double(t.vibratoHz) / kSampleRate * kPhaseUnit);
  const float depth = t.vibratoDepth / 12 * 0.6931472f;  // semitones -> exponent of e
  for (int i = 0; i < n; ++i) {
    dst[i] += Lookup(table, phase) * gain * envelope(i);
    double f = inc;
    if (depth > 0) {
      f *= std::exp(depth * Lookup(sine, lfo));
      lfo += lfoStep;
    }
    // After the glide the increment stays put, holding the end pitch for the rest of the note.
    if (i < glideSamples) inc *= step;
    phase += std::uint32_t(f);
  }
}

void AddNoise(Signal& out, const NoiseBurst& b) {
  const int first = Samples(b.start), n = Samples(b.length);
  Reserve(out, std::size_t(first + n));
  Rng rng(b.seed);
  // With no low-pass cutoff the factor 1 passes the noise unchanged; with no high-pass cutoff the
  // factor 0 below leaves nothing to subtract.
  const float lpA = b.lowpassHz > 0 ? 1 - std::exp(-kTwoPi * b.lowpassHz / kSampleRate) : 1.f;
  const float hpA = b.highpassHz > 0 ? 1 - std::exp(-kTwoPi * b.highpassHz / kSampleRate) : 0.f;
  float lp = 0, hpLow = 0;
  for (int i = 0; i < n; ++i) {
    float x = rng.Bipolar();
    lp += lpA * (x - lp);
    hpLow += hpA * (lp - hpLow);
    // The high-pass is made by subtracting a smoothed copy, which leaves the fast part of the
    // noise.
    float v = lp - hpLow;
    float time = float(i) / kSampleRate;
    out[std::size_t(first + i)] += v * b.gain * Envelope(time, b.length, b.attack, b.decay, b.release);
  }
}

// The arguments are b0, b1, b2, a0, a1, a2. Here q is a divisor and must not be zero; a larger q
// makes the response peak more around hz.
Biquad Biquad::Lowpass(float hz, float q) {
  float w = kTwoPi * hz / kSampleRate, cs = std::cos(w), alpha = std::sin(w) / (2 * q);
  return Biquad((1 - cs) / 2, 1 - cs, (1 - cs) / 2, 1 + alpha, -2 * cs, 1 - alpha);
}

Biquad Biquad::Highpass(float hz, float q) {
  float w = kTwoPi * hz / kSampleRate, cs = std::cos(w), alpha = std::sin(w) / (2 * q);
  return Biquad((1 + cs) / 2, -(1 + cs), (1 + cs) / 2, 1 + alpha, -2 * cs, 1 - alpha);
}

// The gain at the centre is 1 whatever q is; a higher q only narrows the band.
Biquad Biquad::Bandpass(float hz, float q) {
  float w = kTwoPi * hz / kSampleRate, cs = std::cos(w), alpha = std::sin(w) / (2 * q);
  return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * cs, 1 - alpha);
}

// The output depends on the last two inputs and outputs, so samples must be fed in order and each
// signal needs its own filter.
float Biquad::Process(float x) {
  x += 1e-20f;  // keeps a decaying tail out of slow denormal floats
  float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

// Copies the coefficients and leaves the stored inputs and outputs alone; clearing them in
// mid-sound would cause a click.
void Biquad::Retune(const Biquad& o) {
  b0_ = o.b0_;
  b1_ = o.b1_;
  b2_ = o.b2_;
  a1_ = o.a1_;
  a2_ = o.a2_;
}

// The filter is a copy, so its memory from this signal does not carry over to the caller's.
void Filter(Signal& s, Biquad f) {
  for (float& v : s) v = f.Process(v);
}

// Four parallel combs build the repeating echoes and two all-passes in series smear them. The tail
// is appended first as silence, giving the echoes room to ring after the input ends.
void Reverb(Signal& s, float wet, float size, int spread, float tail) {
  s.resize(s.size() + std::size_t(Samples(tail)), 0.f);
  constexpr int kCombs = 4, kAllPasses = 2;
  const int combLen[kCombs] = {1116, 1188, 1277, 1356};
  const int allLen[kAllPasses] = {556, 441};
  // Plain locals in the loop (no struct members): the echo lines are independent of each other,
  // and keeping their state in registers lets them run side by side.
  std::vector<float> combBuf[kCombs], allBuf[kAllPasses];
  std::size_t combAt[kCombs] = {}, allAt[kAllPasses] = {}, combSize[kCombs], allSize[kAllPasses];
  float damp[kCombs] = {};
  for (int c = 0; c < kCombs; ++c) {
    // Size scales the delay and spread shifts it, so two channels with different spreads get
    // different echoes. With size 0.8 and spread 0 the first line is 892 samples; the minimum of 8
    // keeps the buffer from being empty.
    combSize[c] = std::size_t(std::max(8, int(combLen[c] * size) + spread));
    combBuf[c].assign(combSize[c], 0.f);
  }
  for (int a = 0; a < kAllPasses; ++a) {
    allSize[a] = std::size_t(allLen[a] + spread / 2);
    allBuf[a].assign(allSize[a], 0.f);
  }
  float* comb[kCombs] = {combBuf[0].data(), combBuf[1].data(), combBuf[2].data(), combBuf[3].data()};
  float* all[kAllPasses] = {allBuf[0].data(), allBuf[1].data()};
  // Feedback must stay below 1 or the echoes would not die away. The dry level drops as the wet
  // one rises: wet 0.3 gives 0.85.
  const float feedback = 0.8f, damping = 0.3f, dry = 1 - wet * 0.5f;
  for (float& v : s) {
    // The tiny offset keeps the decaying echoes out of denormal floats, which are very slow.
    const float in = v * 0.25f + 1e-20f;
    float acc = 0;
    for (int c = 0; c < kCombs; ++c) {
      // The oldest sample is read before its slot is overwritten, which makes the delay one full
      // buffer. Damping smooths what is fed back, so high frequencies fade first.
      float y = comb[c][combAt[c]];
      damp[c] = y * (1 - damping) + damp[c] * damping;
      comb[c][combAt[c]] = in + damp[c] * feedback;
      if (++combAt[c] == combSize[c]) combAt[c] = 0;
      acc += y;
    }
    for (int a = 0; a < kAllPasses; ++a) {
      float y = all[a][allAt[a]];
      // Stores the input plus half the delayed sample, then outputs the delayed sample minus half
      // the input. The store must come first, because acc is overwritten below.
      all[a][allAt[a]] = acc + y * 0.5f;
      if (++allAt[a] == allSize[a]) allAt[a] = 0;
      acc = y - acc * 0.5f;
    }
    v = v * dry + acc * wet;
  }
}

namespace {
std::int16_t ToPcm(float v) {
  // The range is symmetric, and halves round away from zero on both sides: 0.3 becomes 9830 and
  // -0.3 becomes -9830.
  float x = std::clamp(v * 32767.f, -32767.f, 32767.f);
  return std::int16_t(x >= 0 ? int(x + 0.5f) : -int(-x + 0.5f));
}
float PeakOf(const Signal& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}
}  // namespace

// The order matters: the mean is removed before the fades, since shifting the signal afterwards
// would lift its ends off zero, and the peak is measured last, so the clip reaches it whatever the
// fades took away.
eng::SoundData Finish(Signal s, float peak, float fadeIn, float fadeOut) {
  if (!s.empty()) {
    double mean = 0;
    for (float v : s) mean += v;
    mean /= double(s.size());
    for (float& v : s) v -= float(mean);
    // Fades are cut to the signal's length, so a very short clip is not indexed out of range. A
    // fade of at least one sample sets the outermost one to exactly zero.
    const int in = std::min<int>(Samples(fadeIn), int(s.size())), out = std::min<int>(Samples(fadeOut), int(s.size()));
    for (int i = 0; i < in; ++i) s[std::size_t(i)] *= float(i) / in;
    for (int i = 0; i < out; ++i) s[s.size() - 1 - std::size_t(i)] *= float(i) / out;
  }
  // A silent or empty signal gets factor 0 instead of a division by zero.
  float p = PeakOf(s), k = p > 0 ? peak / p : 0.f;
  eng::SoundData clip;
  clip.samples.reserve(s.size());
  for (float v : s) clip.samples.push_back(ToPcm(v * k));
  return clip;
}

eng::SoundData FinishStereo(const Signal& left, const Signal& right, float peak) {
  // One factor for both sides keeps their balance. There are no fades or mean removal here, so the
  // ends of a loop still meet as they were mixed.
  float p = std::max(PeakOf(left), PeakOf(right)), k = p > 0 ? peak / p : 0.f;
  eng::SoundData clip;
  clip.channels = 2;
  std::size_t n = std::min(left.size(), right.size());
  clip.samples.reserve(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    // Samples alternate left, right, and a longer side is cut to the shorter one's length.
    clip.samples.push_back(ToPcm(left[i] * k));
    clip.samples.push_back(ToPcm(right[i] * k));
  }
  return clip;
}

}  // namespace cub::sound
