#pragma once
// Base of the widgets drawn on a canvas (image, text, hit area). A widget needs a RectTransform
// on its object (one is added when missing) and sits below a Canvas. Raycast targets take
// pointer hits: they make "pointer over UI" true and can press buttons.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {

class Canvas;
class DrawList;
class Material;
class RectTransform;
struct ViewMapping;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  /// Multiplies the colour; buttons set it for their pressed and disabled looks.
  Color tint = Color::White();
  /// Shared named values; images draw the mask looks of mask_shader.h from them.
  std::shared_ptr<Material> material;

  RectTransform& rectTransform();
  /// The canvas this widget is on, or null.
  Canvas* canvas() const;

  /// Appends the widget's draw commands; alpha is what canvas groups above it add.
  virtual void EmitGraphic(DrawList& out, const ViewMapping& view, float alpha) = 0;
  /// True when the raster point (pixels, y down) lies inside the widget's rectangle.
  bool HitTest(Vec2 rasterPoint, const ViewMapping& view);

  void Awake() override;

 protected:
  /// color * tint with the groups' alpha.
  Color FinalColor(float alpha) const;
};

/// An invisible widget that only takes pointer hits (a button's press area).
class HitArea : public Graphic {
 public:
  void EmitGraphic(DrawList&, const ViewMapping&, float) override {}
};

/// Draws a text (or an image) again behind itself, moved by `effectDistance`, in
/// `effectColor`; starts enabled like any component (the game disables it in the template).
class Outline : public Component {
 public:
  Color effectColor = Color{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};
};

}  // namespace eng
