// The on-disk cache of generated pictures and sounds: what is written reads back byte for byte
// under the same key, and a file of another key, a truncated one or one with a flipped byte
// reads as missing (so the content is made again instead of drawn wrong). The ad screen's
// pictures, cached with the others, are what it would paint.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ads/ad_screen_art.h"
#include "content/content_cache.h"
#include "platform/core/world.h"
#include "platform/render/picture.h"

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

TEST_F(ContentCache, AnyFlippedByteOfALargerPictureIsFound) {
  // 37 x 5 pixels: 740 bytes, so the flips land in the checksum's lanes of 32 bytes and in the
  // bytes after the last whole run.
  cub::NamedBitmaps pics;
  eng::Bitmap b(37, 5);
  for (std::size_t i = 0; i < b.rgba.size(); ++i) b.rgba[i] = std::uint8_t(i * 13 + 1);
  pics.emplace_back("big", b);
  const fs::path f = dir / "pictures.bin";
  for (std::size_t fromEnd : {1, 2, 7, 8, 9, 31, 32, 33, 100, 739, 740}) {
    ASSERT_TRUE(cub::WriteCachedPictures(f, "k1", pics));
    ASSERT_TRUE(cub::ReadCachedPictures(f, "k1"));
    Edit(f, [&](std::string& bytes) { bytes[bytes.size() - fromEnd] ^= 0x01; });
    EXPECT_FALSE(cub::ReadCachedPictures(f, "k1")) << "byte " << fromEnd << " from the end";
  }
}

TEST_F(ContentCache, TheAdScreensPicturesReadBackAreThePaintedOnes) {
  const fs::path f = dir / "pictures.bin";
  ASSERT_TRUE(cub::WriteCachedPictures(f, "k1", cub::ad_art::PaintAll()));
  auto cached = cub::ReadCachedPictures(f, "k1");
  ASSERT_TRUE(cached);
  auto libraryOf = [](eng::World& w) {
    w.SetService(std::make_shared<eng::PictureLibrary>());
    cub::ad_art::Register(w);
    return eng::PictureLibrary::Of(w);
  };
  cub::ad_art::KeepPainted({});
  eng::World painted;
  const eng::PictureLibrary* p = libraryOf(painted);
  // Only the card and the rays kept: the others are painted as before.
  cub::ad_art::KeepPainted({(*cached)[0], (*cached)[1]});
  eng::World partly;
  const eng::PictureLibrary* q = libraryOf(partly);
  cub::ad_art::KeepPainted(std::move(*cached));
  eng::World kept;
  const eng::PictureLibrary* k = libraryOf(kept);
  cub::ad_art::KeepPainted({});

  ASSERT_EQ(p->Names(), k->Names());
  ASSERT_EQ(p->Names(), q->Names());
  ASSERT_EQ(p->Count(), 4u);
  for (const std::string& name : p->Names()) {
    EXPECT_TRUE(cub::ad_art::IsAdPicture(name));
    for (const eng::PictureLibrary* other : {q, k}) {
      const auto a = p->Find(name), b = other->Find(name);
      EXPECT_EQ(a->texture->pixels.rgba, b->texture->pixels.rgba) << name;
      EXPECT_EQ(a->texture->pixels.width, b->texture->pixels.width) << name;
      EXPECT_EQ(a->border.left, b->border.left) << name;
      EXPECT_EQ(a->border.top, b->border.top) << name;
    }
  }
  EXPECT_EQ(p->Find(cub::ad_art::kCard)->border.left, 48);
  EXPECT_FALSE(cub::ad_art::IsAdPicture("bear"));
}

}  // namespace
