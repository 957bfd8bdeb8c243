#include "content/sound/music.h"

#include <algorithm>
#include <string_view>

#include "content/sound/instruments.h"

namespace cub::sound {

namespace {

constexpr float kBeat = 60.f / kMusicBpm;
constexpr float kBar = 4 * kBeat;
constexpr float kLoop = kMusicBars * kBar;

// Chords, one per bar, as semitones from A4: C, Am, F, G twice.
constexpr float kChords[kMusicBars][3] = {
    {-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7},
    {-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7},
};
constexpr float kRoots[kMusicBars] = {-21, -24, -28, -26, -21, -24, -28, -26};

// The tune in eighth notes, eight per bar: a note name, "-" holds the last note, "." rests.
constexpr std::string_view kTune[kMusicBars] = {
    "E5 -  G5 -  A5 G5 E5 - ", "C5 -  E5 -  D5 C5 A4 - ", "A4 -  C5 -  D5 -  C5 A4", "G4 -  B4 -  D5 -  -  . ",
    "E5 -  G5 -  C6 -  A5 G5", "A5 -  G5 E5 D5 -  C5 - ", "D5 -  E5 -  G5 -  A5 - ", "G5 -  -  -  D5 -  B4 - ",
};

float NoteFromName(std::string_view name) {
  // Semitones of C..B within an octave, counted from A4.
  const int fromC[] = {0, 2, 4, 5, 7, 9, 11};
  int letter = (name[0] - 'C' + 7) % 7;
  int octave = name[1] - '0';
  return float(fromC[letter] + 12 * (octave - 4) - 9);
}

struct Stems {
  Signal melody, padLeft, padRight, bass, beat;
};

void WriteTune(Signal& out) {
  for (int bar = 0; bar < kMusicBars; ++bar) {
    std::string_view line = kTune[bar];
    std::vector<std::string_view> slots;
    for (std::size_t i = 0; i < line.size(); i += 3) slots.push_back(line.substr(i, 2));
    for (std::size_t i = 0; i < slots.size(); ++i) {
      std::string_view s = slots[i];
      if (s[0] == '-' || s[0] == '.') continue;
      std::size_t held = 1;
      while (i + held < slots.size() && slots[i + held][0] == '-') ++held;
      float start = bar * kBar + i * kBeat / 2;
      AddPluck(out, start, held * kBeat / 2, NoteHz(NoteFromName(s)), 0.5f);
    }
  }
}

void WritePad(Signal& left, Signal& right) {
  for (int bar = 0; bar < kMusicBars; ++bar)
    for (float semis : kChords[bar]) {
      float hz = NoteHz(semis);
      // Two slightly detuned voices, one a side, give the pad its slow shimmer.
      for (int side = 0; side < 2; ++side) {
        Signal& out = side == 0 ? left : right;
        float detune = side == 0 ? 0.996f : 1.004f;
        AddTone(out, {.start = bar * kBar, .length = kBar + 0.5f, .hz = hz * detune, .gain = 0.1f,
                      .wave = Wave::Saw, .attack = 0.5f, .release = 0.6f, .harmonics = 6});
      }
    }
  Filter(left, Biquad::Lowpass(1600));
  Filter(right, Biquad::Lowpass(1600));
}

void WriteBass(Signal& out) {
  for (int bar = 0; bar < kMusicBars; ++bar) {
    float hz = NoteHz(kRoots[bar]);
    const float beats[] = {0, 1.5f, 2, 3.5f};
    const float lengths[] = {1.4f, 0.45f, 1.4f, 0.45f};
    for (int i = 0; i < 4; ++i)
      AddTone(out, {.start = bar * kBar + beats[i] * kBeat, .length = lengths[i] * kBeat, .hz = hz * (i % 2 ? 2.f : 1.f),
                    .gain = i % 2 ? 0.18f : 0.32f, .wave = Wave::Triangle, .attack = 0.006f, .decay = 0.5f,
                    .release = 0.08f});
  }
}

void WriteBeat(Signal& out) {
  for (int bar = 0; bar < kMusicBars; ++bar)
    for (int e = 0; e < 8; ++e) {
      float t = bar * kBar + e * kBeat / 2;
      if (e % 4 == 0)  // a soft kick on beats 1 and 3
        AddTone(out, {.start = t, .length = 0.2f, .hz = 95, .hzEnd = 50, .glide = 0.12f, .gain = 0.35f,
                      .attack = 0.002f, .decay = 0.08f});
      AddNoise(out, {.start = t, .length = 0.06f, .gain = e % 2 ? 0.07f : 0.035f, .attack = 0.003f, .decay = 0.02f,
                     .highpassHz = 6000, .seed = std::uint32_t(500 + bar * 8 + e)});
    }
}

// Adds `stem` into the loop, wrapping whatever runs past the end back onto the start.
void Fold(Signal& loop, const Signal& stem, float gain) {
  const std::size_t n = loop.size();
  for (std::size_t start = 0; start < stem.size(); start += n)
    for (std::size_t i = start, end = std::min(stem.size(), start + n); i < end; ++i) loop[i - start] += stem[i] * gain;
}

// Reverb in steady state: the room first hears the loop's last seconds (longer than its echo
// takes to die away), then the loop, so the echo at the start is the one of the end.
void LoopReverb(Signal& loop, float wet, int spread) {
  const std::size_t n = loop.size(), lead = std::min(n, std::size_t(Samples(2.5f)));
  Signal run(loop.end() - std::ptrdiff_t(lead), loop.end());
  run.insert(run.end(), loop.begin(), loop.end());
  Reverb(run, wet, 1.2f, spread, 0);
  std::copy(run.begin() + std::ptrdiff_t(lead), run.end(), loop.begin());
}

}  // namespace

eng::SoundData MusicLoop() {
  Stems st;
  // Room for the loop and the notes that ring past its end, so the stems never regrow.
  for (Signal* stem : {&st.melody, &st.padLeft, &st.padRight, &st.bass, &st.beat}) stem->resize(std::size_t(Samples(kLoop + 3)), 0.f);
  WriteTune(st.melody);
  WritePad(st.padLeft, st.padRight);
  WriteBass(st.bass);
  WriteBeat(st.beat);
  const std::size_t n = std::size_t(Samples(kLoop));
  Signal left(n, 0.f), right(n, 0.f);
  Fold(left, st.melody, 0.45f);
  Fold(right, st.melody, 0.6f);
  Fold(left, st.padLeft, 1);
  Fold(right, st.padRight, 1);
  Fold(left, st.bass, 1);
  Fold(right, st.bass, 1);
  Fold(left, st.beat, 0.6f);
  Fold(right, st.beat, 0.4f);
  LoopReverb(left, 0.3f, 0);
  LoopReverb(right, 0.3f, 23);
  return FinishStereo(left, right, 0.3f);
}

}  // namespace cub::sound
