/*
 * Builds a scene that shows UI panels in turn, and finds a panel's tag by its text. Registration
 * sets up the panel templates, then stores a builder that makes the camera, backdrop, caption and
 * a PanelTour component. From then on the tour's Update closes the open panel and opens the next
 * whenever world time reaches a deadline.
 */
#include "app/panel_gallery.h"

#include <vector>

#include "content/templates_panels.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/picture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/render/ui_factory.h"
#include "ui/lang.h"
#include "ui/ui_manager.h"

namespace cub {
namespace {

// The builder fills tags and caption only after AddComponent returns, so Start has to run later
// than that: Show does nothing on an empty list.
class PanelTour : public eng::Component {
 public:
  std::vector<UiTag> tags;
  eng::Ref<eng::Text> caption;

  void Start() override { Show(0); }
  void Update() override {
    // A single panel is never closed or reopened. The size test also keeps an empty list away from
    // the indexing and the modulo below.
    if (tags.size() < 2 || world().time().time < nextAt_) return;
    UiManager::Instance().CloseUi(tags[index_]);
    Show((index_ + 1) % tags.size());
  }

 private:
  void Show(std::size_t i) {
    if (tags.empty()) return;
    index_ = i;
    UiManager::Instance().OpenUi(tags[i]);
    // A caption that no longer exists is skipped and the tour goes on. Positions are shown from
    // one: i = 0 of 3 gives "(1/3)".
    if (auto* c = caption.get())
      c->text = Tr("Panels") + " \u00B7 " + ToString(tags[i]) + " (" + std::to_string(i + 1) + "/" +
                std::to_string(tags.size()) + ")";
    nextAt_ = world().time().time + kSecondsPerPanel;
  }
  std::size_t index_ = 0;
  double nextAt_ = 0;
};

void BuildPanelGallery(eng::World& w, std::optional<UiTag> only) {
  eng::Object& camObj = w.CreateObject("Main Camera");
  camObj.SetTag("MainCamera");
  camObj.transform().SetPosition({0, 0, -10});
  auto& cam = camObj.AddComponent<eng::Camera>();
  cam.backgroundColor = eng::Color::Hex(0x2E6FA8);
  cam.orthographicSize = 8.5f;
  // The level's sky behind the panels, stretched over any window shape.
  if (auto* lib = eng::PictureLibrary::Of(w); lib && lib->Contains("game_sky")) {
    eng::Object& bg = w.CreateObject("Backdrop");
    bg.AddComponent<eng::SpriteRenderer>(lib->Find("game_sky")).SetSortingLayer("Background");
    bg.transform().SetLocalScale({24.0f / 2.56f, 18.0f / 5.12f, 1});
  }
  auto& canvas = eng::ui::MakeCanvas(w, "GalleryCaption", {540, 960});
  canvas.screenMatchMode = eng::ScreenMatchMode::Expand;
  canvas.sortingOrder = 40;
  auto& caption = eng::ui::MakeText(canvas.object(), "Caption", "", 22, eng::Color::Hex(0xFFF3D6));
  caption.fontStyle = eng::FontStyle::Bold;
  caption.raycastTarget = false;
  eng::ui::Place(caption, {0.5f, 0}, {0, 12}, {520, 34});

  auto& tour = w.CreateObject("PanelTour").AddComponent<PanelTour>();
  tour.caption = caption.ref<eng::Text>();
  if (only) tour.tags = {*only};
  else tour.tags.assign(std::begin(kAllPanelTags), std::end(kAllPanelTags));
}

}  // namespace

void RegisterPanelGalleryScene(std::optional<UiTag> only) {
  RegisterPanelTemplates();
  // The tag is captured by value, since the builder can run after this function has returned.
  eng::Scenes::Register(kPanelGallerySceneName, [only](eng::World& w) { BuildPanelGallery(w, only); });
}

std::optional<UiTag> PanelTagNamed(const std::string& name) {
  for (UiTag t : kAllPanelTags)
    if (ToString(t) == name) return t;
  return std::nullopt;
}

}  // namespace cub
