// The synthesised sounds: every clip present, audible, quiet enough for the mixer, clean at both
// ends; the music loops without a seam; the WAV encoding is well formed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "content/sound/sound_library.h"
#include "content/sound/wav.h"

namespace {

using Clips = std::vector<std::pair<std::string, eng::SoundData>>;

// The clips are built on the first call and then shared by the tests in this process, so the
// references that Get hands out stay valid until exit and must not be changed through a cast.
const Clips& All() {
  static const Clips clips = cub::sound::BuildAll();
  return clips;
}

// Looks the name up by a linear search. A missing name records a failure without stopping the test
// and yields an empty clip, so the caller still holds a valid reference, but must check for
// emptiness before it indexes samples, as the effects test does.
const eng::SoundData& Get(const std::string& name) {
  for (const auto& [n, c] : All())
    if (n == name) return c;
  static const eng::SoundData none;
  ADD_FAILURE() << "no clip " << name;
  return none;
}

const char* const kEffects[] = {"click", "swish1", "swish2", "pop1", "pop2", "pop3", "pop4", "hit", "combo1",
                                "combo2", "combo3", "combo4", "combo5", "coins", "alert", "aplauds", "outOfMoves",
                                "bubble_cannon", "leaf", "wave", "winSound", "baby1", "baby2", "powerup_fill",
                                "powerup_click1", "powerup_click2", "kreakWheel"};

double Peak(const eng::SoundData& c) {
  int p = 0;
  // The magnitude is taken as an int because 32768 does not fit in 16 bits: a sample of -32768
  // then gives a peak of exactly 1.0. An empty clip gives 0.
  for (auto s : c.samples) p = std::max(p, std::abs(int(s)));
  return p / 32768.0;
}

// RMS of the samples in [from, to), as a fraction of full scale.
double Rms(const eng::SoundData& c, std::size_t from, std::size_t to) {
  // The range counts samples, not frames, so for a stereo clip both channels go into one figure.
  // The caller keeps `to` within the clip.
  double sq = 0;
  for (std::size_t i = from; i < to; ++i) sq += double(c.samples[i]) * c.samples[i];
  // The divisor is at least 1, so an empty range gives 0 instead of dividing by zero. Two samples
  // of 16384 and -16384 give 0.5.
  return std::sqrt(sq / double(std::max<std::size_t>(to - from, 1))) / 32768.0;
}

TEST(SoundLibrary, EveryClipExistsOnce) {
  std::map<std::string, int> seen;
  for (const auto& [name, clip] : All()) ++seen[name];
  // Looking up an absent name inserts it with a count of 0, so a missing clip fails here. A clip
  // that is in neither list shows up in the size check below, which expects the effects plus the
  // music.
  for (const char* name : kEffects) EXPECT_EQ(seen[name], 1) << name;
  EXPECT_EQ(seen["music"], 1);
  EXPECT_EQ(seen.size(), std::size(kEffects) + 1);
}

TEST(SoundLibrary, EffectsAreShortAudibleAndCleanAtBothEnds) {
  for (const char* name : kEffects) {
    const eng::SoundData& c = Get(name);
    ASSERT_FALSE(c.samples.empty()) << name;
    EXPECT_EQ(c.sampleRate, 44100) << name;
    EXPECT_EQ(c.channels, 1) << name;
    EXPECT_GE(c.Seconds(), 0.05f) << name;
    EXPECT_LE(c.Seconds(), 1.5f) << name;
    EXPECT_LT(Peak(c), 0.6) << name << " would clip in the mixer";
    EXPECT_GT(Peak(c), 0.2) << name;
    EXPECT_GT(Rms(c, 0, c.samples.size()), 0.01) << name << " is nearly silent";
    // No click: the first and last few samples are near zero.
    for (std::size_t i = 0; i < 4; ++i) {
      // 330 of 32768 is about 1 % of full scale.
      EXPECT_LT(std::abs(c.samples[i]), 330) << name << " starts with a jump";
      EXPECT_LT(std::abs(c.samples[c.samples.size() - 1 - i]), 330) << name << " ends with a jump";
    }
    double mean = 0;
    for (auto s : c.samples) mean += s;
    // The limit of 0.002 allows the average sample to lie about 65 steps away from zero.
    EXPECT_LT(std::abs(mean / double(c.samples.size()) / 32768.0), 0.002) << name << " has a DC offset";
  }
}

TEST(SoundLibrary, PopsRiseInPitchFromOneToFour) {
  // Count zero crossings in the first 50 ms: a higher plop crosses more often.
  auto crossings = [](const eng::SoundData& c) {
    int n = 0;
    // A crossing is a change between negative and non-negative, so -1 to 0 counts and 0 to 5 does
    // not. 2205 samples are 50 ms at 44100 Hz, which is also the shortest length the effects test
    // accepts.
    for (std::size_t i = 1; i < 2205; ++i) n += (c.samples[i - 1] < 0) != (c.samples[i] < 0);
    return n;
  };
  for (int i = 1; i < 4; ++i)
    EXPECT_LT(crossings(Get("pop" + std::to_string(i))), crossings(Get("pop" + std::to_string(i + 1)))) << i;
}

TEST(SoundLibrary, MusicLoopsWithoutASeam) {
  const eng::SoundData& m = Get("music");
  ASSERT_EQ(m.channels, 2);
  EXPECT_GE(m.Seconds(), 16.f);
  EXPECT_LE(m.Seconds(), 30.f);
  EXPECT_LT(Peak(m), 0.6);
  // The two channels are interleaved: frame f of channel ch is at f * 2 + ch. The channel count is
  // asserted first because the indexing below rests on it.
  const std::size_t frames = m.samples.size() / 2;
  for (int ch = 0; ch < 2; ++ch) {
    // The step from the last frame to the first is no bigger than the track's ordinary steps.
    std::vector<int> steps;
    for (std::size_t f = 1; f < frames; ++f) steps.push_back(std::abs(m.samples[f * 2 + ch] - m.samples[(f - 1) * 2 + ch]));
    // Puts at the 99 % position the value a full sort would put there, without sorting the rest:
    // with 200 steps that is index 198. Taking this rather than the largest step keeps a few sharp
    // attacks in the music from hiding a bad join.
    std::nth_element(steps.begin(), steps.begin() + std::ptrdiff_t(steps.size() * 99 / 100), steps.end());
    const int usual = steps[steps.size() * 99 / 100];
    const int join = std::abs(m.samples[ch] - m.samples[(frames - 1) * 2 + ch]);
    EXPECT_LE(join, usual) << "channel " << ch;
  }
  // Neither faded in nor out: the end is as loud as the start, so the loop point is not heard.
  const std::size_t half = std::size_t(44100 / 2) * 2;
  double start = Rms(m, 0, half), end = Rms(m, m.samples.size() - half, m.samples.size());
  EXPECT_GT(start, 0.01);
  EXPECT_GT(end, start * 0.5);
  EXPECT_LT(end, start * 2);
}

TEST(SoundLibrary, TwoBuildsAreIdentical) {
  const Clips again = cub::sound::BuildAll();
  // The sizes must agree before the loop, which indexes both lists by the same i.
  ASSERT_EQ(again.size(), All().size());
  for (std::size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].first, All()[i].first);
    // Compared inside EXPECT_TRUE so that a failure names the clip and does not print sample
    // lists.
    EXPECT_TRUE(again[i].second.samples == All()[i].second.samples) << again[i].first;
  }
}

// Puts the little-endian bytes together one by one, so the result does not depend on the host's
// byte order. Each byte is widened before the shift, which keeps a high top byte out of the sign
// bit of an int. The bytes 22 56 00 00 in hex give 22050.
std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t Read16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint16_t(b[at] | b[at + 1] << 8);
}
std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at) { return std::string(b.begin() + long(at), b.begin() + long(at) + 4); }

TEST(EncodeWav, WritesACompletePcm16Header) {
  eng::SoundData stereo;
  stereo.channels = 2;
  stereo.sampleRate = 22050;
  // Three stereo frames, with both 16-bit extremes and values whose low byte is zero, so that
  // swapped bytes or a lost sign would show. The file is 44 + 12 = 56 bytes long.
  stereo.samples = {1, -1, 32767, -32768, 256, -256};
  const std::vector<const eng::SoundData*> clips = {&stereo, &Get("pop1")};
  for (const eng::SoundData* clip : clips) {
    const auto wav = cub::sound::EncodeWav(*clip);
    const std::uint32_t data = std::uint32_t(clip->samples.size() * 2);
    // Asserted before any field is read, since the readers above index without bounds checks.
    ASSERT_EQ(wav.size(), 44 + data);
    EXPECT_EQ(Tag(wav, 0), "RIFF");
    EXPECT_EQ(Read32(wav, 4), 36 + data);
    EXPECT_EQ(Tag(wav, 8), "WAVE");
    EXPECT_EQ(Tag(wav, 12), "fmt ");
    EXPECT_EQ(Read32(wav, 16), 16u);
    EXPECT_EQ(Read16(wav, 20), 1);  // PCM
    EXPECT_EQ(Read16(wav, 22), clip->channels);
    EXPECT_EQ(Read32(wav, 24), std::uint32_t(clip->sampleRate));
    EXPECT_EQ(Read32(wav, 28), std::uint32_t(clip->sampleRate * clip->channels * 2));
    EXPECT_EQ(Read16(wav, 32), clip->channels * 2);
    EXPECT_EQ(Read16(wav, 34), 16);
    EXPECT_EQ(Tag(wav, 36), "data");
    EXPECT_EQ(Read32(wav, 40), data);
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
      ASSERT_EQ(std::int16_t(Read16(wav, 44 + i * 2)), clip->samples[i]) << "sample " << i;
  }
}

}  // namespace
