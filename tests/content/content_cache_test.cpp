// The on-disk cache of generated pictures and sounds: what is written reads back byte for byte
// under the same key, and a file of another key, a truncated one or one with a flipped byte
// reads as missing (so the content is made again instead of drawn wrong).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/content_cache.h"

namespace {

namespace fs = std::filesystem;

class ContentCache : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cubrescue-cache-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  static cub::NamedBitmaps Pictures() {
    cub::NamedBitmaps p;
    eng::Bitmap a(3, 2);
    for (std::size_t i = 0; i < a.rgba.size(); ++i) a.rgba[i] = std::uint8_t(i * 7);
    p.emplace_back("ball_red", a);
    p.emplace_back("empty", eng::Bitmap());
    return p;
  }
  static cub::NamedSounds Sounds() {
    eng::SoundData d;
    d.channels = 2;
    d.sampleRate = 22050;
    d.samples = {1, -2, 300, -32768, 32767, 0};
    return {{"music", d}};
  }
  // Rewrites the file with `edit` applied to its bytes.
  void Edit(const fs::path& f, const std::function<void(std::string&)>& edit) {
    std::ifstream in(f, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    in.close();
    edit(bytes);
    std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
  }
  fs::path dir;
};

TEST_F(ContentCache, ReadsBackWhatItWroteUnderTheSameKey) {
  const fs::path pics = dir / "sub" / "pictures.bin", snd = dir / "sounds.bin";
  ASSERT_TRUE(cub::WriteCachedPictures(pics, "k1", Pictures()));
  ASSERT_TRUE(cub::WriteCachedSounds(snd, "k1", Sounds()));
  auto p = cub::ReadCachedPictures(pics, "k1");
  ASSERT_TRUE(p);
  ASSERT_EQ(p->size(), 2u);
  EXPECT_EQ((*p)[0].first, "ball_red");
  EXPECT_EQ((*p)[0].second.width, 3);
  EXPECT_EQ((*p)[0].second.rgba, Pictures()[0].second.rgba);
  EXPECT_TRUE((*p)[1].second.Empty());
  auto s = cub::ReadCachedSounds(snd, "k1");
  ASSERT_TRUE(s);
  EXPECT_EQ((*s)[0].second.samples, Sounds()[0].second.samples);
  EXPECT_EQ((*s)[0].second.channels, 2);
  EXPECT_EQ((*s)[0].second.sampleRate, 22050);
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "sub"), fs::directory_iterator()), 1);
}

TEST_F(ContentCache, AnotherKeyAMissingFileOrDamageReadsAsMissing) {
  const fs::path f = dir / "pictures.bin";
  EXPECT_FALSE(cub::ReadCachedPictures(f, "k1"));
  ASSERT_TRUE(cub::WriteCachedPictures(f, "k1", Pictures()));
  EXPECT_FALSE(cub::ReadCachedPictures(f, "k2"));
  EXPECT_FALSE(cub::ReadCachedSounds(f, "k1"));  // a picture file is no sound file

  Edit(f, [](std::string& b) { b[b.size() - 3] ^= 0x10; });  // one pixel bit flipped
  EXPECT_FALSE(cub::ReadCachedPictures(f, "k1"));

  ASSERT_TRUE(cub::WriteCachedPictures(f, "k1", Pictures()));
  Edit(f, [](std::string& b) { b.resize(b.size() - 5); });  // cut short
  EXPECT_FALSE(cub::ReadCachedPictures(f, "k1"));

  ASSERT_TRUE(cub::WriteCachedPictures(f, "k1", Pictures()));
  Edit(f, [](std::string& b) { b += "tail"; });
  EXPECT_FALSE(cub::ReadCachedPictures(f, "k1"));
}

}  // namespace
