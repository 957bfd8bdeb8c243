#pragma once
// Sizes the scene's orthographic camera so that a fixed world width is visible on every screen:
// 15.36 units across on the map, 7.7 across in the game (but never less than 13.68 units of
// height there). Other scenes are left alone. Both sizes also set the frame rate to 60.
//
// A desktop window can be resized: the size is applied again whenever the screen's size
// changes. With `yAtMinSize` set, the camera also moves so that the top edge of the view stays
// where it is on the shortest view: a taller screen shows more below (the ground under the
// launcher), never a gap between the top bar and the field.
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

  /// The camera's height on the reference phone (540 x 960, the smallest view but for the floor's
  /// rounding); a taller view moves the camera down by the extra, so that the top edge stays put
  /// (unset: the camera is not moved).
  std::optional<float> yAtMinSize;

  /// Orthographic size (half the visible height, world units) for a scene on a screen of
  /// width x height pixels; nullopt for scenes other than "map" and "game".
  static std::optional<float> SizeFor(std::string_view scene, int width, int height);

  /// At creation: sizes the camera on this object for the active scene and screen.
  void Awake() override;
  /// Sizes it again after the screen's size changed (a resized window).
  void LateUpdate() override;

 private:
  void Apply();
  int width_ = 0, height_ = 0;
  bool frameRateSet_ = false;
};

}  // namespace cub
