/*
 * Composes each effect in a local Signal: layers are added at start times in seconds, the mix is
 * optionally filtered and given reverb, and Finish turns it into a clip. Finish scales the result
 * to the peak it is given, so the gains inside a clip set only the balance between its layers.
 * Filter and Reverb act on what has been mixed so far, so their place among the Add calls matters.
 * Noise and random timing come from fixed seeds, and layers with different seeds do not repeat
 * each other's noise.
 */
#include "content/sound/clips.h"

#include <algorithm>

#include "content/sound/instruments.h"

namespace cub::sound {

// Semitones from A4 of the notes used below.
namespace note {
// NoteHz turns these into pitch: C6 = 15 gives 440 * 2^(15/12), about 1046.5 Hz.
constexpr float A4 = 0, B4 = 2, C5 = 3, D5 = 5, E5 = 7, G5 = 10, A5 = 12, C6 = 15, D6 = 17, E6 = 19, G6 = 22,
                A6 = 24, B6 = 26, C7 = 27, E7 = 31, G7 = 34;
}  // namespace note

eng::SoundData Click() {
  Signal s;
  AddTone(s, {.length = 0.05f, .hz = 1900, .hzEnd = 1300, .gain = 0.6f, .attack = 0.0008f, .decay = 0.01f,
              .release = 0.01f});
  AddNoise(s, {.length = 0.02f, .gain = 0.35f, .attack = 0.0005f, .decay = 0.003f, .highpassHz = 2500, .seed = 3});
  return Finish(s, 0.3f, 0.0005f, 0.008f);
}

eng::SoundData Swish(int variant) {
  Signal s;
  if (variant == 1) {
    AddSweptNoise(s, 0, 0.35f, 500, 3200, 2.5f, 1, 11);
  } else {
    AddSweptNoise(s, 0, 0.45f, 3600, 600, 2.5f, 1, 12);
    AddSweptNoise(s, 0.05f, 0.35f, 2400, 400, 4, 0.4f, 13);
  }
  return Finish(s, 0.35f, 0.005f, 0.03f);
}

eng::SoundData Pop(int variant) {
  const float base[] = {330, 370, 415, 465};
  Signal s;
  // The mask wraps the index into the four pitches instead of running off the array: variant 5
  // gives 330 Hz again, and 0 gives 465.
  AddPlop(s, 0, base[(variant - 1) & 3], 0.8f, 0.13f);
  return Finish(s, 0.42f, 0.0005f, 0.02f);
}

eng::SoundData Hit() {
  Signal s;
  AddTone(s, {.length = 0.16f, .hz = 170, .hzEnd = 70, .gain = 0.6f, .attack = 0.001f, .decay = 0.05f});
  AddBell(s, 0, NoteHz(note::E6), 0.5f, 0.2f);
  AddBell(s, 0.004f, NoteHz(note::B6), 0.2f, 0.12f);
  // The last argument lengthens the signal by 0.25 s, so the echo can die away after the bells
  // instead of being cut.
  Reverb(s, 0.25f, 0.8f, 0, 0.25f);
  return Finish(s, 0.42f, 0.0005f, 0.05f);
}

eng::SoundData Combo(int step) {
  const float main[] = {note::C6, note::D6, note::E6, note::G6, note::A6};
  // Steps outside 1..5 are held at the ends: 0 sounds like step 1, and 9 like step 5.
  float m = main[std::clamp(step, 1, 5) - 1];
  Signal s;
  // A short lead-in five semitones below comes 60 ms before the main note and its octave. For step
  // 1 that is G5 (10), then C6 (15) with C7 (27).
  AddBell(s, 0, NoteHz(m - 5), 0.35f, 0.12f);
  AddBell(s, 0.06f, NoteHz(m), 0.6f, 0.28f);
  AddBell(s, 0.06f, NoteHz(m + 12), 0.12f, 0.15f);
  Reverb(s, 0.3f, 0.9f, 0, 0.2f);
  return Finish(s, 0.4f, 0.0005f, 0.05f);
}

eng::SoundData Coins() {
  Signal s;
  AddPing(s, 0, NoteHz(note::B6), 0.5f, 0.08f);
  AddPing(s, 0.07f, NoteHz(note::E7), 0.6f, 0.14f);
  // The repeat is 1% sharp, about 17 cents, so it does not sound like an exact copy of the second
  // ping.
  AddPing(s, 0.16f, NoteHz(note::E7) * 1.01f, 0.3f, 0.12f);
  AddNoise(s, {.start = 0.06f, .length = 0.25f, .gain = 0.15f, .attack = 0.005f, .decay = 0.07f, .highpassHz = 6000,
               .seed = 21});
  Reverb(s, 0.2f, 0.7f, 0, 0.2f);
  return Finish(s, 0.38f, 0.0005f, 0.05f);
}

eng::SoundData Alert() {
  Signal s;
  AddTone(s, {.length = 0.18f, .hz = NoteHz(note::E5), .gain = 0.5f, .wave = Wave::Square, .attack = 0.005f,
              .decay = 0.12f, .release = 0.03f, .harmonics = 7});
  // Starts at 0.18 s, exactly where the first note's length ends, so the two notes follow without
  // a gap or overlap.
  AddTone(s, {.start = 0.18f, .length = 0.34f, .hz = NoteHz(note::C5), .gain = 0.5f, .wave = Wave::Square,
              .attack = 0.005f, .decay = 0.18f, .release = 0.06f, .harmonics = 7});
  Filter(s, Biquad::Lowpass(2600));
  Reverb(s, 0.2f, 0.7f, 0, 0.15f);
  return Finish(s, 0.35f, 0.001f, 0.05f);
}

eng::SoundData Applause() {
  const float length = 1.4f;
  Signal s;
  Rng rng(77);
  // Many hands: short bright claps, densest in the first second, thinning towards the end.
  for (int i = 0; i < 140; ++i) {
    float t = rng.Range(0, length - 0.1f);
    // The chance of keeping a clap at time t: it rises over the first 0.15 s, stays at 1 until 0.9
    // s, then falls to 0 at 1.3 s. At t = 1.1 it is (1.3 - 1.1) / 0.4 = 0.5, so about half of the
    // claps there are skipped.
    float density = t < 0.15f ? t / 0.15f : (t > 0.9f ? (length - 0.1f - t) / 0.4f : 1.f);
    if (rng.Next() > density) continue;
    AddNoise(s, {.start = t, .length = 0.03f, .gain = rng.Range(0.3f, 1.f), .attack = 0.0005f, .decay = 0.007f,
                 .release = 0.01f, .highpassHz = rng.Range(600, 1200), .lowpassHz = rng.Range(2500, 5000),
                 .seed = std::uint32_t(100 + i)});
  }
  // A quiet continuous bed of noise under the claps fills the gaps between them.
  AddNoise(s, {.length = length - 0.1f, .gain = 0.08f, .attack = 0.15f, .release = 0.5f, .highpassHz = 800,
               .lowpassHz = 4000, .seed = 99});
  Reverb(s, 0.3f, 1.f, 0, 0.1f);
  return Finish(s, 0.4f, 0.005f, 0.1f);
}

eng::SoundData OutOfMoves() {
  Signal s;
  // A sad little trombone: three falling steps and a long wobbling last note.
  const float steps[] = {-2, -3, -4};
  // The notes lie end to end: three of 0.26 s reach 0.78 s, where the long note starts. The -12
  // drops them an octave, so the first is -14 semitones, about 196 Hz.
  for (int i = 0; i < 3; ++i)
    AddTone(s, {.start = i * 0.26f, .length = 0.26f, .hz = NoteHz(steps[i] - 12), .gain = 0.5f, .wave = Wave::Saw,
                .attack = 0.03f, .release = 0.06f, .harmonics = 10});
  // Slides from about 165 Hz down to 159 Hz, 0.6 of a semitone, while the vibrato wobbles around
  // it.
  AddTone(s, {.start = 0.78f, .length = 0.6f, .hz = NoteHz(-5 - 12), .hzEnd = NoteHz(-5.6f - 12), .gain = 0.5f,
              .wave = Wave::Saw, .attack = 0.03f, .decay = 0.5f, .release = 0.2f, .vibratoHz = 5,
              .vibratoDepth = 0.35f, .harmonics = 10});
  Filter(s, Biquad::Lowpass(1300, 0.9f));
  Reverb(s, 0.2f, 0.8f, 0, 0.1f);
  return Finish(s, 0.4f, 0.002f, 0.06f);
}

eng::SoundData BubbleCannon() {
  Signal s;
  // The glide is shorter than the note: the pitch reaches 55 Hz after 0.2 s and holds there for
  // the last 0.06 s.
  AddTone(s, {.length = 0.26f, .hz = 170, .hzEnd = 55, .glide = 0.2f, .gain = 0.9f, .attack = 0.002f, .decay = 0.08f});
  AddNoise(s, {.length = 0.14f, .gain = 0.5f, .attack = 0.001f, .decay = 0.04f, .lowpassHz = 1400, .seed = 5});
  AddPlop(s, 0.02f, 520, 0.3f, 0.1f);
  return Finish(s, 0.45f, 0.0005f, 0.03f);
}

eng::SoundData LeafRustle() {
  Signal s;
  Rng rng(31);
  for (int i = 0; i < 9; ++i) {
    // Grains start about 35 ms apart with up to 20 ms of jitter and last 50 ms, so neighbours can
    // overlap. The latest possible one ends at 0.37 s, within the 0.4 s sweep below.
    float t = 0.02f + i * 0.035f + rng.Range(0, 0.02f);
    AddNoise(s, {.start = t, .length = 0.05f, .gain = rng.Range(0.3f, 0.8f), .attack = 0.004f, .decay = 0.015f,
                 .highpassHz = 2500, .lowpassHz = 9000, .seed = std::uint32_t(40 + i)});
  }
  AddSweptNoise(s, 0, 0.4f, 1500, 4000, 1.5f, 0.3f, 39);
  return Finish(s, 0.3f, 0.004f, 0.04f);
}

eng::SoundData WaterWash() {
  Signal s;
  AddSweptNoise(s, 0, 1.2f, 350, 1400, 0.8f, 1, 51);
  AddSweptNoise(s, 0.15f, 0.9f, 2500, 900, 1.2f, 0.35f, 52);
  Rng rng(53);
  for (int i = 0; i < 9; ++i) AddPlop(s, rng.Range(0.15f, 0.95f), rng.Range(700, 1500), rng.Range(0.05f, 0.12f), 0.08f);
  Reverb(s, 0.25f, 1.f, 0, 0.15f);
  return Finish(s, 0.4f, 0.01f, 0.1f);
}

eng::SoundData WinFanfare() {
  Signal s;
  const float arpeggio[] = {note::C5, note::E5, note::G5, note::C6};
  // Writes into the enclosing signal by reference. The decay times scale with the note's length,
  // so short and long notes fade in the same proportion.
  auto brass = [&s](float start, float length, float semis, float gain) {
    AddTone(s, {.start = start, .length = length, .hz = NoteHz(semis), .gain = gain, .wave = Wave::Square,
                .attack = 0.012f, .decay = length * 0.8f, .release = 0.05f, .vibratoHz = 5.5f,
                .vibratoDepth = 0.08f, .harmonics = 7});
    AddTone(s, {.start = start, .length = length, .hz = NoteHz(semis), .gain = gain * 0.8f, .wave = Wave::Triangle,
                .attack = 0.01f, .decay = length, .release = 0.05f});
  };
  // Notes start every 0.11 s but last 0.26 s, so they overlap; the fourth, from 0.33 to 0.59 s, is
  // still sounding when the chord enters at 0.46 s.
  for (int i = 0; i < 4; ++i) brass(i * 0.11f, 0.26f, arpeggio[i], 0.35f);
  for (float n : {note::C5, note::E5, note::G5, note::C6}) brass(0.46f, 0.6f, n, 0.2f);
  // Softens the brass only. The bells are added afterwards so that they keep their upper partials;
  // filtering later would dull them too.
  Filter(s, Biquad::Lowpass(3500));
  AddBell(s, 0.5f, NoteHz(note::C7), 0.18f, 0.2f);
  AddBell(s, 0.56f, NoteHz(note::E7), 0.15f, 0.2f);
  AddBell(s, 0.62f, NoteHz(note::G7), 0.12f, 0.2f);
  Reverb(s, 0.3f, 1.f, 0, 0.12f);
  return Finish(s, 0.42f, 0.002f, 0.12f);
}

eng::SoundData BabyChirp(int variant) {
  Signal s;
  if (variant == 1) {
    AddVoice(s, 0, {{0, 560}, {0.08f, 820}, {0.22f, 700}, {0.3f, 620}}, 1, 950, 2300);
  } else {
    // This syllable ends at 0.16 s and the next starts at 0.2 s; the 40 ms of silence separates
    // them.
    AddVoice(s, 0, {{0, 620}, {0.12f, 880}, {0.16f, 840}}, 0.9f, 800, 2000);
    AddVoice(s, 0.2f, {{0, 700}, {0.1f, 1000}, {0.22f, 820}, {0.28f, 760}}, 1, 1000, 2400);
  }
  Reverb(s, 0.12f, 0.6f, 0, 0.08f);
  return Finish(s, 0.38f, 0.003f, 0.04f);
}

eng::SoundData PowerupFill() {
  Signal s;
  AddTone(s, {.length = 0.75f, .hz = 330, .hzEnd = 1320, .gain = 0.35f, .wave = Wave::Triangle, .attack = 0.05f,
              .release = 0.15f, .vibratoHz = 16, .vibratoDepth = 0.25f});
  const float rise[] = {note::C6, note::E6, note::G6, note::C7, note::E7};
  // The bells climb in both pitch and gain, from 0.18 at 0.1 s to 0.26 at 0.54 s, over a tone
  // rising two octaves.
  for (int i = 0; i < 5; ++i) AddBell(s, 0.1f + i * 0.11f, NoteHz(rise[i]), 0.18f + i * 0.02f, 0.1f);
  Reverb(s, 0.25f, 0.8f, 0, 0.15f);
  return Finish(s, 0.38f, 0.005f, 0.08f);
}

eng::SoundData PowerupClick(int variant) {
  Signal s;
  if (variant == 1) {
    AddTone(s, {.length = 0.14f, .hz = 480, .hzEnd = 900, .glide = 0.05f, .gain = 0.7f, .wave = Wave::Triangle,
                .attack = 0.002f, .decay = 0.05f});
    AddTick(s, 0, 3000, 0.25f, 61);
  } else {
    AddBell(s, 0, NoteHz(note::G6), 0.45f, 0.08f);
    AddBell(s, 0.06f, NoteHz(note::C7), 0.55f, 0.12f);
  }
  return Finish(s, 0.36f, 0.0005f, 0.03f);
}

eng::SoundData RatchetWheel() {
  Signal s;
  // The pawl clicks over the teeth, slowing as the wheel runs down, over a faint wooden creak.
  float t = 0;
  for (int i = 0; i < 12; ++i) {
    AddTick(s, t, 2600 + (i % 2) * 300, 0.8f, std::uint32_t(70 + i));
    // Each gap is 3.5 ms longer than the one before, from 30 ms after the first click to 65 ms
    // before the last, which starts at about 0.52 s.
    t += 0.03f + i * 0.0035f;
  }
  // Kept in its own signal because Filter works on a whole buffer; the band-pass would otherwise
  // colour the clicks as well.
  Signal creak;
  AddTone(creak, {.length = 0.45f, .hz = 150, .hzEnd = 120, .gain = 0.5f, .wave = Wave::Saw, .attack = 0.03f,
                  .release = 0.1f, .vibratoHz = 11, .vibratoDepth = 0.6f, .harmonics = 24});
  Filter(creak, Biquad::Bandpass(1100, 3));
  // Stops at the shorter of the two signals, so the creak cannot lengthen the clip or write past
  // its end.
  for (std::size_t i = 0; i < creak.size() && i < s.size(); ++i) s[i] += creak[i] * 0.6f;
  return Finish(s, 0.35f, 0.0005f, 0.03f);
}

}  // namespace cub::sound
