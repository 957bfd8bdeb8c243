/*
 * Serialises a clip into a RIFF/WAVE byte vector: the helpers append low byte first, and EncodeWav
 * calls them strictly in header order, as nothing is patched afterwards.
 */
#include "content/sound/wav.h"

namespace cub::sound {

namespace {
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
// The reference to char[5] admits only four-letter tags; the terminator isn't written.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(tag[i]));
}
}  // namespace

std::vector<std::uint8_t> EncodeWav(const eng::SoundData& clip) {
  const std::uint32_t dataBytes = std::uint32_t(clip.samples.size() * 2);
  const std::uint16_t channels = std::uint16_t(clip.channels), blockAlign = std::uint16_t(channels * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // Counts what follows this field: 44 header bytes less 8, plus the samples.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, channels);
  Put32(out, std::uint32_t(clip.sampleRate));
  // Bytes per second: 44100 Hz stereo gives 44100 * 4 = 176400.
  Put32(out, std::uint32_t(clip.sampleRate) * blockAlign);
  Put16(out, blockAlign);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (std::int16_t s : clip.samples) Put16(out, std::uint16_t(s));  // little-endian whatever the host
  return out;
}

}  // namespace cub::sound
