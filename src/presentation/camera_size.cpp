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
  if (scene == "game") return std::max(kGameMinSize, kGameWidth * aspect * 0.5f);
  return std::nullopt;
}

void CameraSize::Awake() {
  auto size = SizeFor(world().activeScene(), eng::Screen::width(), eng::Screen::height());
  if (!size) return;
  eng::Device::SetTargetFrameRate(kFrameRate);
  if (auto* cam = object().GetComponent<eng::Camera>()) cam->orthographicSize = *size;
}

}  // namespace cub
