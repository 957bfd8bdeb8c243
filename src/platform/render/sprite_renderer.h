#pragma once
// A picture in the world: colour and opacity multiply its pixels; the picture's pivot sits on
// the object's position.
#include "platform/render/picture.h"
#include "platform/render/renderer2d.h"

namespace eng {

class SpriteRenderer : public Renderer2D {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(PictureRef picture) : sprite(std::move(picture)) {}

  PictureRef sprite;
  Color color = Color::White();
  bool flipX = false, flipY = false;
  BlendMode blend = BlendMode::Alpha;

  /// The picture's rectangle in the object's local space (empty without a picture).
  Rect LocalBounds() const;
  /// Axis-aligned world-space box around the drawn picture.
  Rect WorldBounds() const;

  void Emit(DrawList& out, const ViewMapping& view) override;
};

}  // namespace eng
