/*
 * Builds and registers a scene with a camera, a header, a grid of the picture library's images,
 * and a component that steps through the sound clips. The grid is worked out once, when the scene
 * is built, from the number of pictures. After that only the sound tour is active: Start begins
 * it, Update waits for the next time it has set, and each step writes the clip's name into the
 * text at the bottom.
 */
#include "app/gallery.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/render/ui_factory.h"

namespace cub {
namespace {

constexpr float kWidth = 540, kHeight = 960;  // canvas units (the default window)
// Heights kept free of pictures, which leaves 960 - 92 - 40 = 828 units for the grid. The lower
// header texts reach 82 units down (50 + 32) and the sound's name 36 units up (8 + 28), so both
// fit.
constexpr float kHeader = 92, kFooter = 40;

// Plays every clip once, one after another, and names the one playing.
class GallerySoundTour : public eng::Component {
 public:
  eng::Ref<eng::Text> label;
  void Start() override {
    // The names are copied once, so the tour's order and count stay fixed. Without a library the
    // list stays empty and Next shows "no sounds".
    if (auto* lib = eng::AudioClipLibrary::Of(world())) names_ = lib->Names();
    Next();
  }
  void Update() override {
    if (names_.empty() || world().time().time < nextAt_) return;
    Next();
  }

 private:
  void Next() {
    auto* lib = eng::AudioClipLibrary::Of(world());
    auto* source = object().GetComponent<eng::AudioSource>();
    if (!lib || !source || names_.empty()) {
      if (auto* l = label.get()) l->text = "no sounds";
      // Update already stops on an empty list; this far-off time also stops the tour when there
      // are names but no audio source.
      nextAt_ = 1e30;
      return;
    }
    // The music loops, so without this it would play on under the sounds after it.
    source->Stop();
    // The index only grows and the remainder wraps it, so the tour begins again after the last
    // name: with 20 names, index 20 gives the first.
    const std::string& name = names_[index_ % names_.size()];
    eng::ClipHandle clip = lib->Find(name);
    // A name without a clip counts as half a second, so its caption stays for 0.75 s before the
    // tour moves on.
    float length = clip ? clip->length() : 0.5f;
    if (clip && name == "music") {
      // The music plays as the looping main clip for a few seconds.
      source->clip = clip;
      source->loop = true;
      source->Play();
      // A looping clip has no end to wait for; 6 gives a wait of 6.25 s, just under the cap below.
      length = 6;
    } else if (clip) {
      source->PlayOneShot(clip);
    }
    if (auto* l = label.get())
      l->text = fmt::format("\u266A {}  ({}/{}, {:.2f} s)", name, index_ % names_.size() + 1, names_.size(),
                            clip ? clip->length() : 0.f);
    // The wait is the length plus a short gap, within limits: a 0.1 s click holds its caption for
    // 0.6 s, and a 10 s clip gets 6.5 s.
    nextAt_ = world().time().time + std::clamp(double(length) + 0.25, 0.6, 6.5);
    ++index_;
  }
  std::vector<std::string> names_;
  std::size_t index_ = 0;
  double nextAt_ = 0;
};

void BuildHeader(eng::Object& root) {
  auto& title = eng::ui::MakeText(root, "Title", "Cub Rescue \u2014 art gallery", 30, eng::Color::Hex(0xFFE9A8));
  title.fontStyle = eng::FontStyle::Bold;
  eng::ui::Place(title, {0.5f, 1}, {0, -8}, {kWidth - 20, 40});
  auto& latin = eng::ui::MakeText(root, "Latin", "Pause \u00B7 Level 12 \u00B7 Score 4520", 20, eng::Color::White());
  latin.alignment = eng::TextAnchor::MiddleLeft;
  eng::ui::Place(latin, {0, 1}, {14, -50}, {300, 32});
  auto& chinese = eng::ui::MakeText(root, "Chinese", "\u6682\u505C \u00B7 \u5173\u5361 12", 22, eng::Color::Hex(0xFFD0E0));
  chinese.alignment = eng::TextAnchor::MiddleRight;
  eng::ui::Place(chinese, {1, 1}, {-14, -50}, {220, 32});
}

void BuildGrid(eng::Object& root, eng::World& w) {
  auto* lib = eng::PictureLibrary::Of(w);
  if (!lib) return;
  const auto& names = lib->Names();
  // Columns for cells about as tall as wide (7 for the 63 pictures of today).
  const float area = kHeight - kHeader - kFooter;
  // For 63 pictures: 63 * 540 / 828 is about 41.1, its root 6.4, rounded up to 7 columns. The
  // minimum of 4 also keeps the divisions below valid when there are no pictures.
  const int columns = std::max(4, int(std::ceil(std::sqrt(float(names.size()) * kWidth / area))));
  int rows = int((names.size() + std::size_t(columns) - 1) / std::size_t(columns));
  float cellW = kWidth / float(columns);
  // A cell is at most 16 units taller than wide, so a few pictures do not stretch over the whole
  // height. With 7 columns and 9 rows the width is 77.1 and the height min(93.1, 92) = 92, which
  // leaves a picture side of 71.
  float cellH = std::min(cellW + 16, area / float(std::max(1, rows)));
  float labelH = 15, pad = 3;
  float picture = std::min(cellW, cellH - labelH) - 2 * pad;
  for (std::size_t i = 0; i < names.size(); ++i) {
    int col = int(i) % columns, row = int(i) / columns;
    auto& cell = eng::ui::MakeImage(root, "Cell " + names[i], nullptr, eng::Color{1, 1, 1, (col + row) % 2 ? 0.06f : 0.11f});
    // Offsets run down from the top left corner, so y is negative: with cells 92 high, the second
    // row starts at -184.
    eng::ui::Place(cell, {0, 1}, {col * cellW, -kHeader - row * cellH}, {cellW, cellH});
    auto& img = eng::ui::MakeImage(cell.object(), names[i], lib->Find(names[i]));
    img.preserveAspect = true;
    eng::ui::Place(img, {0.5f, 1}, {0, -pad}, {picture, picture});
    auto& label = eng::ui::MakeText(cell.object(), "Name", names[i], 11, eng::Color::Hex(0xDDE6F5), {cellW - 2, labelH});
    // A long name shrinks from size 11 to 7 and then runs past its cell instead of wrapping onto a
    // second line.
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 7;
    label.resizeTextMaxSize = 11;
    label.horizontalOverflow = eng::HorizontalWrapMode::Overflow;
    eng::ui::Place(label, {0.5f, 0}, {0, 1}, {cellW - 2, labelH});
  }
}

void BuildGallery(eng::World& w) {
  eng::Object& camObj = w.CreateObject("Main Camera");
  camObj.SetTag("MainCamera");
  camObj.transform().SetPosition({0, 0, -10});
  auto& cam = camObj.AddComponent<eng::Camera>();
  cam.backgroundColor = eng::Color::Hex(0x22304F);

  auto& canvas = eng::ui::MakeCanvas(w, "GalleryCanvas", {kWidth, kHeight});
  canvas.screenMatchMode = eng::ScreenMatchMode::Expand;  // all of it on any window
  BuildHeader(canvas.object());
  BuildGrid(canvas.object(), w);

  auto& now = eng::ui::MakeText(canvas.object(), "NowPlaying", "", 18, eng::Color::Hex(0xA8F0C0));
  eng::ui::Place(now, {0.5f, 0}, {0, 8}, {kWidth - 20, 28});
  eng::Object& player = w.CreateObject("GallerySound");
  auto& src = player.AddComponent<eng::AudioSource>();
  src.outputAudioMixerGroup = "Sound";
  player.AddComponent<GallerySoundTour>().label = now.ref<eng::Text>();
}

}  // namespace

void RegisterGalleryScene() { eng::Scenes::Register(kGallerySceneName, BuildGallery); }

}  // namespace cub
