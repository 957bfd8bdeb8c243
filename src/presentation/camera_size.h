#pragma once
// Sizes the scene's orthographic camera so that a fixed world width is visible on every screen:
// 15.36 units across on the map, 7.7 across in the game (but never less than 13.68 units of
// height there). Other scenes are left alone. Both sizes also set the frame rate to 60.
#include <optional>
#include <string_view>

#include "platform/core/component.h"

namespace cub {

class CameraSize : public eng::Component {
 public:
  static constexpr float kMapWidth = 15.36f;
  static constexpr float kGameWidth = 7.7f;
  static constexpr float kGameMinSize = 6.84f;
  static constexpr int kFrameRate = 60;

  /// Orthographic size (half the visible height, world units) for a scene on a screen of
  /// width x height pixels; nullopt for scenes other than "map" and "game".
  static std::optional<float> SizeFor(std::string_view scene, int width, int height);

  /// At creation: sizes the camera on this object for the active scene and screen.
  void Awake() override;
};

}  // namespace cub
