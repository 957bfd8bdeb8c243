#pragma once
// Pixel and sample buffers made by our own code at start-up (art and sound are generated, not
// loaded). The render and audio backends upload them; nothing here knows about SDL.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// An RGBA picture, 8 bits a channel, bytes in memory order R, G, B, A, not premultiplied,
/// rows top to bottom.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4
  Bitmap() = default;
  Bitmap(int w, int h) : width(w), height(h), rgba(std::size_t(w) * h * 4, 0) {}
  std::uint8_t* At(int x, int y) { return rgba.data() + (std::size_t(y) * width + x) * 4; }
  const std::uint8_t* At(int x, int y) const { return rgba.data() + (std::size_t(y) * width + x) * 4; }
  bool Empty() const { return width == 0 || height == 0; }
};

/// Mono or stereo 16-bit PCM.
struct SoundData {
  int sampleRate = 44100;
  int channels = 1;
  std::vector<std::int16_t> samples;  // interleaved when stereo
  float Seconds() const { return samples.empty() ? 0.f : float(samples.size()) / channels / sampleRate; }
};

}  // namespace eng
