#include "content/content_cache.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <type_traits>

#include "platform/core/log.h"

namespace cub {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPictureMagic = "cubrescue pictures 2\n";
constexpr std::string_view kSoundMagic = "cubrescue sounds 2\n";
constexpr std::uint32_t kMaxEntries = 10000;
constexpr std::uint64_t kMaxFileBytes = 1ull << 30;  // far above the real size (about 10 MB)
constexpr int kMaxSide = 8192;

// A fast 64-bit hash of the payload: four independent lanes of eight bytes each, so the
// multiplications overlap instead of waiting on each other (about four times the speed of one
// chain on the 9 MB picture file). It tells a damaged file from a good one (it guards against
// accidents, not against someone forging a cache).
std::uint64_t Checksum(const char* p, std::size_t n) {
  constexpr std::uint64_t kMul = 0xFF51AFD7ED558CCDull;
  auto mix = [](std::uint64_t h, std::uint64_t w) {
    h = (h ^ w) * kMul;
    return h ^ (h >> 29);
  };
  std::uint64_t lane[4] = {0x9E3779B97F4A7C15ull ^ n, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                           0x27D4EB2F165667C5ull};
  std::size_t i = 0;
  for (; i + 32 <= n; i += 32)
    for (int k = 0; k < 4; ++k) {
      std::uint64_t w;
      std::memcpy(&w, p + i + 8 * k, 8);
      lane[k] = mix(lane[k], w);
    }
  std::uint64_t h = mix(mix(mix(lane[0], lane[1]), lane[2]), lane[3]);
  for (; i < n; ++i) h = (h ^ std::uint8_t(p[i])) * 0x100000001B3ull;
  return h ^ (h >> 32);
}

class Writer {
 public:
  template <class T> void Put(T v) {
    static_assert(std::is_trivially_copyable_v<T>);
    Bytes(&v, sizeof v);
  }
  void Text(std::string_view s) {
    Put(std::uint32_t(s.size()));
    Bytes(s.data(), s.size());
  }
  void Bytes(const void* p, std::size_t n) { out.append(static_cast<const char*>(p), n); }
  std::string out;
};

class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}
  template <class T> bool Get(T& v) { return Bytes(&v, sizeof v); }
  bool Text(std::string& t, std::size_t max = 4096) {
    std::uint32_t n = 0;
    if (!Get(n) || n > max || n > s_.size() - at_) return false;
    t.assign(s_.data() + at_, n);
    at_ += n;
    return true;
  }
  bool Bytes(void* p, std::size_t n) {
    if (n > s_.size() - at_) return false;
    if (n > 0) std::memcpy(p, s_.data() + at_, n);  // an empty entry may have no buffer at all
    at_ += n;
    return true;
  }
  /// The next n bytes in place (no copy); null when fewer are left.
  const char* View(std::size_t n) {
    if (n > s_.size() - at_) return nullptr;
    const char* p = s_.data() + at_;
    at_ += n;
    return p;
  }
  bool done() const { return at_ == s_.size(); }

 private:
  std::string_view s_;
  std::size_t at_ = 0;
};

// A cache file's bytes, read straight into a buffer of its size (no zero fill first: the
// files are megabytes and read at every start).
struct FileBytes {
  std::unique_ptr<char[]> data;
  std::size_t size = 0;
};

std::optional<FileBytes> ReadAll(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec || size > kMaxFileBytes) return std::nullopt;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
  if (!in) return std::nullopt;
  FileBytes b{std::unique_ptr<char[]>(new char[std::size_t(size)]), std::size_t(size)};
  if (std::fread(b.data.get(), 1, b.size, in.get()) != b.size) return std::nullopt;
  return b;
}

// The file's payload (a view into `all`) after its magic, key and checksum are checked; nullopt
// when it is of another key or damaged.
std::optional<std::string_view> Payload(const FileBytes& all, const fs::path& file, std::string_view magic,
                                        std::string_view key) {
  const std::string_view bytes(all.data.get(), all.size);
  Reader r(bytes);
  std::string k;
  std::uint64_t sum = 0;
  const char* m = r.View(magic.size());
  if (!m || std::string_view(m, magic.size()) != magic || !r.Text(k) || k != key || !r.Get(sum)) return std::nullopt;
  const std::size_t head = magic.size() + 4 + key.size() + 8;
  if (Checksum(bytes.data() + head, bytes.size() - head) != sum) {
    eng::Log::Debug("The content cache {} is damaged; making it again", file.string());
    return std::nullopt;
  }
  return bytes.substr(head);
}

bool WriteFile(const fs::path& file, std::string_view magic, std::string_view key, const std::string& payload) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  Writer w;
  w.Bytes(magic.data(), magic.size());
  w.Text(key);
  w.Put(Checksum(payload.data(), payload.size()));
  w.out += payload;
  // A name of our own per process, so two starts writing at once never mix their bytes.
  const fs::path tmp = file.string() + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out.write(w.out.data(), std::streamsize(w.out.size())) || !out.flush()) {
      eng::Log::Debug("Cannot write the content cache {}", tmp.string());
      fs::remove(tmp, ec);
      return false;
    }
  }
  fs::rename(tmp, file, ec);
  if (ec) {
    eng::Log::Debug("Cannot write the content cache {}: {}", file.string(), ec.message());
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

// The entries of a cache file, each read by `one` (false: the file is damaged).
template <class Entry, class ReadOne>
std::optional<std::vector<std::pair<std::string, Entry>>> ReadEntries(const fs::path& file, std::string_view magic,
                                                                      std::string_view key, ReadOne one) {
  const auto all = ReadAll(file);
  if (!all) return std::nullopt;
  const auto payload = Payload(*all, file, magic, key);
  if (!payload) return std::nullopt;
  Reader r(*payload);
  std::uint32_t count = 0;
  if (!r.Get(count) || count > kMaxEntries) return std::nullopt;
  std::vector<std::pair<std::string, Entry>> out(count);
  for (auto& [name, entry] : out)
    if (!r.Text(name) || !one(r, entry)) return std::nullopt;
  if (!r.done()) return std::nullopt;
  return out;
}

}  // namespace

std::optional<NamedBitmaps> ReadCachedPictures(const fs::path& file, std::string_view key) {
  return ReadEntries<eng::Bitmap>(file, kPictureMagic, key, [](Reader& r, eng::Bitmap& b) {
    std::int32_t w = 0, h = 0;
    if (!r.Get(w) || !r.Get(h) || w < 0 || h < 0 || w > kMaxSide || h > kMaxSide) return false;
    const std::size_t n = std::size_t(w) * std::size_t(h) * 4;
    const char* pixels = r.View(n);
    if (!pixels) return false;
    // Copied once from the file's bytes (a Bitmap(w, h) would zero them first).
    b.width = w;
    b.height = h;
    b.rgba.assign(reinterpret_cast<const std::uint8_t*>(pixels), reinterpret_cast<const std::uint8_t*>(pixels) + n);
    return true;
  });
}

std::optional<NamedSounds> ReadCachedSounds(const fs::path& file, std::string_view key) {
  return ReadEntries<eng::SoundData>(file, kSoundMagic, key, [](Reader& r, eng::SoundData& d) {
    std::int32_t rate = 0, channels = 0;
    std::uint64_t n = 0;
    if (!r.Get(rate) || !r.Get(channels) || !r.Get(n)) return false;
    if (channels < 1 || channels > 2 || rate <= 0 || n > kMaxFileBytes / 2) return false;
    d.sampleRate = rate;
    d.channels = channels;
    d.samples.resize(std::size_t(n));
    return r.Bytes(d.samples.data(), d.samples.size() * sizeof(std::int16_t));
  });
}

bool WriteCachedPictures(const fs::path& file, std::string_view key, const NamedBitmaps& pictures) {
  Writer w;
  w.Put(std::uint32_t(pictures.size()));
  for (const auto& [name, b] : pictures) {
    w.Text(name);
    w.Put(std::int32_t(b.width));
    w.Put(std::int32_t(b.height));
    w.Bytes(b.rgba.data(), b.rgba.size());
  }
  return WriteFile(file, kPictureMagic, key, w.out);
}

bool WriteCachedSounds(const fs::path& file, std::string_view key, const NamedSounds& sounds) {
  Writer w;
  w.Put(std::uint32_t(sounds.size()));
  for (const auto& [name, d] : sounds) {
    w.Text(name);
    w.Put(std::int32_t(d.sampleRate));
    w.Put(std::int32_t(d.channels));
    w.Put(std::uint64_t(d.samples.size()));
    w.Bytes(d.samples.data(), d.samples.size() * sizeof(std::int16_t));
  }
  return WriteFile(file, kSoundMagic, key, w.out);
}

}  // namespace cub
