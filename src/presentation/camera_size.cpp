/*
 * Derives the camera's size from the screen's shape and the active scene. Awake and LateUpdate
 * both go through Apply, which remembers the screen size it worked with so that LateUpdate acts
 * only on a change.
 */
#include "presentation/camera_size.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace cub {

std::optional<float> CameraSize::SizeFor(std::string_view scene, int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const float aspect = float(height) / float(width);
  if (scene == "map") return kMapWidth * aspect * 0.5f;
  // On 600 x 800 the width asks for 7.7 * 1.333 / 2 = 5.13, so the floor of 6.84 wins and more
  // than 7.7 units show across.
  if (scene == "game") return std::max(kGameMinSize, kGameWidth * aspect * 0.5f);
  return std::nullopt;
}

void CameraSize::Awake() { Apply(); }

void CameraSize::LateUpdate() {
  if (eng::Screen::width() != width_ || eng::Screen::height() != height_) Apply();
}

void CameraSize::Apply() {
  // Recorded before the early returns, so that a scene without a size is not tried again every
  // frame.
  width_ = eng::Screen::width();
  height_ = eng::Screen::height();
  auto size = SizeFor(world().activeScene(), width_, height_);
  if (!size) return;
  if (!frameRateSet_) {
    eng::Device::SetTargetFrameRate(kFrameRate);
    frameRateSet_ = true;
  }
  auto* cam = object().GetComponent<eng::Camera>();
  if (!cam) return;
  cam->orthographicSize = *size;
  if (yAtMinSize) {
    // Measured from the reference phone (540 x 960), where the camera stands at yAtMinSize; the
    // game's floor keeps shorter views no smaller than that. The map keeps its height.
    const float reference = *SizeFor("game", eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight);
    // On 540 x 1080 the size is 7.7 against a reference of about 6.84, so the camera goes down by
    // about 0.86, as much as the half height grew, and the top edge stays put.
    const float extra = world().activeScene() == "game" ? std::max(0.f, *size - reference) : 0.f;
    eng::Vec3 p = transform().position();
    transform().SetPosition({p.x, *yAtMinSize - extra, p.z});
  }
}

}  // namespace cub
