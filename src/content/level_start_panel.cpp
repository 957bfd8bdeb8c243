/*
 * Equips the level start panel. Registration only hands over an installer; when that runs on a
 * panel's root it adds UiMenuPlay, fills its widget fields by path, builds the box and glow
 * animations in code, and binds the gift and play buttons to the component's methods.
 */
#include "content/level_start_panel.h"

#include <string>
#include <string_view>

#include "content/animation_clips.h"
#include "content/panel_binding.h"
#include "content/templates_panels.h"
#include "platform/core/object.h"
#include "platform/render/clip_player.h"
#include "platform/render/image.h"
#include "platform/render/skeleton_animation.h"
#include "platform/render/text.h"
#include "ui/level_start/ui_menu_play.h"
#include "ui/ui_tag.h"

namespace cub {
namespace {

using P = eng::ClipProperty;

// The box's "skeleton": "1" rocks it gently now and then, "2" shakes it, squashes it and bursts
// it open (the panel hides it 1 s after the opening starts).
eng::SkeletonAnimation& ChestAnimations(eng::Object& box) {
  auto& chest = box.AddComponent<eng::SkeletonAnimation>();
  // Keys are pairs of time in seconds and value. The first clip rests until 1.6 s, then rocks -7,
  // 6, -4, 2 and back to 0 degrees, ending in the pose it began with. The second ends at 1.35
  // times the size and 0.2 alpha, so it does not return the box to rest.
  chest.animations = {
      {"1", 2.4f, Clip("1", 2.4f, eng::WrapMode::Once,
                       {{"", P::Rotation, Keys({{0, 0}, {1.6f, 0}, {1.75f, -7}, {1.9f, 6}, {2.05f, -4}, {2.2f, 2}, {2.4f, 0}})},
                        {"", P::ScaleX, Keys({{0, 1}, {0.8f, 1.04f}, {1.6f, 1}, {2.4f, 1}})},
                        {"", P::ScaleY, Keys({{0, 1}, {0.8f, 0.97f}, {1.6f, 1}, {2.4f, 1}})}})},
      {"2", 1.0f, Clip("2", 1.0f, eng::WrapMode::Once,
                       {{"", P::Rotation, Keys({{0, 0}, {0.08f, -12}, {0.16f, 12}, {0.24f, -12}, {0.32f, 12}, {0.4f, 0}, {1, 0}})},
                        {"", P::ScaleX, Keys({{0, 1}, {0.4f, 1}, {0.55f, 1.2f}, {0.7f, 0.9f}, {1, 1.35f}})},
                        {"", P::ScaleY, Keys({{0, 1}, {0.4f, 1}, {0.55f, 0.8f}, {0.7f, 1.2f}, {1, 1.35f}})},
                        {"", P::Alpha, Keys({{0, 1}, {0.75f, 1}, {1, 0.2f}})}})},
  };
  return chest;
}

// The glow behind the box, golden so it shows on the cream window, turns slowly and breathes
// while it shows.
void GlowAnimation(eng::Object& glow) {
  if (auto* picture = glow.GetComponent<eng::Image>()) picture->color = eng::Color::Hex(0xFFC83A);
  auto& player = glow.AddComponent<eng::ClipPlayer>();
  // The turn goes from 0 to 360 degrees in 6 s, 60 a second, so the rotation has no jump where the
  // loop starts over.
  player.AddClip(Clip("glow", 6.0f, eng::WrapMode::Loop,
                      {{"", P::Rotation, Keys({{0, 0}, {3, 180}, {6, 360}})},
                       {"", P::Scale, Keys({{0, 0.6f}, {0.5f, 1.15f}, {1.5f, 1}, {3, 1.1f}, {4.5f, 1}, {6, 1.1f}})}}));
  player.playAutomatically = true;
}

void InstallMenuPlay(eng::Object& root) {
  // The component comes first because the lookups below write into it and the buttons call it.
  auto& menu = root.AddComponent<UiMenuPlay>();
  menu.level = WidgetAt<eng::Text>(root, "Window/level");
  menu.highestScore = WidgetAt<eng::Text>(root, "Window/highestScore");
  for (int i = 0; i < 3; ++i)
    menu.stars[std::size_t(i)] = ObjectAt(root, "Window/stars/Star" + std::to_string(i + 1) + "/Lit");
  // The gift and glow refs can be empty, so their animations are added only when the objects were
  // found.
  menu.gift = ObjectAt(root, "Window/gift");
  menu.effectGift = ObjectAt(root, "Window/effectGift");
  if (eng::Object* box = menu.gift.get()) menu.xiangzi = ChestAnimations(*box).ref<eng::SkeletonAnimation>();
  if (eng::Object* glow = menu.effectGift.get()) GlowAnimation(*glow);
  Bind(root, "Window/gift", menu, &UiMenuPlay::OpenGift);
  Bind(root, "Window/Play", menu, &UiMenuPlay::Play);
}

}  // namespace

void RegisterLevelStartPanel() { SetPanelComponent(UiTag::PlayMenu, InstallMenuPlay); }

}  // namespace cub
