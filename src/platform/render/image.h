#pragma once
// A picture on a canvas: stretched over its rectangle (simple), with fixed corners (sliced), or
// partly filled (a gauge: horizontal, vertical or radial fill). Without a picture it is a plain
// coloured rectangle.
#include "platform/render/graphic.h"
#include "platform/render/picture.h"

namespace eng {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  PictureRef sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top,
  /// 3 left (where the fill starts).
  int fillOrigin = 0;
  /// 0..1 of the picture shown (filled images only).
  float fillAmount = 1;
  bool fillClockwise = true;
  /// Keeps the picture's aspect inside the rectangle (simple and filled).
  bool preserveAspect = false;

  /// Sizes the rectangle to the picture: pixels at 100 pixels per unit are canvas units.
  void SetNativeSize();

  void EmitGraphic(DrawList& out, const ViewMapping& view, float alpha) override;

  static constexpr float kReferencePixelsPerUnit = 100;

 private:
  Rect DrawRect() const;
  void EmitSliced(DrawList& out, const ViewMapping& view, Color c, Rect r);
  void EmitFilled(DrawList& out, const ViewMapping& view, Color c, Rect r);
  void EmitRadial(DrawList& out, const ViewMapping& view, Color c, Rect r);
};

}  // namespace eng
